#include "scenes/orvana_host_services.h"

#include <gtest/gtest.h>

#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "framework/menus/pause_menu.h"
#include "framework/options/options.h"
#include "framework/save/save_slot_list.h"
#include "publisher/orvana.h"
#include "publisher/orvana_settings.h"
#include "scene_fixture.h"

namespace tide {
namespace {

using namespace framework;
using testing::SystemTest;

// The framework's host is the publisher facade on the desktop back-end.
struct FacadeAsHost : SystemTest {
  std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>();
  FacadeAsHost() {
    auto settings = std::make_shared<OrvanaSettings>();
    mixer->Expose("GameMusicAttn", 7);
    mixer->Expose("GameSoundFxAttn", 7);
    settings->mixer = mixer;
    world.resources().Add("OrvanaSettings", settings);
    InstallOrvanaHostServices(world);
    services().options().optionsData = OptionsData{};
    Register("Harbour", 1);
    world.OpenScene("Harbour");
    world.Step(0.1f);  // the locator starts
  }
  float Param(const char* name) {
    float value = 0;
    EXPECT_TRUE(mixer->ReadParameter(name, value));
    return value;
  }
};

TEST_F(FacadeAsHost, TheStartingLocatorSilencesTheLogBeforeItTakesOverTheVolumeCallback) {
  EXPECT_FALSE(world.log().enabled());
  // The facade was first used by the handler's installation, with the log already off.
  EXPECT_TRUE(log->entries.empty());

  Orvana::GameSoundFxVolume(0.25f);  // the desktop back-end reports the change to the callback
  Orvana::GameMusicVolume(0.5f);
  const OptionsData& data = *services().options().optionsData;
  EXPECT_EQ(data.musicVolume, 0.5f);
  EXPECT_EQ(data.sfxVolume, 0.25f);
  EXPECT_EQ(data.speechVolume, 0.25f);
  EXPECT_EQ(Orvana::GameMusicVolume(), 0.5f);  // nothing written back
  EXPECT_EQ(Orvana::GameSoundFxVolume(), 0.25f);
  // The default handler is gone: the mixer is left alone.
  EXPECT_EQ(Param("GameMusicAttn"), 7.0f);
  EXPECT_EQ(Param("GameSoundFxAttn"), 7.0f);
}

TEST_F(FacadeAsHost, PickingALoadSlotSendsThePlayEventThenLoads) {
  world.log().enabled(true);
  SaveSlotList().PickSlot(world, 3);
  EXPECT_EQ(log->Messages(), std::vector<std::string>{"Orvana: LogEvent(play,0,0,0,,,)"});
  EXPECT_EQ(services().saveSystem().requestedLoads, std::vector<int>{3});
}

// The pause menu's volume bars through the facade: what the desktop back-end holds after each
// press is what the bars show, and speech is the sound effects' volume.
TEST_F(FacadeAsHost, ThePauseMenusVolumeBarsShowWhatTheBackEndHolds) {
  Orvana::GameMusicVolume(0.5f);
  Orvana::GameSoundFxVolume(0.3f);
  auto& menu = PauseMenu::Get(world);
  menu.Show(PauseMenu::Screen::Options);
  world.Step(0.1f);
  auto& gui = *world.gui().headless();
  for (const char* press : {"Music +", "Music +", "Speech -", "Sound +", "Sound +", "Sound +"}) {
    ASSERT_TRUE(gui.Click(press)) << press;
    world.Step(0.1f);
    std::vector<float> bars;
    for (const auto& label : gui.labels())
      if (label.fill >= 0) bars.push_back(label.fill);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars, (std::vector<float>{Orvana::GameMusicVolume(), Orvana::GameSoundFxVolume(),
                                        Orvana::GameSoundFxVolume()}))
        << "after " << press;
  }
  EXPECT_FLOAT_EQ(Orvana::GameMusicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(Orvana::GameSoundFxVolume(), 0.5f);
}

}  // namespace
}  // namespace tide
