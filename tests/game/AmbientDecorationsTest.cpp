// The tank's ambient decorations on the real tank scene: two-look decorations switched by a tap
// through the pointer routing (look, sound, stored state, across a restart through the save file),
// crabs, submarines and bubbles.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "TankTestWorld.h"
#include "engine/core/FileUtil.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Decorations/AmbientDecorations.h"
#include "game/Decorations/DecInfo.h"
#include "game/Tanks/TankView.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Helpers tie a live object to its save record through the uid that AddDec returns, so a test can
// compare what the scene shows with what PlacedDecs stores.
class AmbientDecorationsTest : public tanktest::TankFixture {
protected:
    // Searches the live children by DecInfo uid and gives null when none matches, so a caller that
    // isn't sure the object was built has to assert first.
    GameObject* DecObject(const std::string& uid) {
        for (GameObject* go : Live("Decorations"))
            if (auto* info = go->GetComponent<DecInfo>(); info && info->GetUID() == uid) return go;
        return nullptr;
    }
    // A missing renderer or sprite gives an empty name, so a comparison fails with a readable
    // message instead of crashing.
    std::string ShownSprite(GameObject* go) {
        auto* r = go->GetComponent<engine::SpriteRenderer>();
        return r && r->sprite() ? r->sprite()->name() : "";
    }
    void TapWorld(Vector3 world) { TapAt(ScreenOf(world)); }
    // The uid must be in PlacedDecs, since the result of get is dereferenced unchecked. An empty
    // optional means that no look has been stored yet, which differs from a stored false.
    std::optional<bool> StoredLook(const std::string& uid) { return player->PlacedDecs.get(uid)->IsActive; }
};

