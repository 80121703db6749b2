// The fishing scene opened from a loaded tank at each spot: the spot's picture with its layers,
// the player's boat sliding in and rocking, the rod, line and float of a cast, the tap prompt and
// the catch score bar; pictures of each in build/screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Fishing/BobbingBehaviour.h"
#include "game/Fishing/FishingScoreUI.h"
#include "game/Fishing/TapIndicator.h"
#include "game/Sound/JukeBox.h"
#include "game/UI/HintManager.h"
#include "tests/game/FishingTestWorld.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

// Renderers expected on the "Background" sorting layer for each spot, not counting the object
// named "Background" itself. It is read with at(), so a location added to a loop but not here
// throws instead of passing as zero.
const std::map<std::string, int> kLayerCount = {{"river", 1}, {"lake", 2}, {"coast", 3}, {"ocean", 2}, {"jungle", 2}};

// Works on its own copy, so the object name passed in stays as it is. The cast to unsigned char is
// needed because std::tolower is undefined for negative values, which a plain char can hold.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class FishingSceneTest : public fishtest::FishingFixture {
protected:
    // A missing object or sprite comes back as a readable placeholder instead of being
    // dereferenced, so an EXPECT_EQ on the result fails with a clear message and the test carries
    // on.
    static std::string SpriteName(GameObject* go) {
        if (!go) return "<none>";
        auto* r = go->GetComponent<SpriteRenderer>();
        return r && r->sprite() ? r->sprite()->name() : "<no sprite>";
    }
    static std::string SpriteName(const char* object) { return SpriteName(GameObject::Find(object)); }
};

TEST_F(FishingSceneTest, EachSpotWaitsWithItsPictureBoatRodLineAndFloat) {
    // Set before the first scene is opened, and kept for all five spots. The sprites expected
    // below are these names without spaces and with "_0" added: "Basic Grip" gives "BasicGrip_0".
    player->CurrentCustomization.BoatName = "BasicBoat";
    player->SetRodConfiguration("Basic Grip", "Basic Blank", "Shiny Tackle");
    for (const char* location : {"river", "lake", "coast", "ocean", "jungle"}) {
        SCOPED_TRACE(location);
        OpenArrived(location, 10);
        EXPECT_EQ(SpriteName("Background"), std::string(location) + "_0");
        EXPECT_EQ(SpriteName("Boat"), "BasicBoat_0");
        EXPECT_EQ(GameObject::Find("Rod"), nullptr);  // packed until the cast
        Cast();
        StepSeconds(1.2f);  // swing over, float landed, waiting for a bite

        GameObject* rod = GameObject::Find("Rod");
        // An ASSERT leaves the whole test function, so a rod missing at one spot also skips the
        // spots after it.
        ASSERT_NE(rod, nullptr);
        EXPECT_EQ(rod->transform()->parent()->gameObject()->name(), "Character");
        EXPECT_EQ(SpriteName(rod->transform()->Find("Grip")->gameObject()), "BasicGrip_0");
        EXPECT_EQ(SpriteName(rod->transform()->Find("Blank")->gameObject()), "BasicBlank_0");
        GameObject* tackle = GameObject::Find("Tackle(Clone)");
        EXPECT_EQ(SpriteName(tackle), "ShinyTackle_0");
        ASSERT_NE(tackle, nullptr);
        EXPECT_EQ(tackle->transform()->parent()->gameObject()->name(), "TackleMask");
        // The float rides the water at the cast point, out in front of the boat, the rod tip
        // above and behind it.
        const Vector3 cast = Pos("CastPoint"), tip = Pos("LineAttachPoint1"), end = Pos("LineAttachPoint2");
        EXPECT_NEAR(end.x, cast.x, 1e-4f);
        // The height may differ from the cast point by up to 0.1, with a sliver more for rounding,
        // while x must match closely.
        EXPECT_NEAR(end.y, cast.y, 0.1001f);
        EXPECT_LT(tackle->transform()->position().y, end.y);
        EXPECT_LT(tip.x, cast.x);
        EXPECT_GT(tip.y, cast.y + 1);
        EXPECT_EQ(Line()->Points.size(), 12u);

        // Boat, rod and float are drawn over the spot's picture.
        auto* bg = GameObject::Find("Background")->GetComponent<SpriteRenderer>();
        for (GameObject* front : {GameObject::Find("Boat"), tackle, rod->transform()->Find("Blank")->gameObject()}) {
            auto* r = front->GetComponent<SpriteRenderer>();
            // Compares sorting layers, not the order within one: a boat put on the picture's own
            // layer fails here, whatever its order there.
            EXPECT_GT(r->sortingLayerIndex(), bg->sortingLayerIndex()) << front->name();
        }
        // The spot's own layers, and no other spot's.
        int layers = 0;
        // Walks all the renderers in the drawing list, so a layer belonging to another spot is
        // found as well. Such a layer fails the name check and also throws off the count below.
        for (auto* r : engine::Renderer::SortedForDrawing()) {
            const std::string& n = r->gameObject()->name();
            if (r->sortingLayerName() != "Background" || n == "Background") continue;
            ++layers;
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test: 0 if the lowered name begins with the location, npos otherwise.
            EXPECT_EQ(Lower(n).rfind(location, 0), 0u) << n;
        }
        EXPECT_EQ(layers, kLayerCount.at(location));
        Screenshot(std::string("fishing_") + location);
    }
}

