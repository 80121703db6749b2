#include "game/Backend/LoadingUI.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/Texture.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<LoadingUI> LoadingUI::instance;
std::function<std::vector<std::shared_ptr<Sprite>>()> LoadingUI::fishingBackgrounds;

const std::array<const char*, 36> LoadingUI::loadingMessages = {
    "Sharpening scales",        "Locating clownfish",       "Polishing pearls",
    "Training pufferfish",      "Untangling seaweed",       "Warming up the coral",
    "Feeding the sharks",       "Counting bubbles",         "Tuning fish harmonies",
    "Waxing the dolphins",      "Organizing the school",    "Cleaning up the anemones",
    "Rehearsing with the fish choir", "Measuring water pressure", "Sorting starfish",
    "Preparing fish food",      "Checking fish licenses",   "Syncing swim patterns",
    "Buffing coral reefs",      "Testing water quality",    "Aligning fish formations",
    "Calibrating coral colors", "Debugging fish routines",  "Filling fish tanks",
    "Gathering seahorses",      "Installing bubble machines", "Mapping ocean currents",
    "Negotiating with mermaids", "Oiling fish joints",      "Patching underwater leaks",
    "Programming jellyfish",    "Setting up fish WiFi",     "Teaching fish to swim",
    "Updating fish firmware",   "Validating fish passports", "Waking up sleepy fish",
};

namespace {

template <class T>
T* FindInChildren(const GameObject* root, std::string_view name = {}) {
    for (auto* c : root->GetComponentsInChildren<T>(true))
        if (name.empty() || c->gameObject()->name() == name) return c;
    return nullptr;
}

}  // namespace

void LoadingUI::Awake() {
    instance = this;
    if (progressBar) progressBar->fillAmount = 0;
}

void LoadingUI::OnEnable() {
    if (RenderSystem* rs = RenderSystem::Current()) {
        overlayOwner_ = rs;
        // Above every other overlay: the loading screen covers the interface too.
        overlay_ = rs->AddOverlay(1000, [self = Ref<LoadingUI>(this)](Graphics& g) {
            if (self) self->Draw(g);
        });
    }
}

void LoadingUI::OnDisable() {
    if (overlayOwner_ && overlayOwner_ == RenderSystem::Current() && overlay_) overlayOwner_->RemoveOverlay(overlay_);
    overlay_ = 0;
    overlayOwner_ = nullptr;
}

void LoadingUI::Start() {
    loadingText = FindInChildren<ScreenText>(gameObject());
    for (auto* t : gameObject()->transform()->children())
        if (t->gameObject()->name() == "FishImage") fishImage = t->gameObject()->GetComponent<ScreenImage>();

    if (bgImage && fishingBackgrounds) {
        auto backgrounds = fishingBackgrounds();
        if (!backgrounds.empty()) bgImage->sprite = backgrounds[size_t(Random::Range(0, int(backgrounds.size())))];
    }
    PickFish();
    StartCoroutine(MessageSequence());
}

void LoadingUI::PickFish() {
    std::set<std::string> types;
    for (const auto& e : Resources::List("Art/Fish"))
        if (e.extension == ".png") types.insert(Utility::RemoveNumbers(e.name));
    types.erase("");
    if (types.empty() || !fishImage) return;
    auto it = types.begin();
    std::advance(it, Random::Range(0, int(types.size())));
    auto frames = SpriteAssets::LoadAll("Art/Fish/" + *it);
    if (frames.empty()) return;
    fishImage->sprite = frames.front();
    if (frames.size() >= 2) StartCoroutine(AnimateFish(std::move(frames)));
}

Coroutine LoadingUI::AnimateFish(std::vector<std::shared_ptr<Sprite>> frames) {
    for (size_t i = 1;; i = (i + 1) % frames.size()) {
        co_await WaitForSecondsRealtime(0.6f);
        if (!fishImage) co_return;
        fishImage->sprite = frames[i];
    }
}

Coroutine LoadingUI::MessageSequence() {
    static constexpr const char* kDots[] = {".", "..", "..."};
    int dot = 0;
    const std::string base = loadingMessages[size_t(Random::Range(0, int(loadingMessages.size())))];
    if (loadingText) loadingText->text = base;
    for (;;) {
        if (progress() >= 1) co_return;
        if (loadingText) {
            if (isErrorState) {
                loadingText->text = errorMessage;
            } else if (loadingText->text.find('%') == std::string::npos) {
                loadingText->text = base + kDots[dot];
                dot = (dot + 1) % 3;
            }
        }
        co_await WaitForSecondsRealtime(0.5f);
    }
}

float LoadingUI::progress() const { return progressBar ? progressBar->fillAmount : 0; }

void LoadingUI::UpdateProgress(float value) {
    if (!progressBar) return;
    progressBar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void LoadingUI::ShowConnectionError() {
    isErrorState = true;
    errorMessage = kConnectionError;
    if (loadingText) loadingText->text = errorMessage;
}

void LoadingUI::Draw(Graphics& g) const {
    const float w = float(g.width()), h = float(g.height());
    auto drawImage = [&](const ScreenImage* image, Rect dest) {
        if (!image || !image->gameObject()->activeInHierarchy()) return;
        if (image->sprite && image->sprite->texture())
            g.DrawTexture(*image->sprite->texture(), image->sprite->rect(), dest, image->color);
        else
            g.FillRect(dest, image->color);
    };
    drawImage(bgImage, Rect(0, 0, w, h));

    if (fishImage && fishImage->sprite) {
        // Native size, scaled up in whole steps so the pixel art stays crisp.
        const Rect r = fishImage->sprite->rect();
        const float fit = std::min(h * 0.3f / std::max(1.0f, r.height), w * 0.35f / std::max(1.0f, r.width));
        const float scale = std::max(1.0f, std::floor(fit));
        drawImage(fishImage, Rect(w / 2 - r.width * scale / 2, h * 0.42f - r.height * scale / 2, r.width * scale,
                                  r.height * scale));
    }

    const Rect bar(w * 0.25f, h * 0.72f, w * 0.5f, std::max(8.0f, h * 0.03f));
    if (progressBar) {
        g.FillRect(bar, Color(0.05f, 0.12f, 0.22f, 0.85f));
        g.FillRect(Rect(bar.x, bar.y, bar.width * progressBar->fillAmount, bar.height), progressBar->color);
    }
    if (loadingText && !loadingText->text.empty()) {
        auto font = Font::Default(std::max(12, g.height() / 24));
        if (auto line = font ? font->RenderLine(loadingText->text) : nullptr) {
            const float tw = float(line->width()), th = float(line->height());
            g.DrawTexture(*line, Rect(0, 0, tw, th), Rect(w / 2 - tw / 2, bar.yMax() + h * 0.03f, tw, th),
                          Color(1, 1, 1, 1));
        }
    }
}