TEST_F(AmbientDecorationsTest, ATwoLookDecorationShowsItsStoredLookAndATapSwitchesOnlyTheLook) {
    struct Case {
        const char* name;
        // Covers all three stored values. No value shows the same _0 look as false, and the first
        // tap then stores true.
        std::optional<bool> stored;
        const char* shownFirst;
        // The sound names the look being switched to: the chest starts at true, so its tap plays
        // "inactive". Each row has its own sound, so a count of 1 can't come from another row.
        const char* soundAfterTap;
        bool lookAfterTap;
    };
    const Case cases[] = {
        {"ClamSmPink", std::nullopt, "ClamSmPink_0", "Decorations/ClamSm/active", true},
        {"LighthouseRed", std::nullopt, "LighthouseRed_0", "Decorations/Lighthouse/active", true},
        {"TreasureChestNormal", true, "TreasureChestNormal_1", "Decorations/TreasureChest/inactive", false},
        {"ClamSmPearlsBlue", false, "ClamSmPearlsBlue_0", "Decorations/ClamSmPearls/active", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(1280, 720);
        const Vector3 at(1.5f, -1.0f, 0.6f);
        // The y handed over is at.y less TankView::Bottom(), a height above the bottom of the view
        // rather than a world height.
        const std::string uid = AddDec(c.name, {at.x, at.y - TankView::Bottom(), at.z}, 0, 1);
        // The look goes into the record before Loaded(), so that the decoration starts out from
        // it.
        player->PlacedDecs.get(uid)->IsActive = c.stored;
        // A copy, not a reference: the tap changes the live record, and a reference would compare
        // that record with itself.
        const Config::PlacedDecData before = *player->PlacedDecs.get(uid);
        Loaded();
        Step();
        GameObject* dec = DecObject(uid);
        ASSERT_NE(dec, nullptr);
        ASSERT_NE(dec->GetComponent<InteractableDecoration>(), nullptr);
        EXPECT_EQ(ShownSprite(dec), c.shownFirst);

        // The camera away from rest, as while the fish panel zooms: the stored place must not follow it.
        engine::Camera::main()->transform()->SetPosition(Vector3(0.7f, 0.4f, -10));
        // Read once and used for both taps, which works because the decoration stands still. The
        // tap point is converted to the screen after the camera has moved.
        const Vector3 now = dec->transform()->position();
        TapWorld(now);
        EXPECT_EQ(dec->GetComponent<InteractableDecoration>()->IsActiveState(), c.lookAfterTap);
        EXPECT_EQ(ShownSprite(dec), std::string(c.name) + (c.lookAfterTap ? "_1" : "_0"));
        EXPECT_EQ(Played(c.soundAfterTap), 1);
        const Config::PlacedDecData& after = *player->PlacedDecs.get(uid);
        EXPECT_EQ(after.IsActive, std::optional<bool>(c.lookAfterTap));
        // Compared exactly, without a tolerance: switching the look must leave the place
        // untouched, and even a place recalculated with a small rounding error would show here.
        EXPECT_EQ(after.Pos.x, before.Pos.x);
        EXPECT_EQ(after.Pos.y, before.Pos.y);
        EXPECT_EQ(after.Pos.z, before.Pos.z);
        EXPECT_EQ(after.SortingOrder, before.SortingOrder);
        EXPECT_EQ(after.DecName, before.DecName);

        // A second tap goes back, and the flag keeps a value.
        TapWorld(now);
        EXPECT_EQ(StoredLook(uid), std::optional<bool>(!c.lookAfterTap));
        EXPECT_EQ(ShownSprite(dec), std::string(c.name) + (c.lookAfterTap ? "_0" : "_1"));
    }
}

// The clam is tapped and the lighthouse is left alone as a control: its missing look has to come
// back missing, not turned into a stored false.
TEST_F(AmbientDecorationsTest, TheChosenLookIsKeptAcrossARestartThroughTheSaveFile) {
    const std::string clam = AddDec("ClamSmPink", {-2, 1.5f, 0.6f});
    const std::string lighthouse = AddDec("LighthouseRed", {2, 1.5f, 0.7f});
    Loaded();
    Step();
    TapWorld(DecObject(clam)->transform()->position());
    ASSERT_EQ(StoredLook(clam), std::optional<bool>(true));
    EXPECT_EQ(StoredLook(lighthouse), std::nullopt);

    // The save runs asynchronously, so the test waits for it, ten seconds at most, before it reads
    // the file.
    ASSERT_TRUE(SaveSystem::SaveLocalPlayerAsync(*player).WaitFor(std::chrono::seconds(10)));
    const auto path = SaveSystem::SavePath();
    ASSERT_TRUE(path);
    // The file is held in memory across Boot. SavePath() is asked again afterwards and the bytes
    // are written there, so the test doesn't depend on the new run using the same place.
    std::ifstream in(*path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());

    // A new run on the same save: the tank is built from what the file holds.
    Boot(1280, 720);
    const auto newPath = SaveSystem::SavePath();
    ASSERT_TRUE(newPath);
    ASSERT_TRUE(engine::WriteFileAtomically(*newPath, std::string_view(bytes)));
    std::shared_ptr<PlayerData> stored = SaveSystem::LoadLocalPlayer();
    ASSERT_NE(stored, nullptr);
    player->LoadPlayerData(stored);
    Step(2);
    // Looked up again by uid, because pointers from before Boot belong to the earlier run. The uid
    // survives in the save and links the two.
    GameObject* clamAgain = DecObject(clam);
    GameObject* lighthouseAgain = DecObject(lighthouse);
    ASSERT_NE(clamAgain, nullptr);
    ASSERT_NE(lighthouseAgain, nullptr);
    EXPECT_TRUE(clamAgain->GetComponent<InteractableDecoration>()->IsActiveState());
    EXPECT_EQ(ShownSprite(clamAgain), "ClamSmPink_1");
    EXPECT_FALSE(lighthouseAgain->GetComponent<InteractableDecoration>()->IsActiveState());
    EXPECT_EQ(ShownSprite(lighthouseAgain), "LighthouseRed_0");
    // The component reports false above while the record still holds no value: building the object
    // must not write a default look back.
    EXPECT_EQ(StoredLook(lighthouse), std::nullopt);
}

TEST_F(AmbientDecorationsTest, ACrabWalksWithinItsRangeAndNeverMirrors) {
    const std::string uid = AddDec("CrabMdPearlsRed", {0, 0.4f, 0.6f});
    Loaded();
    GameObject* crab = DecObject(uid);
    ASSERT_NE(crab, nullptr);
    ASSERT_NE(crab->GetComponent<CrabMove>(), nullptr);
    const float startX = crab->transform()->position().x;
    const float y = crab->transform()->position().y;
    // Both extremes begin at the start position, so a crab that stood still would fail the last
    // two checks.
    float lo = startX, hi = startX;
    for (int i = 0; i < 60 * 40; ++i) {
        Step();
        const Vector3 p = crab->transform()->position();
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        // Exact on purpose: the walk is purely sideways, so y must not drift at all over the 2,400
        // steps.
        ASSERT_EQ(p.y, y);
        ASSERT_FALSE(crab->GetComponent<engine::SpriteRenderer>()->flipX());
    }
    // The range is centred on where the crab was placed: two units to each side, with a small
    // allowance for float rounding.
    EXPECT_GE(lo, startX - 2.0f - 1e-4f);
    EXPECT_LE(hi, startX + 2.0f + 1e-4f);
    EXPECT_LT(lo, startX - 0.5f);  // it walks both ways
    EXPECT_GT(hi, startX + 0.5f);
}

TEST_F(AmbientDecorationsTest, ASubmarineMovesAtOnceAndStaysInsideTheRestingView) {
    const std::string uid = AddDec("SubmarinePearlsYellow", {0, 2, 0.5f});
    Loaded();
    GameObject* sub = DecObject(uid);
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->GetComponent<SubmarineMove>(), nullptr);
    const Vector3 start = sub->transform()->position();
    Step(3);
    EXPECT_NE(sub->transform()->position(), start);
    // The panel's zoom must not change where it may go.
    engine::Camera::main()->transform()->SetPosition(Vector3(3, 1, -10));
    // The limits come from TankView, not from the camera that has just been moved to x = 3.
    const float hw = TankView::HalfWidth(), hh = TankView::HalfHeight();
    for (int i = 0; i < 60 * 60; ++i) {
        Step();
        const engine::Bounds b = sub->GetComponent<engine::SpriteRenderer>()->bounds();
        const Vector3 p = sub->transform()->position();
        // The whole sprite has to stay in view, so its half size comes off each limit. With a half
        // width of 8 and a sprite extent of 1, x may run from -7 to 7.
        ASSERT_GE(p.x, b.extents.x - hw - 1e-4f);
        ASSERT_LE(p.x, hw - b.extents.x + 1e-4f);
        ASSERT_GE(p.y, b.extents.y - hh - 1e-4f);
        ASSERT_LE(p.y, hh - b.extents.y + 1e-4f);
        ASSERT_EQ(p.z, start.z);
    }
    // Saved where the player put it.
    EXPECT_EQ(player->PlacedDecs.get(uid)->Pos.y, 2.0f);
}

