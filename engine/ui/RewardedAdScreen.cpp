/*
 * Builds and runs the full-screen view of a rewarded ad. Install routes ads to Show, which
 * replaces the screen already up, builds the canvas and keeps references to the parts that change.
 * From then on Update advances the ad and Refresh copies its state into the bar, countdown and
 * buttons. The ad's state decides how long the screen lives: once it is neither playing nor
 * watched, Refresh destroys the object. Both buttons end in Leave, which closes the ad.
 */
#include "engine/ui/RewardedAdScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

// The screen on show. Show sets it and OnDestroy clears it.
Ref<RewardedAdScreen> g_current;

constexpr Color kScreen{0.03f, 0.03f, 0.06f, 1};
constexpr Color kTrack{0.25f, 0.25f, 0.3f, 1};
constexpr Color kFill{0.98f, 0.78f, 0.25f, 1};
constexpr Color kSkip{0.45f, 0.45f, 0.5f, 1};
constexpr Color kClose{0.3f, 0.7f, 0.35f, 1};

void DefineStyles() {
    UiStyles::Define("AdScreenTitle", {9, FontStyle::Bold, Color::White(), TextAnchor::MiddleCenter});
    UiStyles::Define("AdScreenBody", {5, FontStyle::Normal, Color::White(), TextAnchor::MiddleCenter});
    UiStyles::Define("AdScreenLeft", {5, FontStyle::Normal, Color::White(), TextAnchor::MiddleLeft,
                                      HorizontalWrapMode::Overflow});
    UiStyles::Define("AdScreenButton", {5, FontStyle::Bold, Color::White(), TextAnchor::MiddleCenter});
}

// A slow walk round the colour wheel, so the pretend advert visibly plays.
Color Hue(float t) {
    // Each channel swings between 0.10 and 0.80 and repeats after about 4.8 seconds. The phases 0,
    // 2.1 and 4.2 are roughly a third of a turn apart, so the channels peak one after another.
    auto channel = [t](float phase) { return 0.45f + 0.35f * std::sin(t * 1.3f + phase); };
    return {channel(0), channel(2.1f), channel(4.2f), 1};
}

}  // namespace

void RewardedAdScreen::Install() {
    RewardedAd::SetPresenter([](std::shared_ptr<RewardedAd> ad) { Show(std::move(ad)); });
}

RewardedAdScreen* RewardedAdScreen::Current() { return g_current.Get(); }

RewardedAdScreen* RewardedAdScreen::Show(std::shared_ptr<RewardedAd> ad) {
    // Only one screen is kept up at a time, so an earlier one goes before the new one is built.
    if (RewardedAdScreen* old = g_current.Get()) Destroy(old->gameObject());
    DefineStyles();
    UiNode canvas = UiNode::Canvas("RewardedAdScreen", kSortingOrder);
    // Everything under the ad is out of reach while it plays.
    canvas.Child("Backdrop").Fill().Image().Color(kScreen).Taps();
    auto* screen = canvas.go()->AddComponent<RewardedAdScreen>();
    screen->ad = std::move(ad);
    UiNode stage = canvas.Child("Stage").Pos(0, 6).Size(220, 120).Image().Color(Hue(0)).Bind(screen->stage);
    stage.Child("Headline").Pos(0, 30).Size(200, 16).Text("ADVERTISEMENT", "AdScreenTitle");
    stage.Child("Tagline").Pos(0, 12).Size(200, 10).Text("This space could be yours.", "AdScreenBody");
    stage.Child("Spot").Pos(0, -22).Size(18, 18).Image().Color(Color::White()).Bind(screen->spot);
    UiNode bar = canvas.Child("Progress").Pos(0, -62).Size(220, 4).Image().Color(kTrack);
    bar.Child("Fill").Fill().Image().Color(kFill).Bind(screen->progress);
    // The fill keeps the full size of its track and shows progress through its fill amount, which
    // Refresh sets from 0 to 1.
    if (Image* fill = screen->progress.Get()) {
        fill->SetType(Image::Type::Filled);
        fill->SetFillMethod(Image::FillMethod::Horizontal);
        fill->SetFillAmount(0);
    }
    canvas.Child("Countdown").Corner({0, 1}).Pos(6, -4).Size(80, 10).Text("", "AdScreenLeft").Bind(screen->countdown);
    // The buttons hold a Ref, not a raw pointer, so a tap that comes after the screen is gone does
    // nothing.
    Ref<RewardedAdScreen> self(screen);
    auto leave = [self] {
        if (self) self->Leave();
    };
    canvas.Child("SkipBtn").Corner({1, 1}).Pos(-4, -4).Size(30, 12).Image().Color(kSkip).Button(leave)
        .Label("Skip", "AdScreenButton").Bind(screen->skipButton);
    // Shares its corner and size with the skip button. It starts inactive, and Refresh keeps just
    // one of the two active.
    canvas.Child("CloseBtn").Corner({1, 1}).Pos(-4, -4).Size(30, 12).Image().Color(kClose).Button(leave)
        .Label("Close", "AdScreenButton").Bind(screen->closeButton).Active(false);
    DontDestroyOnLoad(canvas.go());
    g_current = screen;
    // Fills in the countdown and bar before the first Update. The ad must be playing or watched by
    // now: with a null ad or another state this call already destroys the new object.
    screen->Refresh();
    return screen;
}

void RewardedAdScreen::Update() {
    // Unscaled time keeps the ad running while the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime();
    clock_ += dt;
    // Advancing before Refresh lets the frame that completes the ad already show the reward text
    // and the close button.
    if (ad) ad->Advance(dt);
    Refresh();
}

void RewardedAdScreen::Refresh() {
    // A null ad counts as destroyed, so past the check below ad can be used without another test.
    const RewardedAd::State state = ad ? ad->state() : RewardedAd::State::Destroyed;
    if (state != RewardedAd::State::Playing && state != RewardedAd::State::Watched) {
        // Left, broken off, or given back: the screen goes with it.
        Destroy(gameObject());
        return;
    }
    const bool watched = state == RewardedAd::State::Watched;
    const float length = ad->length();
    // A zero length shows a full bar and avoids the division. The countdown below rounds up: 30
    // seconds with 12.3 played shows 18, and 0 is not reached while time remains.
    if (Image* fill = progress.Get()) fill->SetFillAmount(length > 0 ? ad->played() / length : 1);
    if (Text* text = countdown.Get())
        text->SetText(watched ? "Reward earned"
                              : "Reward in " + std::to_string(static_cast<int>(std::ceil(length - ad->played()))));
    // clock_ is the screen's own running time, so the colour and the moving dot carry on after the
    // ad has been watched. The dot swings 90 units either way, which with its half width of 9
    // stays inside the stage's 110.
    if (Image* s = stage.Get()) s->SetColor(Hue(clock_));
    if (Image* dot = spot.Get())
        if (auto* rect = dot->gameObject()->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({90 * std::sin(clock_ * 2.0f), -22});
    if (GameObject* skip = skipButton.Get()) skip->SetActive(!watched);
    if (GameObject* close = closeButton.Get()) close->SetActive(watched);
}

void RewardedAdScreen::Leave() {
    if (ad) ad->Close();
    Destroy(gameObject());
}

void RewardedAdScreen::OnDestroy() {
    // A replaced screen may be destroyed after its successor has registered, so only the current
    // one clears the reference.
    if (g_current.Get() == this) g_current = {};
}

}  // namespace engine