// Other window shapes: the boat, the angler, the rod tip, the float and the spot's picture with
// its landmarks stay whole in view, the picture's edges filling the rest.
TEST_F(FishingSceneTest, OtherWindowShapesKeepTheBoatRodAndFloatInView) {
    // Width to height of about 2.37, 0.56 and 1.33: a very wide window, an upright one and a
    // nearly square one.
    for (auto [w, h] : {std::pair{2560, 1080}, std::pair{720, 1280}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Each shape boots anew at its size, then loads the tank and assets, before the scene is
        // opened.
        Boot(w, h);
        Loaded();
        AssetManager::PreloadAllAssets();
        OpenArrived("river");
        Cast();
        StepSeconds(1.2f);
        for (const char* name : {"Boat", "LineAttachPoint1", "LineAttachPoint2", "CastPoint"}) {
            // These four are checked as single points in window pixels, strictly inside the edges.
            // The larger sprites need the bounds check further down, since a centre in view says
            // nothing about the edges.
            const Vector2 p = ScreenOf(Pos(name));
            EXPECT_GT(p.x, 0) << name;
            EXPECT_LT(p.x, w) << name;
            EXPECT_GT(p.y, 0) << name;
            EXPECT_LT(p.y, h) << name;
        }
        // Looked up only after Cast(), because the rod is not there before it and the chained Find
        // calls below would run into null.
        engine::Transform* character = GameObject::Find("Character")->transform();
        for (engine::Transform* t : {GameObject::Find("Boat")->transform(), character->Find("Figure"),
                                     character->Find("Rod")->Find("Blank")}) {
            SCOPED_TRACE(t->gameObject()->name());
            EXPECT_TRUE(WhollyInView(t->gameObject()->GetComponent<SpriteRenderer>()->bounds()));
        }
        ExpectTheWholeSpotInView();
        Screenshot("fishing_river_" + std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST_F(FishingSceneTest, BiteShowsTheMarkAboveTheFloatAndTheLineGoesTautOnTheHook) {
    OpenArrived("river");
    Cast();
    StepSeconds(1.2f);
    // Sagging: 12 points on a curve hanging below the straight line by 7.5 % to 10 % of its length.
    const auto& pts = Line()->Points;
    ASSERT_EQ(pts.size(), 12u);
    // Copies of the two ends, so the measurements do not depend on the line's points staying
    // unchanged.
    const Vector2 a = pts.front(), b = pts.back();
    const float length = Vector2::Distance(a, b);
    // With the control point halfway between the ends the curve is a straight line, so t = 0.5
    // gives the midpoint of the chord: (a + 2(a + b)/2 + b) / 4 = (a + b) / 2.
    const Vector2 mid = LineRendererFishing::CalculateQuadraticBezierPoint(0.5f, a, (a + b) * 0.5f, b);
    // Twelve points have no middle one, so the two on either side of it are averaged. With even
    // spacing they sit at t = 5/11 and 6/11, where the sag is 4 · 5/11 · 6/11 = 0.992 of its peak.
    // A 7.5 % sag then measures about 7.44 %, which the lower bound of 7 % leaves room for.
    const Vector2 curveMid = (pts[5] + pts[6]) * 0.5f;
    EXPECT_GT(mid.y - curveMid.y, 0.07f * length);
    EXPECT_LT(mid.y - curveMid.y, 0.101f * length);
    Screenshot("fishing_line_sagging");

    ASSERT_TRUE(WaitForBite());
    EXPECT_EQ(Sounds().CountPlayed("bitealert"), 1);
    Screenshot("fishing_bite");
    Press();
    Release();
    EXPECT_TRUE(Manager()->IsFishHooked());
    StepSeconds(0.2f);  // the hand-over to the reel-in game
    // An ASSERT, because the first point is read by index just below.
    ASSERT_EQ(Line()->Points.size(), 2u);  // straight from the rod tip
    const Vector3 tip = Pos("LineAttachPoint1");
    EXPECT_NEAR(Line()->Points[0].x, tip.x, 1e-4f);
    EXPECT_NEAR(Line()->Points[0].y, tip.y, 1e-4f);
    Screenshot("fishing_line_taut");
}

TEST_F(FishingSceneTest, BoatSlidesInFromTheLeftThenRocksWithinItsHeightAndAngle) {
    // Open and not OpenArrived, since the test has to see the entrance from its start.
    Open("lake");
    GameObject* boat = GameObject::Find("Boat");
    auto* bob = boat->GetComponent<BobbingBehaviour>();
    ASSERT_NE(bob, nullptr);
    const Vector3 anchor = boat->transform()->parent()->position();
    EXPECT_NEAR(boat->transform()->localPosition().x, BobbingBehaviour::kEntranceStartX, 0.05f);
    EXPECT_FALSE(Manager()->IsBoatAnimFinished());
    float lastX = boat->transform()->localPosition().x;
    // Start values beyond any real reading, so the first step replaces both heights.
    float minY = 1e9f, maxY = -1e9f, maxAngle = 0;
    // 480 steps, eight seconds at sixty a second: enough for the entrance to end and for the
    // rocking to reach both its extremes.
    for (int i = 0; i < 60 * 8; ++i) {
        Step();
        const float x = boat->transform()->localPosition().x;
        // The flag is read after the step, so x is compared only while the boat is still sliding
        // in; the step that ends the entrance is left out.
        if (!bob->entranceAnimationFinished) {
            EXPECT_GE(x, lastX - 1e-5f);  // only ever forwards
            lastX = x;
        }
        const float y = boat->transform()->position().y;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        float angle = boat->transform()->eulerAngles().z;
        // Angles are read as 0 to 360, so a small tilt the other way shows up as a large one: 357
        // becomes -3, and fabs then gives 3.
        if (angle > 180) angle -= 360;
        maxAngle = std::max(maxAngle, std::fabs(angle));
        // Shadow and surf keep under the boat.
        EXPECT_NEAR(GameObject::Find("BoatShadow")->transform()->position().x, boat->transform()->position().x, 1e-4f);
    }
    EXPECT_TRUE(Manager()->IsBoatAnimFinished());
    EXPECT_NEAR(boat->transform()->position().x, anchor.x + 0.6f, 1e-4f);
    // The extremes cover the entrance too, so the boat may not leave the rocking range while
    // sliding in. The 0.01 allows for steps that land just beside the peak.
    EXPECT_NEAR(maxY - bob->startPosition.y, bob->bobbingHeight, 0.01f);
    EXPECT_NEAR(bob->startPosition.y - minY, bob->bobbingHeight, 0.01f);
    EXPECT_LE(maxAngle, bob->rotationAmount + 1e-3f);
    // The lower bound proves that the boat really tilts; a boat held level would pass the upper
    // bound alone.
    EXPECT_GT(maxAngle, bob->rotationAmount * 0.9f);
}

TEST_F(FishingSceneTest, TapPromptFadesInAfterFourSecondsAndIsGoneAtTheCast) {
    Open("river");
    auto* prompt = GameObject::Find("TapIndicator")->GetComponent<engine::Image>();
    EXPECT_EQ(prompt->color().a, 0);
    StepSeconds(3.9f);
    EXPECT_EQ(prompt->color().a, 0);
    // Now at 4.5 seconds, partway through the fade, hence the wide range. The next 0.6 brings it
    // to 5.1, where the alpha must be exactly 1.
    StepSeconds(0.6f);
    EXPECT_GT(prompt->color().a, 0.3f);
    EXPECT_LT(prompt->color().a, 0.8f);
    StepSeconds(0.6f);
    EXPECT_EQ(prompt->color().a, 1);
    Screenshot("fishing_tap_prompt");
    Cast();
    EXPECT_EQ(prompt->color().a, 0);
    // Longer than the whole wait and fade of 5.1 seconds, so a prompt that started its count again
    // after the cast would show up here.
    StepSeconds(6);
    EXPECT_EQ(prompt->color().a, 0);
}

TEST_F(FishingSceneTest, ScoreBarHighlightsTheSectionOfTheScoreAndClampsIt) {
    OpenArrived("ocean");
    FishingScoreUI* bar = Manager()->scoreUI.Get();
    ASSERT_NE(bar, nullptr);
    bar->gameObject()->SetActive(true);  // the reel-in game shows it during a round
    Step();
    struct Case {
        float score;
        const char* section;
    };
    // Each boundary is tried on it and just under it: 0.9, 0.5 and 0.1 belong to the section
    // above, so the lower end of a section is inclusive.
    const Case cases[] = {{1, "Perfect"}, {0.9f, "Perfect"}, {0.8999f, "Great"}, {0.5f, "Great"}, {0.4999f, "Ok"},
                          {0.1f, "Ok"},   {0.0999f, "Bad"},  {0, "Bad"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(bar->GetSectionForScore(c.score)->gameObject()->name(), c.section);
    }
    // A round: the score falls only while the fish is outside, by the speed per second.
    bar->ResetScore();
    for (int i = 0; i < 60; ++i) {
        bar->UpdateScore(true);
        Step();
    }
    EXPECT_EQ(bar->CurrentScore(), 1);
    // Adding to a full score must leave it at exactly 1, not 1.2.
    bar->IncreaseScoreByPercentage(0.2f);
    EXPECT_EQ(bar->CurrentScore(), 1);
    // The indicator can move by the bar's height less its own, so it stays within the bar at a
    // score of 1. With heights of 400 and 20 the travel is 380, and a score of 0.7 puts it at 266.
    const float travel = bar->GetComponent<engine::RectTransform>()->rect().height -
                         bar->scoreIndicator->rect().height;
    struct Shot {
        float score;
        const char* section;
        const char* name;
    };
    for (const Shot& s : {Shot{0.95f, "Perfect", "perfect"}, Shot{0.7f, "Great", "great"}, Shot{0.3f, "Ok", "ok"},
                          Shot{0.05f, "Bad", "bad"}}) {
        SCOPED_TRACE(s.name);
        bar->SetScore(s.score);
        StepSeconds(0.3f);
        EXPECT_EQ(bar->ActiveSection()->gameObject()->name(), s.section);
        EXPECT_NEAR(bar->scoreIndicator->anchoredPosition().y, s.score * travel, 1e-3f);
        for (const char* name : {"Perfect", "Great", "Ok", "Bad"}) {
            auto* img = bar->transform()->Find(name)->gameObject()->GetComponent<engine::Image>();
            // Only the section of the score is fully opaque; the other three must have settled at
            // inactiveAlpha within the 0.3 seconds. The std::string makes this compare text, not
            // pointers.
            EXPECT_NEAR(img->color().a, std::string(name) == s.section ? 1.0f : bar->inactiveAlpha, 1e-4f) << name;
        }
        Screenshot(std::string("fishing_score_") + s.name);
    }
    // Out of range both ways: held at the ends.
    bar->ResetScore();
    // 1500 updates with the fish outside, 25 seconds at sixty a second. The score has to run out
    // within that time and then stay at exactly 0.
    for (int i = 0; i < 60 * 25; ++i) {
        bar->UpdateScore(false);
        Step();
    }
    EXPECT_EQ(bar->CurrentScore(), 0);
}

TEST_F(FishingSceneTest, EachSpotPlaysItsMusicAndAmbience) {
    struct Case {
        const char* location;
        const char* music;
        const char* ambience;
    };
    // Neighbouring spots may share a track or an ambience, so both are checked for each spot. The
    // names are matched as parts of the clip name.
    for (const Case& c : {Case{"river", "Sadness and Solo", "LakeAmbientQuiet"}, Case{"lake", "The Past", "LakeAmbientQuiet"},
                          Case{"coast", "The Past", "CoastAmbientQuiet"}, Case{"ocean", "Since 2AM", "OceanAmbientQuiet"},
                          Case{"jungle", "Paractorum", "JungleAmbientQuiet"}}) {
        SCOPED_TRACE(c.location);
        Open(c.location);
        auto* music = JukeBox::Instance()->audioSource.Get();
        ASSERT_TRUE(music && music->clip());
        EXPECT_NE(music->clip()->name().find(c.music), std::string::npos) << music->clip()->name();
        auto* ambient = GameObject::Find("AmbientSound")->GetComponent<engine::AudioSource>();
        ASSERT_TRUE(ambient->clip());
        EXPECT_NE(ambient->clip()->name().find(c.ambience), std::string::npos) << ambient->clip()->name();
        EXPECT_TRUE(ambient->isPlaying());
        EXPECT_TRUE(ambient->loop());
    }
}

// What the scene opens with follows the lessons the player has closed.
TEST_F(FishingSceneTest, OpeningShowsTheFirstLessonAndHidesWhatIsNotTaughtYet) {
    using Keys = FirstTimeActionKeys;
    struct Case {
        const char* name;
        // Lessons still open in this case; all others are marked as completed first.
        std::vector<const char*> notDone;
        const char* hint;  // the hint on show, if any
        bool tankAndBack;
        bool rod;
    };
    // An open FirstTimeFishCaught hides the tank and back buttons, and an open FirstTimeFishOwned
    // hides the rod button. In the last case the rod customiser hint stays away although its
    // lesson is open, because the rod button it goes with is hidden.
    const Case cases[] = {
        {"all done", {}, nullptr, true, true},
        {"first visit", {Keys::FirstTimeFishing, Keys::FirstTimeFishCaught, Keys::FirstTimeFishOwned}, Keys::FirstTimeFishing,
         false, false},
        {"first fish kept", {Keys::FirstTimeSuggestRodCustomiser}, Keys::FirstTimeSuggestRodCustomiser, true, true},
        {"no catch kept yet", {Keys::FirstTimeFishCaught, Keys::FirstTimeSuggestRodCustomiser}, Keys::FirstTimeSuggestRodCustomiser,
         false, true},
        {"fish panel not seen", {Keys::FirstTimeFishOwned, Keys::FirstTimeSuggestRodCustomiser}, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes every lesson before reopening the chosen ones, so nothing carries over from the
        // case before. In the map, true means still to be taught, and insert_or_assign replaces an
        // entry that is already there.
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        for (const char* key : c.notDone) player->FirstTimeActions.insert_or_assign(key, true);
        Open("river");
        engine::Transform* hints = HintManager::Instance()->transform()->Find("Hints");
        for (const char* key : {Keys::FirstTimeFishing, Keys::FirstTimeSuggestRodCustomiser}) {
            engine::Transform* panel = hints->Find(key);
            ASSERT_NE(panel, nullptr) << key;
            // c.hint is tested first, because building a std::string from a null pointer is
            // undefined. With no hint expected, both panels must be inactive.
            EXPECT_EQ(panel->gameObject()->activeInHierarchy(), c.hint && std::string(c.hint) == key) << key;
        }
        // A button counts as hidden when Find does not return it.
        EXPECT_EQ(GameObject::Find("BtnTank") != nullptr, c.tankAndBack);
        EXPECT_EQ(GameObject::Find("BtnBack") != nullptr, c.tankAndBack);
        EXPECT_EQ(GameObject::Find("BtnRod") != nullptr, c.rod);
        // Closes the hint, so the next case does not begin with this panel still up.
        if (c.hint) HintManager::Instance()->HideHint(hints->Find(c.hint)->gameObject());
    }
}

}  // namespace