TEST_F(AmbientDecorationsTest, ABubbleRisesFromAFishAndGoesAtTheTopOfTheView) {
    AddFish("GoldfishRedStriped");
    Loaded();
    GameObject* fish = Live("Fish").front();
    // Placed at the middle of the view, so the way to the top is HalfHeight, which the time limits
    // below rely on.
    fish->transform()->SetPosition(Vector3(0, 0, 0.5f));
    Tanks().CreateBubble(*fish);
    std::vector<GameObject*> bubbles;
    for (engine::Transform* t : engine::GameObject::Find("Level")->transform()->children())
        if (t->gameObject()->name() == "Bubble") bubbles.push_back(t->gameObject());
    ASSERT_EQ(bubbles.size(), 1u);
    // The Ref turns false once the bubble is destroyed, which ends the loop below; a raw pointer
    // would be left dangling.
    engine::Ref<GameObject> bubble(bubbles.front());
    Step();
    auto* r = bubble->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sortingLayerName(), "Fish");
    EXPECT_NEAR(r->bounds().size().x, 0.06f, 1e-4f);
    EXPECT_EQ(bubble->transform()->position().z, 1.0f);
    // 2 units a second, give or take the wobble, from the middle to the top of the resting view.
    float lived = 0;
    // The ten second cap ends the loop if the bubble stays, and the check after it then fails.
    while (bubble && lived < 10) {
        StepSeconds(0.05f);
        lived += 0.05f;
    }
    EXPECT_FALSE(bubble);
    // The speed may average 1.7 to 2.3 units a second. With a half height of 5 that is about 2.17
    // to 2.94 seconds, plus or minus one step of 0.05.
    EXPECT_GE(lived, TankView::HalfHeight() / 2.3f - 0.05f);
    EXPECT_LE(lived, TankView::HalfHeight() / 1.7f + 0.05f);
}

// build/screenshots/tank_ambient.png: an opened clam beside a closed one, a lit lighthouse, a crab,
// a submarine and bubbles rising from the fish.
TEST_F(AmbientDecorationsTest, Picture) {
    for (const char* type : {"GoldfishRedStriped", "DiscusBlueStriped", "AngelBlackStriped", "KoiRedLightbody"})
        AddFish(type, 0, false, tanktest::HoursAgo(1), tanktest::HoursAgo(1));
    const std::string open = AddDec("ClamSmPink", {-4, 0.4f, 0.6f});
    AddDec("ClamSmPearlsBlue", {-2.5f, 0.4f, 0.6f});
    const std::string light = AddDec("LighthouseRed", {3.5f, 1.2f, 0.7f});
    AddDec("TreasureChestNormal", {1, 0.5f, 0.6f});
    AddDec("CrabMdPearlsRed", {-0.5f, 0.3f, 0.55f});
    AddDec("SubmarinePearlsYellow", {2, 4, 0.5f});
    // Set before Loaded(), as in the look test, so the first picture already has the clam open and
    // the lighthouse lit.
    player->PlacedDecs.get(open)->IsActive = true;
    player->PlacedDecs.get(light)->IsActive = true;
    Loaded();
    StepSeconds(1);
    for (GameObject* fish : Live("Fish"))
        for (int i = 0; i < 3; ++i) {
            Tanks().CreateBubble(*fish);
            // The pause spreads the bubbles out: at about 2 units a second, 0.15 seconds puts
            // roughly 0.3 units between one bubble and the next.
            StepSeconds(0.15f);
        }
    Screenshot("tank_ambient");
}

}  // namespace
