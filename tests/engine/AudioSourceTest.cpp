/*
 * Runs AudioSource components inside a TestHarness engine, playing WAV files that the fixture
 * writes to a temporary asset root. Sound time follows the harness: each stepped frame is 0.05 s,
 * so frame counts decide how far a clip has played. Results are read from the source itself and
 * from the voice count of the shared Audio::Mixer().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"

using namespace engine;

namespace {

// Writes a 44-byte header and then 16-bit mono samples at 48000 Hz, each with the same value. The
// numbers go out in the host's byte order, which has to be little-endian for a RIFF file. 4800
// frames give 9600 data bytes, and the RIFF size is 36 + 9600 = 9636, as it leaves out the first 8
// bytes.
void WriteWav(const std::filesystem::path& file, int frames, int16_t value) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream f(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(48000);
    u32(96000);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    std::vector<int16_t> samples(static_cast<size_t>(frames), value);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Members are built in declaration order, so root_ must stay above h_: MakeAssets has to finish
// writing before the harness is given the directory.
class AudioSourceTest : public ::testing::Test {
protected:
    static std::filesystem::path MakeAssets() {
        // The process id keeps test processes running at the same time out of each other's files.
        auto root = std::filesystem::temp_directory_path() / ("aquarium-audio-" + std::to_string(::getpid()));
        WriteWav(root / "Sound/SFX/money.wav", 4800, 8192);  // 0.1 s
        WriteWav(root / "Sound/SFX/click1.wav", 480, 8192);
        WriteWav(root / "Sound/Music/Iced Village.wav", 48000, 8192);  // 1 s
        return root;
    }
    static TestHarness::Options Options(const std::filesystem::path& root) {
        TestHarness::Options o;
        // 20 frames make one second; the frame counts in the tests below depend on this value.
        o.frameTime = 0.05f;
        o.assetRoot = root;
        return o;
    }
    AudioSourceTest() : root_(MakeAssets()), h_(Options(root_)) {}
    ~AudioSourceTest() override {
        // The destructor body runs before the members are destroyed, so the harness still exists
        // while clips are dropped and files removed.
        AudioClip::UnloadUnused();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
    TestHarness h_;
};

TEST_F(AudioSourceTest, ClipsLoadByResourcePathAndMissingOnesAreNull) {
    auto money = AudioClip::Load("Sound/SFX/money");
    ASSERT_TRUE(money);
    EXPECT_EQ(money->name(), "money");
    EXPECT_NEAR(money->length(), 0.1f, 1e-4f);
    EXPECT_EQ(AudioClip::Load("Sound/SFX/money"), money);  // cached
    EXPECT_TRUE(AudioClip::Exists("Sound/Music/Iced Village"));
    // In turn: no such file, a directory, a path that climbs out of the root, an absolute path,
    // and a name that differs only in case.
    for (const char* bad : {"Sound/SFX/none", "Sound/SFX", "../Sound/SFX/money", "/etc/passwd", "Sound/sfx/money"})
        EXPECT_FALSE(AudioClip::Load(bad)) << bad;
    EXPECT_FALSE(AudioClip::Exists("fishsounds/goldfish"));
    // The result is in name order, not the order of writing: money.wav was written before
    // click1.wav.
    auto all = AudioClip::LoadAll("Sound/SFX");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "click1");
    EXPECT_EQ(all[1]->name(), "money");
}

TEST_F(AudioSourceTest, SourcePlaysInTheSilentDeviceAndEndsOnTime) {
    EXPECT_TRUE(Audio::Device().IsSilent());
    GameObject* go = GameObject::Create("Music");
    auto* music = go->AddComponent<AudioSource>();
    music->SetClip(AudioClip::Load("Sound/Music/Iced Village"));
    music->Play();
    h_.StepFrames(1);
    Audio::Update(0.05f);  // a stray extra pump in a frame changes nothing
    Audio::Open(true);     // nor does opening again
    h_.StepFrames(9);  // 0.5 s
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, 0.01f);
    // 1 + 9 + 11 frames make 1.05 s, just past the end of the 1 s clip.
    h_.StepFrames(11);
    EXPECT_FALSE(music->isPlaying());
    music->SetLoop(true);
    music->Play();
    // 30 frames are 1.5 s, longer than the clip, so only looping can keep it playing.
    h_.StepFrames(30);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, SharedEffectsSourceOverlapsOneShotsAndItsPitchAppliesToThem) {
    GameObject* go = GameObject::Create("UISound");
    auto* sfx = go->AddComponent<AudioSource>();
    auto money = AudioClip::Load("Sound/SFX/money");
    sfx->PlayOneShot(money);
    sfx->PlayOneShot(money, 0.3f);
    EXPECT_EQ(Audio::Mixer().VoiceCount(), 2u);
    // At double pitch both 0.1 s sounds end within 0.05 s of sound.
    sfx->SetPitch(2);
    // One 0.05 s frame at pitch 2 uses up 0.1 s of clip, the whole of both sounds.
    h_.StepFrames(1);
    EXPECT_EQ(Audio::Mixer().VoiceCount(), 0u);
    sfx->PlayOneShot(nullptr);  // a missing clip stays silent
    EXPECT_EQ(Audio::Mixer().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
    GameObject* go = GameObject::Create("Boat");
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(AudioClip::Load("Sound/Music/Iced Village"));
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(AudioClip::Load("Sound/SFX/money"));
    // Both the looping clip and the one-shot are sounding here, and deactivating the object must
    // end the two of them.
    go->SetActive(false);
    EXPECT_EQ(Audio::Mixer().VoiceCount(), 0u);
    src->Play();  // not active: ignored
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);  // plays on enable, as it has a clip
    EXPECT_TRUE(src->isPlaying());
    Destroy(go);
    // The count is read a frame after Destroy, so the test does not require the object to go at
    // once.
    h_.StepFrames(1);
    EXPECT_EQ(Audio::Mixer().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayAskedWhileASceneIsBuiltStartsWhenTheSourceWakes) {
    h_.engine().BeginBuild();
    GameObject* go = GameObject::Create("AmbientSound");
    auto* ambient = go->AddComponent<AudioSource>();
    ambient->SetPlayOnAwake(false);
    ambient->SetClip(AudioClip::Load("Sound/Music/Iced Village"));
    ambient->SetLoop(true);
    // The source is not awake until EndBuild, so this request has to be remembered. With play on
    // awake switched off, it is the only thing that can start the clip.
    ambient->Play();
    EXPECT_FALSE(ambient->isPlaying());
    h_.engine().EndBuild();
    EXPECT_TRUE(ambient->isPlaying());
    // Without a request, a source that does not play on awake stays quiet.
    GameObject* quiet = GameObject::Create("Quiet");
    auto* q = quiet->AddComponent<AudioSource>();
    q->SetPlayOnAwake(false);
    q->SetClip(ambient->clip());
    // Off and on again enables the source with a clip set, which started playback in the test
    // above; here the play-on-awake setting must prevent it.
    quiet->SetActive(false);
    quiet->SetActive(true);
    EXPECT_FALSE(q->isPlaying());
}

}  // namespace
