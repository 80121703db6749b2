// Drawing a stand-in tank frame on the offscreen software target: the tank background, 25
// decorations along the floor and 20 swimming fish of several species (about half facing left,
// their four swim frames cycling), through the render system as a frame does; then the same
// with a home screen's interface on top (coins and pearls bar, settings, a navigation bar of
// eight buttons, feeder and filter buttons, rank badge). Art comes from the built asset tree
// (build/assets, found beside the benchmarks).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {

// Each name is appended to "Art/Fish/" and loaded as a list of swim frames. DrawTank insists on
// exactly 20 loaded fish, so adding or removing a name here means changing that check too.
const char* const kFish[] = {
    "GuppyBlackDarkfins",    "GuppyBrownSidestriped",  "GuppyPinkLighttail",    "ClownfishBlackDarkfins",
    "ClownfishBrownStriped", "ClownfishPinkLightfins", "AngelBlackSidestriped", "AngelPinkStriped",
    "DiscusBlackLightbody",  "DiscusBrownStriped",     "GoldfishPinkStriped",   "KoiBrownTopandtail",
    "CarpBlackBugeyed",      "HerringBlackDarkfins",   "ShrimpBrownStriped",    "JellyPinkLighthead",
    "JellyBrownPalestriped", "OctopusBlackBugeyed",    "ArapaimaPinkLighttail", "UniqueParrotfish",
};

// The count of 25 is used twice in DrawTank, once to space the pieces across the floor and once to
// check that all of them loaded, so a change to this list has to reach both places.
const char* const kDecorations[] = {
    "SandMdFlat",          "SandMdHilly",          "SandSmMound",        "RockMdGrey",
    "RockSmGrey",          "KelpTallGreen",        "KelpMdGreen",        "KelpSmPearlsBlue",
    "SeagrassMdGreen",     "SeagrassSmPearlsPink", "CastlePearlsBlue",   "LighthouseRed",
    "TreasureChestNormal", "AnchorPearlsGrey",     "ShellBlue",          "StarfishSmYellow",
    "ConchBlue",           "CoralTubesSmRed",      "BrainCoralSmYellow", "AnemoneSmPearlsOrange",
    "OutcropGreen",        "SubmarinePearlsGreen", "SkullWhite",         "SnailBlue",
    "GrassSmGreen",
};

// One interface element on the canvas: anchored at `anchor` (0..1 of its parent), placed at
// `at` canvas units from there, `size` canvas units.
GameObject* Element(Transform* parent, const char* sprite, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(sprite ? sprite : "Element", parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Both anchors and the pivot get the same value, so the element's own matching corner or edge
    // is what `at` measures from. With anchor {1, 1} and at {-2, -2}, its top right corner sits 2
    // units in from the parent's top right corner. Because the two anchors coincide, the size
    // delta is the whole size.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(at);
    rt->SetSizeDelta(size);
    if (sprite) {
        auto* image = go->AddComponent<Image>();
        image->SetSprite(SpriteAssets::Load(sprite));
        // Only art that carries a border is drawn as a 9-slice; other sprites keep the image's
        // default type. A sprite that did not load leaves the element in place without a picture,
        // so its children still have a parent.
        if (image->sprite() && !image->sprite()->border().empty()) image->SetType(Image::Type::Sliced);
    }
    return go;
}

// Passing no sprite name makes Element skip the Image, which leaves a bare rectangle of 30 by 7
// units to carry the text.
void Label(Transform* parent, const char* text, Vector2 anchor, Vector2 at) {
    GameObject* go = Element(parent, nullptr, anchor, at, {30, 7});
    go->AddComponent<Text>()->SetText(text);
}

void BuildInterface() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Transform* root = canvas->transform();
    GameObject* bar = Element(root, "Art/UI/Sliced/PanelBlueDark", {0, 1}, {2, -2}, {55, 13});
    Element(bar->transform(), "Art/UI/Currency/CoinSm", {0, 1}, {2, -1}, {5, 5});
    Label(bar->transform(), "12,345", {0, 1}, {8, -0.5f});
    Element(bar->transform(), "Art/UI/Currency/PearlSm", {0, 1}, {2, -7}, {5, 5});
    Label(bar->transform(), "67", {0, 1}, {8, -6.5f});
    GameObject* settings = Element(root, "Art/UI/BtnsArrows/BtnGrey", {1, 1}, {-2, -2}, {16, 16});
    Element(settings->transform(), "Art/UI/Icons/Clock", {0.5f, 0.5f}, {0, 0}, {10, 10});
    GameObject* nav = Element(root, "Art/UI/Sliced/PanelBlue", {0.5f, 0}, {0, 2}, {260, 26});
    const char* const icons[] = {"Art/UI/Icons/Bubble", "Art/UI/Icons/Book",  "Art/UI/Icons/Breed",
                                 "Art/UI/Icons/Brush",  "Art/UI/Icons/Check", "Art/UI/Icons/Clock",
                                 "Art/UI/Icons/Back",   "Art/UI/Icons/Close"};
    // The buttons are anchored to the panel's left edge with a step of 32 and a width of 28, so 4
    // units separate them. The last one starts at 4 + 7 * 32 = 228 and ends at 256, leaving the
    // same 4 units before the panel's right edge at 260.
    for (int i = 0; i < 8; ++i) {
        GameObject* button = Element(nav->transform(), "Art/UI/BtnsArrows/BtnBlue", {0, 0.5f},
                                     {4 + float(i) * 32, 0}, {28, 20});
        Element(button->transform(), icons[i], {0.5f, 0.5f}, {0, 0}, {12, 12});
    }
    // These two stack above the navigation bar, which ends at 2 + 26 = 28: the first spans 32 to
    // 50 and the second starts at 52.
    Element(root, "Art/UI/BtnsArrows/BtnGreen", {1, 0}, {-2, 32}, {24, 18});
    Element(root, "Art/UI/BtnsArrows/BtnGold", {1, 0}, {-2, 52}, {24, 18});
    Element(root, "Art/UI/Tabs/TabGold", {0, 1}, {60, -2}, {14, 14});
}

