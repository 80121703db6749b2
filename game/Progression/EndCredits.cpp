/*
 * Drives the credits scene from one Start, which measures the view, puts the logo and text below
 * the screen and builds the timed roll that moves them. The roll's end calls
 * ShowDecorationUnlocked, which grants and saves the reward and starts ReturnToTank, the step that
 * leaves the scene. Beside it SpawnFish runs on its own timer and relies on the world edges and
 * the fish parent, so Start sets both first.
 */
#include "game/Progression/EndCredits.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/Player.h"
#include "game/Progression/CompletionRules.h"
#include "game/Scenes/GameScenes.h"
#include "game/Sound/JukeBox.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

namespace {

// Gives six hex digits and drops alpha. The clamp keeps each channel to two digits, so they fit
// the buffer with the terminator: (1, 0.8, 0.2) becomes FFCC33.
std::string Hex(Color c) {
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

float Between(Vector2 range) { return Random::Range(range.x, range.y); }

}  // namespace

const std::vector<CreditsSection>& EndCredits::Sections() {
    static const std::vector<CreditsSection> sections = {
        {"Art", {"Mira Castellanos", "Jonah Whitfield"}},
        {"Music", {"Aurelio Brandt"}},
        {"SFX", {"Noor Haddad", "Tobias Lindgren"}},
        {"Everything else", {"Wren Okafor"}},
    };
    return sections;
}

std::string EndCredits::BuildCreditsText(const std::vector<CreditsSection>& sections, Color titleColor, Color nameColor) {
    const std::string title = Hex(titleColor), name = Hex(nameColor);
    std::string text;
    auto line = [&text](const std::string& s) { text += s + "\n"; };
    for (const CreditsSection& section : sections) {
        // Skipped before the first title. Every line adds its own break, so one break after a
        // name, three closing the section and four here leave seven blank lines.
        if (!text.empty()) line("\n\n\n");
        line("<color=#" + title + ">-" + section.title + "-</color>");
        line("\n");
        for (const std::string& n : section.names) line("<color=#" + name + ">" + n + "</color>");
        line("\n\n");
    }
    return text;
}

void EndCredits::Start() {
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->TogglePlayerBar(false);
        ui->ToggleUI(false);
    }
    if (JukeBox* music = JukeBox::Instance()) music->PlayMusic("The Past");

