#pragma once
// The end credits ("EndCredits"): the logo rises to the middle, holds, and leaves at the top while
// the credits scroll up through the screen, with translucent fish swimming across behind. Then the
// reward panel rises, the credits' decoration is unlocked and saved, the music fades and the game
// returns to the tank. Everything starts when the component starts; the scene builder binds the
// logo, the text, the canvas and the reward panel.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

struct CreditsSection {
    std::string title;
    std::vector<std::string> names;
};

class EndCredits : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

    // The rich text of the credits: each section's title line in the title colour, its names in
    // the name colour, sections apart by blank lines.
    static std::string BuildCreditsText(const std::vector<CreditsSection>& sections, engine::Color titleColor,
                                        engine::Color nameColor);
    static const std::vector<CreditsSection>& Sections();

    float logoMoveDuration = 8;
    float logoWaitDuration = 4;
    float creditsScrollDuration = 25;
    engine::Ease logoEase = engine::Ease::Linear;
    engine::Ease creditsEase = engine::Ease::Linear;
    float fishSpawnInterval = 2.5f;
    float fishSpeed = 1.5f;
    engine::Vector2 waveAmplitudeRange{0.3f, 0.8f};
    engine::Vector2 waveFrequencyRange{0.5f, 1};
    engine::Color titleColor{1, 0.8f, 0.2f, 1};
    engine::Color nameColor{1, 1, 1, 1};

    engine::Ref<engine::RectTransform> logoRect;
    engine::Ref<engine::Text> creditsText;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> newDecorationUnlocked;

    engine::Ref<engine::Camera> mainCamera;
    float screenWidth = 0, screenHeight = 0;
    engine::Ref<engine::GameObject> fishParent;

    // The roll's tweens (tests follow its time).
    engine::Sequence roll;
    bool rewardShown = false;

private:
    void ShowDecorationUnlocked();
    engine::Coroutine SpawnFish();
    engine::Coroutine ReturnToTank();
    void SpawnOne();
    float canvasHeight_ = 0;
};

// A fish swimming across the credits on a sine wave; it goes once past the far edge.
class CreditsFish : public engine::Component {
public:
    void Update() override;
    float direction = 1, speed = 1.5f, targetX = 0, startY = 0, amplitude = 0, frequency = 0, phase = 0;
};
