#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/rect.h"
#include "framework/services/state_handler.h"

namespace tide::engine {
class Texture2D;
}

namespace tide::framework {

class Menu;
class MenuElement;
struct SlotInfo;

// What players of an adventure expect behind Escape or a pad's Start: the game paused under a
// menu to resume, save, load, set the options or quit.
//
// The menu's words are the elements of the player's menu "PauseMenu" (made when the game's content
// has none): each element's label in the player's language is its caption, so a game translates
// the menu as it translates its own, and an element the content leaves out keeps its English
// title. A click on a caption is a click on its element, as for every other menu.
//
// While the menu is open the game's time stands still and the game state is "paused"; the
// scene behind takes no pointer (the menu's panel keeps it). The save and load screens list
// kSlotCount slots, each with its scene, its time played and a thumbnail; a pick in the load
// list goes through the framework's save-slot list, which reports it to the host. The options
// set the music, sound and speech volumes through the framework's options (the host keeps
// them; speech follows the sound effects), the language among the content's languages, and
// fullscreen.
class PauseMenu : public engine::Component {
 public:
  enum class Screen { Closed, Pause, Save, Load, Options, Quit };
  static constexpr std::string_view kMenuTitle = "PauseMenu";
  static constexpr int kSlotCount = 4;  // slots 1 to 4
  // The volumes move by tenths.
  static constexpr float kVolumeStep = 0.1f;

  // On the framework's kept-across-loads object, made on first use.
  static PauseMenu& Get(engine::World& world);
  static PauseMenu* Find(engine::World& world);

  Screen screen() const { return screen_; }
  bool open() const { return screen_ != Screen::Closed; }
  // Escape, or a pad's Start: while playing it opens the menu; on the menu's first screen it
  // resumes; deeper it goes back a step.
  void Pause();
  // A pad's B: a step back, and from the first screen back to the game. False while playing
  // (nothing to back out of).
  bool Back();
  void Show(Screen screen);
  // The player chose to quit; whoever runs the frames ends the run.
  bool quitChosen() const { return quitChosen_; }
  // What the last save or load from the menu came to, for the player; empty when none.
  const std::string& status() const { return status_; }

  // A word of the menu in the player's language (its English title when the content has none).
  std::string Text(std::string_view word);
  // The content's languages by number: as many as its menus' labels have, each named by the
  // label of the element "LanguageName" of this menu in that language ("Language 2" without).
  std::vector<std::string> Languages();

  // Where the menu's panel and buttons are, in screen pixels.
  static constexpr float kPanelWidth = 560;
  static constexpr float kRowHeight = 40;
  static constexpr float kGap = 8;
  static constexpr float kThumbnailWidth = 96;
  static constexpr float kThumbnailHeight = 54;

 protected:
  void OnGui() override;

 private:
  // One thing the menu draws.
  struct Item {
    enum class Kind { Panel, Label, Image, Button };
    Kind kind = Kind::Panel;
    engine::Rect rect;
    std::string text;
    std::string word;  // a button's element
    int slot = 0;
    float fill = -1;
    const engine::Texture2D* picture = nullptr;
  };
  std::vector<Item> Layout();
  void Click(const Item& item);

  Menu& TheMenu();
  MenuElement& Word(std::string_view word);
  void Close();
  void Freeze();
  void Thaw();
  void Act(std::string_view word, int slot);
  void ReadSlots();
  void ReadVolumes();
  void MoveVolume(int which, int steps);
  void PickLanguage();

  Screen screen_ = Screen::Closed;
  bool quitChosen_ = false;
  std::string status_;
  // What the game was doing when the menu opened, put back as it closes.
  float timeScale_ = 1;
  GameState state_ = GameState::Normal;
  // The slots as they were read when their screen opened or after a save.
  struct Slot {
    bool used = false;
    std::string caption;
    std::shared_ptr<engine::Texture2D> thumbnail;
  };
  std::array<Slot, kSlotCount> slots_;
  // Music, sound, speech: as the host holds them, read back after each move.
  std::array<float, 3> volumes_{1, 1, 1};
};

}  // namespace tide::framework
