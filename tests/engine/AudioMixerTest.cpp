/*
 * Drives the audio mixer by asking it for blocks of output and checking the samples, so most tests
 * need neither sound hardware nor real time. Clips of a constant value show the gain applied to a
 * voice, and ramps show which clip position is being read. Further tests issue commands while
 * another thread mixes, load WAV files and compare them with SDL's own conversion, and run the
 * device both silently and on SDL's dummy driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

// With the same value in every sample, whatever changes in the output comes from volume, fades or
// clipping.
std::shared_ptr<AudioClip> Constant(float value, int frames, int rate = kRate) {
    return AudioClip::FromSamples("dc", std::vector<float>(static_cast<size_t>(frames), value), 1, rate);
}
// Sample i holds i / frames: the output tells where in the clip the mixer is.
std::shared_ptr<AudioClip> Ramp(int frames, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    return AudioClip::FromSamples("ramp", s, 1, rate);
}
// The output is interleaved stereo, two floats a frame, so out[2 * i] is the left sample of frame
// i.
std::vector<float> MixFrames(AudioMixer& m, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    m.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, VoicesSumWithTheirVolumesAndTheMixIsClipped) {
    AudioMixer m(kRate);
    m.Play(Constant(0.5f, 1000), {.volume = 0.5f});
    VoiceId b = m.Play(Constant(0.25f, 1000));
    auto out = MixFrames(m, 10);
    // 0.5 at half volume plus 0.25 at full volume makes 0.5, the same on both sides although the
    // clips are mono.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    m.SetVolume(b, 8);  // 0.25 + 2.0 clips at 1, reached after a short ramp
    out = MixFrames(m, 300);
    EXPECT_LT(out[0], 0.6f);
    EXPECT_EQ(out[2 * 299], 1.0f);
    m.SetMasterVolume(0);
    out = MixFrames(m, 10);
    EXPECT_EQ(out[0], 0.0f);
    // Silence is not an end: with the master volume at 0 both voices still count and go on
    // playing.
    EXPECT_EQ(m.VoiceCount(), 2u);
}

TEST(AudioMixer, StopEndsTheVoiceAtOnceButItsSoundRampsDownWithoutAClick) {
    AudioMixer m(kRate);
    VoiceId v = m.Play(Constant(0.5f, kRate));
    VoiceId w = m.Play(Constant(0.25f, kRate));
    // Lets both voices sound at their full 0.75 before they are stopped, so there is a level to
    // ramp down from.
    MixFrames(m, 100);
    m.Stop(v);
    m.Fade(w, 0.25f, 0, true);  // a fade of no time stops too, just as softly
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_FALSE(m.IsPlaying(w));
    // The voices are gone for the caller at once, although the mixer still has their tails to play
    // out below.
    EXPECT_EQ(m.VoiceCount(), 0u);
    m.SetVolume(v, 1);  // commands to a stopped voice are ignored
    auto out = MixFrames(m, 480);
    EXPECT_GT(out[0], 0.7f);
    EXPECT_LT(out[2 * 120], 0.5f);
    // Each frame may be no louder than the one before, which rules out a jump back up on the way
    // to silence.
    for (size_t i = 2; i < out.size(); i += 2) ASSERT_LE(out[i], out[i - 2]) << i / 2;
    EXPECT_EQ(out[2 * 300], 0.0f);
}

TEST(AudioMixer, PitchResamplesAndCanChangeWhilePlaying) {
    struct Case {
        float pitch;
        int clipRate;
        int framesToEnd;  // output frames the 4800-frame clip lasts
    } cases[] = {{1, kRate, 4800}, {2, kRate, 2400}, {0.5f, kRate, 9600}, {1, kRate / 2, 9600}, {1.5f, kRate, 3200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioMixer m(kRate);
        VoiceId v = m.Play(Ramp(4800, c.clipRate), {.pitch = c.pitch});
        // Stops 4 frames short of the expected end, and the 8 frames mixed later run 4 past it, so
        // the end may be off by a few frames of rounding but no more.
        auto out = MixFrames(m, c.framesToEnd - 4);
        EXPECT_TRUE(m.IsPlaying(v));
        // Frame k of the output reads clip position k * pitch * clipRate / mixRate.
        const float step = c.pitch * static_cast<float>(c.clipRate) / kRate;
        EXPECT_NEAR(out[2 * 100], 100 * step / 4800, 1e-4f);
        MixFrames(m, 8);
        EXPECT_FALSE(m.IsPlaying(v));
    }
    // Raised mid-play: the rest goes faster.
    AudioMixer m(kRate);
    VoiceId v = m.Play(Ramp(4800));
    MixFrames(m, 1200);
    m.SetPitch(v, 2);
    auto out = MixFrames(m, 10);
    // 1200 frames at normal pitch, then 5 at double, which read 10 further samples.
    EXPECT_NEAR(out[2 * 5], (1200 + 10) / 4800.0f, 1e-4f);
    // After those 10 frames the clip stands at 1220; the remaining 3580 samples take 1790 frames
    // at double pitch, just under 1800.
    MixFrames(m, 1800);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(AudioMixer, LoopWrapsUntilStoppedAndOneShotEnds) {
    AudioMixer m(kRate);
    VoiceId loop = m.Play(Ramp(100), {.loop = true});
    VoiceId once = m.Play(Ramp(100));
    auto out = MixFrames(m, 250);
    EXPECT_TRUE(m.IsPlaying(loop));
    EXPECT_FALSE(m.IsPlaying(once));
    EXPECT_NEAR(out[2 * 240], 40 / 100.0f, 1e-5f);  // only the loop, 40 frames into its third pass
    // The loop is 50 frames into its pass when looping is turned off. The pass plays out, so 60
    // more frames are enough to end it.
    m.SetLoop(loop, false);
    MixFrames(m, 60);
    EXPECT_FALSE(m.IsPlaying(loop));
    EXPECT_EQ(m.VoiceCount(), 0u);
    // No clip means no voice, and the id returned is 0.
    EXPECT_EQ(m.Play(nullptr), 0u);
}

TEST(AudioMixer, FadesRampLinearlyAndCanStopTheVoice) {
    AudioMixer m(kRate);
    VoiceId in = m.Play(Constant(1, kRate * 4), {.volume = 0});
    m.Fade(in, 1, 1.0f);
    MixFrames(m, kRate / 2);
    EXPECT_NEAR(m.Volume(in), 0.5f, 1e-3f);
    // Runs half a second beyond the end of the fade: the volume must hold at its target and not
    // overshoot.
    MixFrames(m, kRate);
    EXPECT_EQ(m.Volume(in), 1.0f);
    m.Fade(in, 0, 0.5f, true);
    auto out = MixFrames(m, kRate / 4);
    EXPECT_NEAR(out[out.size() - 1], 0.5f, 1e-3f);
    // The 2 extra frames take the mix past the end of the fade, where the voice has to stop by
    // itself with half its clip unplayed.
    MixFrames(m, kRate / 4 + 2);
    EXPECT_FALSE(m.IsPlaying(in));
    // A set volume ends a fade.
    VoiceId v = m.Play(Constant(1, kRate * 4));
    m.Fade(v, 0, 1.0f);
    MixFrames(m, 100);
    m.SetVolume(v, 0.8f);
    MixFrames(m, kRate);
    // Had the fade gone on after SetVolume, a further second would have brought the volume to 0.
    EXPECT_EQ(m.Volume(v), 0.8f);
}

TEST(AudioMixer, CommandsFromTheMainThreadWhileTheAudioThreadMixes) {
    AudioMixer m(kRate);
    // A clip of 512 frames is over in a few blocks, so voices also end by themselves while the
    // loop below is still sending commands.
    auto clip = Constant(0.1f, 512);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> buf(2 * 256);
        while (!done) m.Mix(buf.data(), 256);
    });
    for (int i = 0; i < 2000; ++i) {
        VoiceId v = m.Play(clip, {.pitch = 1.5f});
        m.SetPitch(v, 0.8f);
        if (i % 3 == 0) m.Stop(v);
        (void)m.IsPlaying(v);
    }
    done = true;
    audio.join();
    // How many voices are left depends on the timing of the two threads, so only the upper bound
    // can be checked.
    EXPECT_LE(m.VoiceCount(), 2000u);
}

// Writes a 16-bit PCM file: a 44-byte header, then the samples. The RIFF size counts what follows
// its first 8 bytes, hence 36 plus the data. Integers go out in the host's byte order, which has
// to be little-endian for WAV.
void WriteWav16(const std::filesystem::path& file, const std::vector<int16_t>& samples, int channels, int rate) {
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClip, LoadsWavAsStereoFloatAndReportsMissingFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("aquarium-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // 2205 samples at 22050 Hz last 0.1 s, and 16384 of 32768 is 0.5, which the mono file must
    // give on both sides.
    WriteWav16(dir / "tone.wav", std::vector<int16_t>(2205, 16384), 1, 22050);
    auto clip = AudioClip::LoadWav((dir / "tone.wav").string(), "tone");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4f);
    EXPECT_NEAR(clip->data()[0], 0.5f, 1e-3f);
    EXPECT_NEAR(clip->data()[1], 0.5f, 1e-3f);

    // Every sample as SDL's own conversion makes it, mono and stereo, the extremes too.
    const std::vector<int16_t> samples = {-32768, -32767, -12345, -1, 0, 1, 255, 12345, 32766, 32767};
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        WriteWav16(dir / "mix.wav", samples, channels, 44100);
        auto loaded = AudioClip::LoadWav((dir / "mix.wav").string(), "mix");
        ASSERT_TRUE(loaded);
        SDL_AudioCVT cvt;
        ASSERT_EQ(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, uint8_t(channels), 44100, AUDIO_F32SYS, 2, 44100), 1);
        // SDL converts in place, so the buffer needs room for the largest stage, the input size
        // times len_mult, and not just for the input.
        std::vector<uint8_t> work(samples.size() * 2 * size_t(cvt.len_mult));
        std::memcpy(work.data(), samples.data(), samples.size() * 2);
        cvt.buf = work.data();
        cvt.len = int(samples.size() * 2);
        ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
        // The lengths must agree before the loop below, which reads both buffers by the clip's own
        // count.
        ASSERT_EQ(size_t(loaded->samples()) * 2 * sizeof(float), size_t(cvt.len_cvt));
        const auto* expected = reinterpret_cast<const float*>(work.data());
        // Compared exactly, without tolerance, so a different scale factor or rounding would show.
        for (int i = 0; i < loaded->samples() * 2; ++i) EXPECT_EQ(loaded->data()[i], expected[i]) << i;
    }

    std::ofstream(dir / "junk.wav") << "not a sound";
    LogCapture capture;
    Log::SetQuiet(true);
    EXPECT_FALSE(AudioClip::LoadWav((dir / "junk.wav").string(), "junk"));
    EXPECT_FALSE(AudioClip::LoadWav((dir / "none.wav").string(), "none"));
    Log::SetQuiet(false);
    // Both the unreadable and the absent file must log, one message each, besides returning no
    // clip.
    EXPECT_EQ(capture.Count("Cannot read audio clip"), 2u);
    std::filesystem::remove_all(dir);
}

TEST(AudioDevice, SilentDeviceStillPlaysSoundsOutInRealTime) {
    AudioMixer m(kRate);
    AudioDevice device;
    device.Open(m, true);
    EXPECT_TRUE(device.IsSilent());
    VoiceId v = m.Play(Constant(0.3f, kRate / 2));
    // The clip lasts 0.5 s. These 25 pumps leave it playing, and the 6 further down bring the
    // total to 31/60, or 0.517 s, just past its end.
    for (int i = 0; i < 25; ++i) device.Pump(1 / 60.0f);  // 0.417 s
    EXPECT_TRUE(m.IsPlaying(v));
    EXPECT_NEAR(m.Time(v), 25 / 60.0f, 1e-3f);
    for (int i = 0; i < 6; ++i) device.Pump(1 / 60.0f);
    EXPECT_FALSE(m.IsPlaying(v));
}

}  // namespace

namespace {

TEST(AudioDevice, SdlDeviceMixesOnItsOwnThread) {
    // SDL's dummy driver runs the callback thread without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer m(kRate);
    // Declared after the mixer and so destroyed before it, because the device's thread uses the
    // mixer as long as it is open.
    AudioDevice device;
    device.Open(m, false);
    // The variable is needed only while the device opens; removing it keeps the setting from
    // reaching later tests.
    unsetenv("SDL_AUDIODRIVER");
    if (device.IsSilent()) GTEST_SKIP() << "no SDL audio driver";
    VoiceId v = m.Play(Constant(0.2f, kRate * 10));
    // Waits for the other thread to make progress, but for no more than 200 sleeps of 5 ms, about
    // a second.
    for (int i = 0; i < 200 && m.Time(v) < 0.05f; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GT(m.Time(v), 0.0f);
    device.Pump(5);  // a real device is fed by SDL, not pumped
    // Had Pump advanced the mix, the voice would stand at 5 s or more; its clip lasts 10 s, so it
    // cannot have ended before the check.
    EXPECT_LT(m.Time(v), 5.0f);
    device.Close();
    EXPECT_FALSE(device.IsOpen());
}

}  // namespace
