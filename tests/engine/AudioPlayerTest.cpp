/*
 * Drives AudioPlayer objects on an AudioMixer by hand, with no device behind it, so sound time
 * moves only when MixOne pulls frames. The clips hold one constant level, so a mixed sample equals
 * the sum of each sound's level times its volumes. Between mixes the tests read playing state,
 * position and voice counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioPlayer.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

std::shared_ptr<AudioClip> Constant(float value, int frames) {
    return AudioClip::FromSamples("dc", std::vector<float>(static_cast<size_t>(frames), value), 1, kRate);
}
// The mix is interleaved stereo, so size() - 2 picks the left sample of the last frame; frames
// must be at least 1.
float MixOne(AudioMixer& m, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    m.Mix(out.data(), frames);
    return out[out.size() - 2];
}

TEST(AudioPlayer, OneShotsOverlapAndFollowTheSourcePitchAndVolume) {
    AudioMixer m(kRate);
    AudioPlayer sfx(&m);
    sfx.SetVolume(0.5f);
    sfx.PlayOneShot(Constant(0.25f, 4800), 1);
    sfx.PlayOneShot(Constant(0.25f, 4800), 0.5f);
    EXPECT_EQ(sfx.OneShotsPlaying(), 2u);
    EXPECT_FALSE(sfx.isPlaying());
    EXPECT_FLOAT_EQ(MixOne(m, 1200), 0.25f * 0.5f + 0.25f * 0.25f);
    // Changing the source's pitch speeds up the one-shots already playing: 3600 frames left
    // at double rate take 1800.
    sfx.SetPitch(2);
    sfx.SetVolume(1);
    // 1790 frames at double pitch use 3580 of the 3600 left, so both still sound; 20 more pass the
    // end.
    EXPECT_FLOAT_EQ(MixOne(m, 1790), 0.25f + 0.125f);
    MixOne(m, 20);
    EXPECT_EQ(sfx.OneShotsPlaying(), 0u);
    sfx.PlayOneShot(nullptr);  // a missing clip is silent
    EXPECT_EQ(sfx.OneShotsPlaying(), 0u);
}

TEST(AudioPlayer, PlayRestartsTheClipStopEndsEverythingAndFadesOut) {
    AudioMixer m(kRate);
    AudioPlayer music(&m);
    music.SetClip(Constant(0.5f, kRate));
    music.SetLoop(true);
    music.Play();
    // 1.5 s into a looping 1 s clip leaves the position at 0.5 s.
    MixOne(m, kRate * 3 / 2);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 0.5f, 1e-3f);
    music.Play();
    EXPECT_NEAR(music.time(), 0.0f, 1e-6f);
    EXPECT_EQ(m.VoiceCount(), 1u);
    music.FadeTo(0, 1, true);
    // Halfway through the 1 s fade the volume is 0.5, and 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(MixOne(m, kRate / 2), 0.25f, 1e-3f);
    MixOne(m, kRate / 2 + 1);
    EXPECT_FALSE(music.isPlaying());
    music.SetVolume(1);
    music.Play();
    music.PlayOneShot(Constant(0.5f, kRate));
    music.Stop();
    EXPECT_EQ(m.VoiceCount(), 0u);
    {
        AudioPlayer gone(&m);
        gone.SetClip(Constant(0.5f, kRate));
        gone.Play();
    }
    EXPECT_EQ(m.VoiceCount(), 0u);  // a destroyed source stops its sounds
}

}  // namespace
