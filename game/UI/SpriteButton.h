#pragma once
// SpriteButton: after each click the button shows its pressed look (the second sprite of its
// two-sprite sheet under "Art/UI/BtnsArrows/") with its children lowered, for a short time.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Ui.h"

class SpriteButton : public engine::Component {
public:
    float downStateDuration = 0.3f;
    std::shared_ptr<engine::Sprite> upStateSprite, downStateSprite;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    std::vector<engine::Ref<engine::RectTransform>> childElements;
    float textOffset = 2;
    std::vector<engine::Vector2> originalAnchoredPositions;
    bool isInDownState = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnButtonClick();
    void ResetButton();
    void SetupSprites();

private:
    engine::Coroutine ResetAfterDelay();
    engine::CoroutineHandle resetCoroutine_;
    uint64_t listener_ = 0;
    bool awake_ = false;
};
