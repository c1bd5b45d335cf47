// The pause menu as a player meets it: the game stands still under it, the scene behind takes no
// pointer, each screen backs out a step, saves list their scene, time and view, a load picked is
// reported to the host before it starts, the volume buttons write the host's volumes and show
// what the host holds, the language cycles through the content's with the labels following it,
// and quitting asks first.

#include "framework/menus/pause_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/scene_registry.h"
#include "engine/input/pointer_input.h"
#include "engine/input/screen_pointer.h"
#include "engine/number_text.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "framework/menus/menu.h"
#include "framework/menus/player_menus.h"
#include "framework/options/options.h"
#include "framework/save/save_slots.h"
#include "framework/save/save_system.h"
#include "framework/services/host_services.h"
#include "framework_fixture.h"

namespace tide::framework {
namespace {

using testing::FrameworkTest;
using Screen = PauseMenu::Screen;

struct Host : HostServices {
  float music = 0.4f, fx = 0.7f;
  std::vector<std::string> calls;
  SaveSystem* saves = nullptr;
  std::size_t loadsAskedWhenReported = 99;
  float MusicVolume() override { return music; }
  void MusicVolume(float v) override {
    music = v;
    calls.push_back("music=" + engine::NumberText(v));
  }
  float SoundFxVolume() override { return fx; }
  void SoundFxVolume(float v) override {
    fx = v;
    calls.push_back("fx=" + engine::NumberText(v));
  }
  void InstallVolumeHandler(std::function<void(float)>) override {}
  void ReportLoad() override {
    calls.push_back("load");
    if (saves) loadsAskedWhenReported = saves->requestedLoads.size();
  }
};

struct PauseMenuTest : FrameworkTest {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tide_pause_menu_" + std::to_string(::getpid()));
  std::shared_ptr<Host> host = std::make_shared<Host>();

  PauseMenuTest() {
    world.screen().width = 1280;
    world.screen().height = 720;
    world.sceneRegistry().Register("Harbour", 1, [](engine::Scene& s) { s.CreateObject("Lamp"); });
    world.OpenScene("Harbour");
    services().hostServices(host);
    host->saves = &services().saveSystem();
    Step();
  }
  ~PauseMenuTest() override { std::filesystem::remove_all(folder); }

