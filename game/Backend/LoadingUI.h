#pragma once
// The loading screen's behaviour: the progress bar, a random background and fish, and a message
// with cycling dots, or the connection-error text once a login could not reach the backend.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSystem.h"

class ScreenImage;
class ScreenText;
namespace engine {
class Sprite;
}

class LoadingUI : public engine::Component {
public:
    // The screen created last; empty once it is gone, so calls through it then do nothing.
    static engine::Ref<LoadingUI> instance;
    static const std::array<const char*, 36> loadingMessages;
    static constexpr const char* kConnectionError = "Please check internet connection..";

    engine::Ref<ScreenImage> progressBar;  // set on the template
    engine::Ref<ScreenImage> bgImage;      // set on the template
    engine::Ref<ScreenText> loadingText;   // found at start
    engine::Ref<ScreenImage> fishImage;    // found at start
    bool isErrorState = false;
    std::string errorMessage;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateProgress(float progress);
    void ShowConnectionError();
    float progress() const;

    // Where the random background comes from: every sprite of every fishing background in the
    // asset cache (none until the cache exists, so the template's background stays).
    static std::function<std::vector<std::shared_ptr<engine::Sprite>>()> fishingBackgrounds;

private:
    engine::Coroutine MessageSequence();
    engine::Coroutine AnimateFish(std::vector<std::shared_ptr<engine::Sprite>> frames);
    void PickFish();
    void Draw(engine::Graphics& g) const;

    engine::RenderSystem::OverlayId overlay_ = 0;
    engine::RenderSystem* overlayOwner_ = nullptr;
};