// Pairs a fish's renderer, which belongs to its game object, with the frames it cycles through.
// The shared pointers keep every frame loaded while another one is on show.
struct Swimmer {
    SpriteRenderer* renderer;
    std::vector<std::shared_ptr<Sprite>> frames;
};

// Builds the whole scene before the timed loop, so only sprite swaps and drawing are measured. A
// scene that is short of art is skipped with an error instead of being timed, since a cheaper
// frame would pass for a faster one.
void DrawTank(benchmark::State& state, bool withInterface) {
    Log::SetQuiet(true);
    // The order of these locals matters: the render system uses both the harness's engine and the
    // graphics target, and being declared last it is destroyed first.
    TestHarness harness;
    const int width = int(state.range(0)), height = int(state.range(1));
    auto g = OffscreenGraphics::Create(width, height);
    RenderSystem render(harness.engine(), g.get());
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(5);
    // An orthographic size of 5 is half the visible height, so the view is about 8.89 units to
    // each side at 16:9. Both registered sizes have that shape, so they show the same scene and
    // differ only in pixels.
    const float halfHeight = 5, halfWidth = halfHeight * float(width) / float(height);

    GameObject* background = GameObject::Create("Background");
    background->transform()->SetPosition({0, 0, 10});
    auto* bg = background->AddComponent<SpriteRenderer>();
    bg->SetSprite(SpriteAssets::Load("Art/Backgrounds/Tank/Basic"));
    bg->SetSortingOrder(-100);
    if (!bg->sprite()) {
        state.SkipWithError("no tank background in the asset tree");
        return;
    }

    // A fixed seed gives the same layout on each run, which keeps timings comparable. Adding or
    // reordering a Random call below moves whatever is placed after it.
    Random::Seed(11);
    int placed = 0;
    for (const char* name : kDecorations) {
        auto sprite = SpriteAssets::Load(std::string("Art/Decorations/") + name);
        if (!sprite) continue;
        GameObject* go = GameObject::Create(name);
        // Centres each piece in one of 25 equal slots. At 16:9 a slot is about 0.71 wide, so the
        // first piece lands near -8.53 and the last, with placed at 24, near 8.53.
        const float x = -halfWidth + (float(placed) + 0.5f) * (2 * halfWidth / 25.0f);
        go->transform()->SetPosition(
            {x, -halfHeight + 0.6f + Random::Range(0.0f, 1.5f), Random::Range(1.0f, 5.0f)});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetFlipX(placed % 3 == 0);
        ++placed;
    }

    std::vector<Swimmer> fish;
    for (const char* name : kFish) {
        auto frames = SpriteAssets::LoadAll(std::string("Art/Fish/") + name);
        if (frames.empty()) continue;
        GameObject* go = GameObject::Create(name);
        // Keeps the fish's centre a unit from the sides and the top and 1.5 from the floor. The
        // depths of 0.1 to 0.9 lie nearer the camera at z -10 than the decorations' 1 to 5.
        go->transform()->SetPosition({Random::Range(-halfWidth + 1, halfWidth - 1),
                                      Random::Range(-halfHeight + 1.5f, halfHeight - 1),
                                      Random::Range(0.1f, 0.9f)});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(frames.front());
        // The size is read before this fish is added, so it is the fish's index and the even ones,
        // 10 of 20, are flipped.
        r->SetFlipX(fish.size() % 2 == 0);
        r->SetSortingOrder(10);
        fish.push_back({r, std::move(frames)});
    }
    if (placed != 25 || fish.size() != 20) {
        state.SkipWithError("the asset tree lacks some of the stand-in tank's art");
        return;
    }

    // Built after the tank and before the one stepped frame, so that frame already covers the
    // interface.
    if (withInterface) BuildInterface();
    harness.StepFrames(1);  // lays the interface out

    int frame = 0;
    for (auto _ : state) {
        // Swim frames change every few frames, as the fish animators do.
        if (frame % 8 == 0)
            for (size_t i = 0; i < fish.size(); ++i) {
                Swimmer& s = fish[i];
                // The index i offsets each fish so that they do not all show the same frame. With
                // four frames, fish 3 at frame 16 shows (2 + 3) % 4 = 1. Sheets without frames
                // were passed over above, so the divisor is at least 1.
                s.renderer->SetSprite(s.frames[size_t(frame / 8 + int(i)) % s.frames.size()]);
            }
        ++frame;
        // The harness is not stepped inside the loop, so the time holds no game update.
        render.DrawFrame();
        benchmark::ClobberMemory();
    }
}

void BM_DrawTankOffscreen(benchmark::State& state) {
    DrawTank(state, false);
}
void BM_DrawTankWithInterfaceOffscreen(benchmark::State& state) {
    DrawTank(state, true);
}

}  // namespace

// Each pair reaches DrawTank as range(0) and range(1), width first. The larger size has 2.25 times
// the pixels of the smaller.
BENCHMARK(BM_DrawTankOffscreen)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTankWithInterfaceOffscreen)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