    if (!canvas) canvas = gameObject()->GetComponentInParent<Canvas>();
    mainCamera = Camera::main();
    if (Camera* cam = mainCamera.Get()) {
        // The depth is the camera's distance to the z = 0 plane, where the top right pixel becomes
        // a world point. SpawnOne negates these values for the opposite edges, which assumes a
        // camera centred on the origin.
        const Vector3 corner = cam->ScreenToWorldPoint(
            Vector3(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), -cam->transform()->position().z));
        screenWidth = corner.x;
        screenHeight = corner.y;
    }
    fishParent = GameObject::Create("FishParent");

    if (creditsText) {
        creditsText->SetText(BuildCreditsText(Sections(), titleColor, nameColor));
        // Laid out now because the height read below sets both where the text starts and how far
        // it scrolls.
        if (auto* rt = creditsText->gameObject()->GetComponent<RectTransform>()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Anchored positions use canvas units: 1080 pixels at a scale factor of 2 give 540, with edges
    // at -270 and 270.
    const float h = static_cast<float>(Screen::height()) / scale;
    canvasHeight_ = h;
    const float logoHeight = logoRect ? logoRect->rect().height : 0;
    const float textHeight = creditsText ? creditsText->preferredHeight() : 0;
    RectTransform* textRect = creditsText ? creditsText->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (logoRect) logoRect->SetAnchoredPosition({0, -h / 2 - logoHeight});
    if (textRect) textRect->SetAnchoredPosition({0, -h / 2 - textHeight});
    Log::Info("Credits text height: " + std::to_string(textHeight));

    Ref<EndCredits> self(this);
    roll = Tweens::NewSequence();
    roll.SetTarget(Tweens::TargetOf(this));
    if (logoRect) {
        roll.Append(Tweens::AnchorPosY(logoRect.Get(), 0, logoMoveDuration).SetEase(logoEase));
        roll.AppendInterval(logoWaitDuration);
        roll.Append(Tweens::AnchorPosY(logoRect.Get(), logoHeight + h / 2, logoMoveDuration).SetEase(logoEase));
    } else {
        roll.AppendInterval(logoMoveDuration + logoWaitDuration);
    }
    // Runs alongside the logo's exit: by default it starts at 8 + 4 = 12 seconds and ends at 37,
    // after the logo has left at 20, and the callback follows the longer of the two.
    if (textRect) roll.Join(Tweens::AnchorPosY(textRect, textHeight + h / 2, creditsScrollDuration).SetEase(creditsEase));
    roll.AppendCallback([self] {
        if (self) self->ShowDecorationUnlocked();
    });

    StartCoroutine(SpawnFish());
    if (newDecorationUnlocked) newDecorationUnlocked->SetActive(false);
}

void EndCredits::OnDestroy() {
    // Whatever way the credits end, the bar comes back for the scene after them.
    if (UIFunctions* ui = UIFunctions::Instance()) ui->TogglePlayerBar(true);
}

void EndCredits::ShowDecorationUnlocked() {
    // The panel has to be bound: the unlock, the save and the return to the tank all come after
    // this check.
    if (!newDecorationUnlocked) return;
    rewardShown = true;
    newDecorationUnlocked->SetActive(true);
    if (auto* rt = newDecorationUnlocked->GetComponent<RectTransform>()) {
        rt->SetAnchoredPosition({0, -canvasHeight_ / 2});
        Tweens::AnchorPosY(rt, 0, 1).SetEase(Ease::OutBack);
    }
    UISoundManager::Play("Correct");
    if (Player* player = Player::Instance()) {
        player->UnlockDecoration(CompletionRules::kCreditsDecoration);
        player->SavePlayerAsync();
    }
    StartCoroutine(ReturnToTank());
}

Coroutine EndCredits::ReturnToTank() {
    constexpr float kFade = 6;
    if (JukeBox* music = JukeBox::Instance()) music->FadeOutMusic(kFade);
    // Waits exactly as long as the fade, so the scene changes once the music has faded.
    co_await WaitForSeconds{kFade};
    SceneManager::LoadScene(GameScenes::kTankScene);
}

Coroutine EndCredits::SpawnFish() {
    // Has no end of its own. The wait lets the game run on between fish; without it the loop would
    // never yield.
    for (;;) {
        SpawnOne();
        co_await WaitForSeconds{fishSpawnInterval};
    }
}

void EndCredits::SpawnOne() {
    const auto all = SpriteAssets::LoadAll("Art/Fish");
    if (all.empty()) return;
    // Draws among sprites, so a kind with more sprites here comes up more often. Its name without
    // digits also names the kind's frames folder and animator.
    const std::string type = Utility::RemoveNumbers(all[static_cast<size_t>(Random::Range(0, static_cast<int>(all.size())))]->name());
    const auto frames = SpriteAssets::LoadAll("Art/Fish/" + type);
    if (frames.empty() || !fishParent) return;
    GameObject* go = GameObject::Create(type, fishParent->transform());
    const bool right = Random::Value() > 0.5f;
    // Both ends lie one unit outside the view: with the edge at 8 and a speed of 1.5, a fish
    // covers 18 units in 12 seconds.
    const float startX = right ? -screenWidth - 1 : screenWidth + 1;
    const float y = Random::Range(-0.8f * screenHeight, 0.8f * screenHeight);
    go->transform()->SetPosition(Vector3(startX, y, 1));
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->SetSprite(frames.front());
    renderer->SetSortingLayerName("Fish");
    renderer->SetFlipX(!right);
    renderer->SetColor(Color(1, 1, 1, 0.5f));
    if (auto controller = AnimationAssets::LoadController("Animators/Fish/" + type))
        go->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    auto* fish = go->AddComponent<CreditsFish>();
    fish->direction = right ? 1.0f : -1.0f;
    fish->speed = fishSpeed;
    fish->targetX = right ? screenWidth + 1 : -screenWidth - 1;
    fish->startY = y;
    fish->amplitude = Between(waveAmplitudeRange);
    fish->frequency = Between(waveFrequencyRange);
    fish->phase = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
}

void CreditsFish::Update() {
    Transform* t = transform();
    Vector3 p = t->position();
    const bool short_of_target = direction > 0 ? p.x < targetX : p.x > targetX;
    if (!short_of_target) {
        Destroy(gameObject());
        return;
    }
    p.x += direction * speed * Time::deltaTime();
    // Worked out afresh from startY, so no error builds up over frames. The phase is added before
    // the frequency applies, making it a shift in seconds: 2 at a frequency of 0.5 moves the wave
    // by 1 radian.
    p.y = startY + amplitude * std::sin((static_cast<float>(Time::time()) + phase) * frequency);
    t->SetPosition(p);
}
