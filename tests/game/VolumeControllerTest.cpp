// The settings window's volume sliders on the real interface: stored volumes shown and applied
// when a slider starts, changes stored at once and passed to the effects' other sources.
#include <string>

#include "InterfaceTestSupport.h"
#include "game/Prefabs/Prefabs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerPrefs.h"
#include "game/Sound/JukeBox.h"
#include "game/Sound/SecondarySFX.h"
#include "game/Sound/VolumeController.h"
#include "game/UI/SettingsManager.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class VolumeControllerTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        Prefabs::BuildSettingsWindow(canvas);
        Step();
    }
    Slider* SliderOf(const char* name) {
        GameObject* go = uitestgame::FindChild(SettingsManager::Instance()->gameObject(), std::string("SettingsPanel/") + name);
        return go ? go->GetComponent<Slider>() : nullptr;
    }
    void Open() {
        SettingsManager::Instance()->OpenSettings();
        Step();
    }
    // A press at `t` of the slider's length, through the pointer routing.
    void PressAt(Slider* slider, float t) {
        Rect r = slider->GetComponent<RectTransform>()->worldRect();
        testsupport::TapAt(*harness, {r.x + r.width * t, r.y + r.height / 2});
    }
    AudioSource* Effects() { return UISoundManager::Instance()->audioSource.Get(); }
    AudioSource* Music() { return JukeBox::Instance()->audioSource.Get(); }
    AudioSource* Secondary(const char* name) {
        GameObject* go = GameObject::Create(name);
        auto* source = go->AddComponent<AudioSource>();
        go->AddComponent<SecondarySFX>();
        return source;
    }
};

TEST_F(VolumeControllerTest, AnEmptyStoreStartsMusicLowAndEffectsFullWithoutWritingIt) {
    Effects()->SetVolume(0.7f);
    Music()->SetVolume(0.7f);
    Open();
    ASSERT_TRUE(SliderOf("MusicSlider") && SliderOf("SoundSlider"));
    EXPECT_FLOAT_EQ(SliderOf("MusicSlider")->value(), 0.1f);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.1f);
    EXPECT_FLOAT_EQ(SliderOf("SoundSlider")->value(), 1.0f);
    EXPECT_FLOAT_EQ(Effects()->volume(), 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("MusicVolume"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SFXVolume"));
}

TEST_F(VolumeControllerTest, MovingASliderStoresItsVolumeAndReachesItsSources) {
    AudioSource* splash = Secondary("Splash");
    AudioSource* bubbles = Secondary("Bubbles");
    Step();
    Open();

    PressAt(SliderOf("SoundSlider"), 0.4f);
    EXPECT_NEAR(Effects()->volume(), 0.4f, 0.01f);
    EXPECT_NEAR(splash->volume(), 0.4f, 0.01f);
    EXPECT_NEAR(bubbles->volume(), 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.1f);

    PressAt(SliderOf("MusicSlider"), 0.75f);
    EXPECT_NEAR(Music()->volume(), 0.75f, 0.01f);
    EXPECT_NEAR(splash->volume(), 0.4f, 0.01f);  // music leaves the effects alone

    // Written through to the file at once.
    PlayerPrefs::Reload();
    EXPECT_NEAR(PlayerPrefs::GetFloat("SFXVolume"), 0.4f, 0.01f);
    EXPECT_NEAR(PlayerPrefs::GetFloat("MusicVolume"), 0.75f, 0.01f);

    // A source that goes stops listening; the rest still follow.
    Destroy(splash->gameObject());
    Step();
    PressAt(SliderOf("SoundSlider"), 0.9f);
    EXPECT_NEAR(bubbles->volume(), 0.9f, 0.01f);
}

TEST_F(VolumeControllerTest, StoredVolumesShowOnTheSlidersAndHoldFromStartUp) {
    PlayerPrefs::SetFloat("MusicVolume", 0.35f);
    PlayerPrefs::SetFloat("SFXVolume", 0.0f);
    // The sound players made anew pick the stored volumes up before any window opens.
    DestroyImmediate(UISoundManager::Instance()->gameObject());
    DestroyImmediate(JukeBox::Instance()->gameObject());
    InterfacePrefabs::BuildPersistentInterface();
    Step();
    EXPECT_FLOAT_EQ(Music()->volume(), 0.35f);
    EXPECT_FLOAT_EQ(Effects()->volume(), 0.0f);

    Music()->SetVolume(1);  // a fade or a scene changed it meanwhile
    Open();
    EXPECT_FLOAT_EQ(SliderOf("MusicSlider")->value(), 0.35f);
    EXPECT_FLOAT_EQ(Music()->volume(), 0.35f);
    EXPECT_FLOAT_EQ(SliderOf("SoundSlider")->value(), 0.0f);
}

TEST(VolumeKeyTest, KeysFollowTheVolumeType) {
    VolumeController c;
    c.volumeType = VolumeController::VolumeType::SFX;
    EXPECT_EQ(c.VolumeKey(), "SFXVolume");
    c.volumeType = VolumeController::VolumeType::Music;
    EXPECT_EQ(c.VolumeKey(), "MusicVolume");
}

}  // namespace