  PauseMenu& menu() { return PauseMenu::Get(world); }
  engine::HeadlessGui& gui() { return *world.gui().headless(); }
  // A click on the button of this caption, as the pointer or a pick makes it: it acts in the
  // next pass.
  void Click(const std::string& caption) {
    ASSERT_TRUE(gui().Click(caption)) << caption << " is not shown; shown: " << Shown();
    Step();
  }
  std::string Shown() {
    std::string out;
    for (const auto& d : gui().drawn()) out += "[" + d.caption + "] ";
    return out;
  }
  const engine::HeadlessGui::Text* Label(const std::string& text) { return gui().FindLabel(text); }
};

TEST_F(PauseMenuTest, TheGameStandsStillUnderItAndEachWayBackGoesOneStep) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;  // "pause", "back", or a caption to click
    Screen after;
  };
  const Case cases[] = {
      {"Escape opens it", {"pause"}, Screen::Pause},
      {"Escape again resumes", {"pause", "pause"}, Screen::Closed},
      {"Resume resumes", {"pause", "Resume"}, Screen::Closed},
      {"B from the first screen resumes", {"pause", "back"}, Screen::Closed},
      {"Save, then B, is the first screen", {"pause", "Save", "back"}, Screen::Pause},
      {"Options, then Escape, is the first screen", {"pause", "Options", "pause"}, Screen::Pause},
      {"Load, then Back", {"pause", "Load", "Back"}, Screen::Pause},
      {"Quit, then No", {"pause", "Quit", "No"}, Screen::Pause},
      {"B while playing does nothing", {"back"}, Screen::Closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services().stateHandler().gameState(GameState::Cutscene);
    world.time().timeScale(0.5f);
    for (const std::string& step : c.steps) {
      if (step == "pause")
        menu().Pause();
      else if (step == "back")
        menu().Back();
      else
        Click(step);
      Step();
      if (menu().open()) {
        EXPECT_EQ(world.time().timeScale(), 0.0f);
        EXPECT_EQ(services().stateHandler().gameState(), GameState::Paused);
      }
    }
    EXPECT_EQ(menu().screen(), c.after);
    EXPECT_FALSE(menu().quitChosen());
    menu().Show(Screen::Closed);
    // What the game was doing comes back as the menu closes.
    EXPECT_EQ(world.time().timeScale(), 0.5f);
    EXPECT_EQ(services().stateHandler().gameState(), GameState::Cutscene);
  }
  // Game time does not pass while the menu is open.
  world.time().timeScale(1);
  menu().Pause();
  const double before = world.time().time();
  Step(10);
  EXPECT_EQ(world.time().time(), before);
}

TEST_F(PauseMenuTest, ItsPanelKeepsThePointerFromTheSceneAndAPickStartsOnItsFirstButton) {
  engine::ScreenPointer pointer;
  engine::DrawList list;
  menu().Pause();
  Step();
  EXPECT_EQ(Shown(), "[Resume] [Save] [Load] [Options] [Quit] ");
  ASSERT_NE(gui().focusedButton(), nullptr);
  EXPECT_EQ(gui().focusedButton()->caption, "Resume");
  // Off the buttons, in a corner: the menu's, not the game's.
  pointer.Apply(world, list, engine::PointerAction::Press, {5, 5});
  EXPECT_FALSE(world.pointer().mouseHeld());
  pointer.Apply(world, list, engine::PointerAction::Release, {5, 5});
  Step();
  EXPECT_EQ(menu().screen(), Screen::Pause);
  // The same press with the menu closed is the game's.
  menu().Pause();
  Step();
  pointer.Apply(world, list, engine::PointerAction::Press, {5, 5});
  EXPECT_TRUE(world.pointer().mouseHeld());
  pointer.Apply(world, list, engine::PointerAction::Release, {5, 5});
  // A screen that opens on a click picks its own first button in the same pass.
  menu().Pause();
  Step();
  gui().MoveFocus(1);
  gui().MoveFocus(1);
  ASSERT_TRUE(gui().ClickFocused());  // Load
  Step();
  EXPECT_EQ(menu().screen(), Screen::Load);
  ASSERT_NE(gui().focusedButton(), nullptr);
  EXPECT_EQ(gui().focusedButton()->caption, "Back");  // every slot is empty: only Back is offered
}

TEST_F(PauseMenuTest, SavedSlotsShowTheirSceneTimeAndViewAndEmptyOnesCannotBeLoaded) {
  services().saveSystem().saveFolder = folder;
  Step(60, 1.0f);  // a minute of play, and a little
  menu().Pause();
  Step(100, 1.0f);  // paused time does not count
  Step();
  Click("Save");
  Click("Slot 2: Empty");
  EXPECT_EQ(menu().screen(), Screen::Save);
  EXPECT_NE(Label("Saved in slot 2"), nullptr) << Shown();
  EXPECT_NE(gui().FindButton("Slot 2: Harbour, 1:00"), nullptr) << Shown();
  ASSERT_TRUE(std::filesystem::is_regular_file(folder / "save_2.slot"));
  // While a system lock has saving locked, the slot is left as it was, and the player told.
  services().playerMenus().lockSave = true;
  Click("Slot 3: Empty");
  EXPECT_NE(Label("Not saved in slot 3: saving is locked"), nullptr) << Shown();
  EXPECT_FALSE(std::filesystem::exists(folder / "save_3.json"));
  services().playerMenus().lockSave = false;
  Click("Back");
  EXPECT_EQ(Label("Saved in slot 2"), nullptr) << "the news of a save stays with the save screen";
  Click("Load");
  // Four slots: one thumbnail for the saved one, the others empty and only shown.
  EXPECT_EQ(Shown(), "[Slot 2: Harbour, 1:00] [Back] ");
  EXPECT_NE(Label("Slot 1: Empty"), nullptr);
  EXPECT_NE(Label("Slot 4: Empty"), nullptr);
  ASSERT_EQ(gui().images().size(), 1u);
  EXPECT_EQ(gui().images()[0].width, SaveSlots::kThumbnailWidth);
  EXPECT_EQ(gui().images()[0].height, SaveSlots::kThumbnailHeight);
  ASSERT_NE(gui().FindButton("Slot 2: Harbour, 1:00"), nullptr);
  const engine::Rect button = gui().FindButton("Slot 2: Harbour, 1:00")->rect;
  EXPECT_LT(gui().images()[0].rect.x + gui().images()[0].rect.width, button.x);
  EXPECT_GE(gui().images()[0].rect.y, button.y - PauseMenu::kThumbnailHeight);
}

TEST_F(PauseMenuTest, ALoadPickedIsReportedToTheHostBeforeItStartsAndTheGameGoesOn) {
  services().saveSystem().saveFolder = folder;
  Step(30, 1.0f);
  ASSERT_TRUE(SaveSlots::Get(world).Save(3));
  Step(600, 1.0f);
  menu().Pause();
  Step();
  Click("Load");
  Click("Slot 3: Harbour, 0:30");
  EXPECT_EQ(host->calls, (std::vector<std::string>{"load"}));
  EXPECT_EQ(host->loadsAskedWhenReported, 0u);  // reported before the load was asked for
  EXPECT_EQ(services().saveSystem().requestedLoads, (std::vector<int>{3}));
  EXPECT_FALSE(menu().open());
  // The time played goes on from the slot's.
  EXPECT_NEAR(SaveSlots::Get(world).PlaySeconds(), 30, 1.01);

  // A slot that does not load keeps the game paused on the load screen, and says so.
  std::ofstream(folder / "save_4.json") << "{not a saved game";
  menu().Pause();
  Step();
  Click("Load");
  Click("Slot 4");
  EXPECT_EQ(menu().screen(), Screen::Load);
  EXPECT_NE(Label("Could not load slot 4"), nullptr) << Shown();
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  EXPECT_EQ(host->calls, (std::vector<std::string>{"load", "load"}));
}

TEST_F(PauseMenuTest, VolumeButtonsWriteTheHostAndShowWhatTheHostHolds) {
  struct Case {
    const char* what;
    std::vector<std::string> clicks;
    float music, fx;
    std::vector<std::string> bars;  // music, sound, speech
  };
  const Case cases[] = {
      {"music up a tenth", {"Music +"}, 0.5f, 0.7f, {"50%", "70%", "70%"}},
      {"sound down: speech follows", {"Sound -"}, 0.4f, 0.6f, {"40%", "60%", "60%"}},
      {"speech down is the sound's too", {"Speech -", "Speech -"}, 0.4f, 0.5f, {"40%", "50%", "50%"}},
      {"no higher than full", {"Music +", "Music +", "Music +", "Music +", "Music +", "Music +", "Music +"},
       1.0f, 0.7f, {"100%", "70%", "70%"}},
      {"no lower than silent", {"Sound -", "Sound -", "Sound -", "Sound -", "Sound -", "Sound -", "Sound -", "Sound -"},
       0.4f, 0.0f, {"40%", "0%", "0%"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->music = 0.4f;
    host->fx = 0.7f;
    menu().Show(Screen::Options);
    Step();
    for (const std::string& click : c.clicks) Click(click);
    EXPECT_FLOAT_EQ(host->music, c.music);
    EXPECT_FLOAT_EQ(host->fx, c.fx);
    // The bars, top to bottom, are the host's volumes, filled as far.
    std::vector<std::string> bars;
    std::vector<float> fills;
    for (const auto& label : gui().labels())
      if (label.fill >= 0) {
        bars.push_back(label.text);
        fills.push_back(label.fill);
      }
    EXPECT_EQ(bars, c.bars);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(fills[0], c.music);
    EXPECT_FLOAT_EQ(fills[1], c.fx);
    EXPECT_FLOAT_EQ(fills[2], c.fx);
    menu().Show(Screen::Closed);
  }
}

TEST_F(PauseMenuTest, TheLanguageCyclesThroughTheContentsAndTheLabelsFollowIt) {
  Menu& content = services().playerMenus().AddMenu(std::string(PauseMenu::kMenuTitle));
  auto label = [&](const char* element, std::vector<std::string> texts) {
    MenuElement& e = content.AddElement(element);
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) e.SetLabel(0, i, texts[static_cast<std::size_t>(i)]);
  };
  label("LanguageName", {"English", "Français", "Deutsch"});
  label("Language", {"Language", "Langue", "Sprache"});
  label("Resume", {"Resume", "Reprendre"});  // no German: the original's
  label("Back", {"Back", "Retour", "Zurück"});
  menu().Show(Screen::Options);
  Step();
  Click("Language: English");
  EXPECT_EQ(services().options().GetLanguage(), 1);
  Click("Langue: Français");
  EXPECT_EQ(services().options().GetLanguage(), 2);
  Click("Zurück");
  EXPECT_EQ(Shown(), "[Resume] [Save] [Load] [Options] [Quit] ");
  Click("Options");
  Click("Sprache: Deutsch");
  EXPECT_EQ(services().options().GetLanguage(), 0);  // round to the first
  Click("Back");
  services().options().optionsData->language = 1;
  Step();
  EXPECT_NE(gui().FindButton("Reprendre"), nullptr) << Shown();
}

TEST_F(PauseMenuTest, QuitAsksFirstAndFullscreenIsAnOption) {
  menu().Pause();
  Step();
  Click("Options");
  Click("Fullscreen: Off");
  EXPECT_TRUE(services().options().fullscreen);
  Click("Fullscreen: On");
  EXPECT_FALSE(services().options().fullscreen);
  Click("Back");
  Click("Quit");
  EXPECT_FALSE(menu().quitChosen());
  EXPECT_NE(Label("Quit the game?"), nullptr);
  Click("Yes");
  EXPECT_TRUE(menu().quitChosen());
  EXPECT_FALSE(menu().open());
}

}  // namespace
}  // namespace tide::framework
