/*
 * Drives the interface sound player, the music player and the secondary effect sources against the
 * built asset folder, and reads the results back from the AudioSource each one controls. Every
 * test makes its own harness first, because the components and the stepping of game time depend on
 * it. Sound requests are checked through pitch and play history, music through clip, playback time
 * and volume, and secondary effects through a volume taken from PlayerPrefs and later pushed out
 * by one static call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/TestHarness.h"
#include "game/Sound/JukeBox.h"
#include "game/Sound/SecondarySFX.h"
#include "game/Sound/UISoundManager.h"

namespace {

// The path is joined from two adjacent string literals, so AQUARIUM_BINARY_DIR has to be a literal
// supplied by the build.
engine::TestHarness::Options RealAssets() {
    engine::TestHarness::Options o;
    o.assetRoot = AQUARIUM_BINARY_DIR "/assets";
    return o;
}

TEST(UISoundManagerTest, EachCallSetsThePitchAndMissingClipsAreSilent) {
    engine::TestHarness harness(RealAssets());
    auto* manager = engine::GameObject::Create("UISoundManager")->AddComponent<UISoundManager>();
    ASSERT_EQ(UISoundManager::Instance(), manager);
    engine::AudioSource* source = manager->GetAudioSource();
    ASSERT_NE(source, nullptr);

    // A name without a clip adds nothing to the history, so the size of 2 checked below counts
    // just "eat" and "click1".
    manager->PlaySound("no such sound");
    EXPECT_TRUE(manager->history().empty());

    manager->PlaySound("eat", 0.3f, 1.1f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.1f);
    // Leaving out the pitch must put 1.0 back; the source is shared between calls, so otherwise
    // the 1.1 of "eat" would carry over.
    manager->PlaySound("click1");
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    ASSERT_EQ(manager->history().size(), 2u);
    EXPECT_EQ(manager->history()[0].name, "eat");
    EXPECT_FLOAT_EQ(manager->history()[0].volume, 0.3f);
    EXPECT_EQ(manager->history()[1].name, "click1");

    // Names with spaces and folders reach their clips.
    manager->PlaySound("Playful Keys - Notification 01");
    manager->PlaySound("fishsounds/goldfish");
    EXPECT_EQ(manager->CountPlayed("Playful Keys - Notification 01"), 1);
    EXPECT_EQ(manager->CountPlayed("fishsounds/goldfish"), 1);

    // A second manager gives way to the first and survives nothing.
    engine::Ref<UISoundManager> dup = engine::GameObject::Create("Dup")->AddComponent<UISoundManager>();
    // The frame lets the duplicate's removal take effect. It is held in a Ref because a raw
    // pointer could not be tested once the object is gone.
    harness.StepFrames(1);
    EXPECT_EQ(UISoundManager::Instance(), manager);
    EXPECT_FALSE(dup);
}

TEST(JukeBoxTest, SameTrackKeepsPlayingAndUnknownTrackKeepsTheCurrentOne) {
    engine::TestHarness harness(RealAssets());
    auto* jukebox = engine::GameObject::Create("JukeBox")->AddComponent<JukeBox>();
    engine::AudioSource* source = jukebox->audioSource.Get();
    ASSERT_NE(source, nullptr);

    jukebox->PlayMusic("Iced Village");
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_TRUE(source->isPlaying());
    // Half a second of play should put the position near 0.5; the limit of 0.3 leaves slack while
    // still proving that the track advances.
    harness.StepSeconds(0.5f);
    float played = source->time();
    EXPECT_GT(played, 0.3f);

    jukebox->PlayMusic("Iced Village");
    EXPECT_GE(source->time(), played);  // not restarted

    auto current = source->clip();
    jukebox->PlayMusic("Not A Track");
    EXPECT_EQ(source->clip(), current);
    EXPECT_TRUE(source->isPlaying());

    jukebox->PlayMusic("The Past");
    EXPECT_NE(source->clip(), current);
    // A real change of track starts from the beginning, so the time falls from about 0.5 to under
    // 0.1.
    EXPECT_LT(source->time(), 0.1f);
}

TEST(JukeBoxTest, FadeIsLinearOverGameTimeAndStaysSilent) {
    engine::TestHarness harness(RealAssets());
    auto* jukebox = engine::GameObject::Create("JukeBox")->AddComponent<JukeBox>();
    engine::AudioSource* source = jukebox->audioSource.Get();
    source->SetVolume(0.8f);
    jukebox->PlayMusic("Iced Village");

    // The fade starts from the current 0.8, not from 1. After 3 of 6 seconds half is left, 0.4;
    // after 4.5 seconds a quarter, 0.2; at 6.5 seconds the fade is over and the volume must be
    // exactly 0.
    jukebox->FadeOutMusic(6.0f);
    harness.StepSeconds(3.0f);
    EXPECT_NEAR(source->volume(), 0.4f, 0.02f);
    harness.StepSeconds(1.5f);
    EXPECT_NEAR(source->volume(), 0.2f, 0.02f);
    harness.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    harness.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    // Fading lowers the volume but does not stop the source.
    EXPECT_TRUE(source->isPlaying());

    // No duration silences at once.
    source->SetVolume(0.5f);
    jukebox->FadeOutMusic(0);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
}

TEST(SecondarySFXTest, StartsAtTheStoredVolumeAndFollowsChangesWhileAlive) {
    engine::TestHarness harness(RealAssets());
    // Stored before the objects are made, since they are expected to hold 0.7 after their first
    // frame.
    engine::PlayerPrefs::SetFloat("SFXVolume", 0.7f);

    auto make = [](const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::AudioSource>();
        go->AddComponent<SecondarySFX>();
        return go;
    };
    engine::GameObject* a = make("A");
    engine::GameObject* b = make("B");
    harness.StepFrames(1);
    EXPECT_FLOAT_EQ(a->GetComponent<engine::AudioSource>()->volume(), 0.7f);
    EXPECT_FLOAT_EQ(b->GetComponent<engine::AudioSource>()->volume(), 0.7f);

    SecondarySFX::UpdateAllVolumes(0.4f);
    EXPECT_FLOAT_EQ(a->GetComponent<engine::AudioSource>()->volume(), 0.4f);
    EXPECT_FLOAT_EQ(b->GetComponent<engine::AudioSource>()->volume(), 0.4f);

    engine::Destroy(b);
    // The destruction has to be finished before the next broadcast, hence the step in between.
    harness.StepFrames(1);
    SecondarySFX::UpdateAllVolumes(0.2f);  // the destroyed one is no longer called
    EXPECT_FLOAT_EQ(a->GetComponent<engine::AudioSource>()->volume(), 0.2f);

    // Without a stored value the default is full volume.
    engine::PlayerPrefs::DeleteKey("SFXVolume");
    engine::GameObject* c = make("C");
    harness.StepFrames(1);
    EXPECT_FLOAT_EQ(c->GetComponent<engine::AudioSource>()->volume(), 1.0f);
}

}  // namespace
