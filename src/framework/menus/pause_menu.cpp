/*
 * Runs the pause screens as a small state machine: screen_ says which one is open, Layout turns it
 * into a flat list of rectangles, and OnGui draws that list and finds the clicked button. A click
 * travels from Click through the menu element's handler to Act, which changes the screen, saves,
 * loads or sets an option. screen_ changes only in Show and Close, which also freeze and restore
 * the game's time and state. Slot captions, thumbnails and volumes are copies, read when a screen
 * opens and again after a change, and Layout works from those.
 */
#include "framework/menus/pause_menu.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/render/texture.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/menus/menu.h"
#include "framework/menus/player_menus.h"
#include "framework/options/options.h"
#include "framework/options/volume_slider.h"
#include "framework/save/save_slots.h"
#include "framework/save/save_system.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

namespace {

// Both arrays share their index with volumes_ and with the slot numbers Layout gives the volume
// buttons, so the order must stay the same in all of them.
constexpr SoundType kVolumeTypes[3] = {SoundType::Music, SoundType::SFX, SoundType::Speech};
constexpr std::string_view kVolumeWords[3] = {"Music", "Sound", "Speech"};

// Rounds to the nearest whole number, so 0.296 becomes 30 and not 29.
int Percent(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100)); }

}  // namespace

PauseMenu& PauseMenu::Get(engine::World& world) {
  engine::SceneObject& holder = PersistentServices::Get(world).sceneObject();
  if (PauseMenu* menu = holder.Find<PauseMenu>()) return *menu;
  return holder.Add<PauseMenu>();
}

PauseMenu* PauseMenu::Find(engine::World& world) {
  PersistentServices* services = PersistentServices::Find(world);
  return services ? services->sceneObject().Find<PauseMenu>() : nullptr;
}

// Searches on each call and keeps no pointer, so a changed menu list is followed. The reference
// survives later additions, because the list holds its menus by unique_ptr.
Menu& PauseMenu::TheMenu() {
  PlayerMenus& menus = PersistentServices::Get(world()).playerMenus();
  for (const auto& menu : menus.menus)
    if (menu->title == kMenuTitle) return *menu;
  return menus.AddMenu(std::string(kMenuTitle));
}

// Finds or makes the element of a word and gives it a handler that leads to Act. A handler that is
// already set stays, and a click then runs that one instead.
MenuElement& PauseMenu::Word(std::string_view word) {
  Menu& menu = TheMenu();
  MenuElement* element = menu.GetElementWithName(word);
  if (!element) {
    element = &menu.AddElement(std::string(word));
    element->SetLabel(0, 0, std::string(word));
  }
  // The handler keeps a Handle and its own copy of the word, since the element can outlive this
  // component and the caller's view can end before the click comes.
  if (!element->onClick)
    element->onClick = [self = engine::Handle<PauseMenu>(*this), word = std::string(word)](int slot, ClickKind) {
      if (self) self->Act(word, slot);
    };
  return *element;
}

// Goes through Word, so asking for a text also creates its element when the menu has none, even
// for plain titles such as "Paused".
std::string PauseMenu::Text(std::string_view word) {
  const int language = PersistentServices::Get(world()).options().GetLanguage();
  const std::string& label = Word(word).GetLabel(0, language);
  return label.empty() ? std::string(word) : label;
}

std::vector<std::string> PauseMenu::Languages() {
  int count = 1;
  for (const auto& menu : PersistentServices::Get(world()).playerMenus().menus)
    for (const auto& element : menu->elements) count = std::max(count, element->languageCount());
  MenuElement& names = Word("LanguageName");
  std::vector<std::string> out;
  for (int language = 0; language < count; ++language) {
    // GetLabel falls back to the original's text; a language without a name of its own gets one.
    const std::string& name = names.GetLabel(0, language);
    // With "English" and "Deutsch" as labels and a count of 3, language 2 reads back "English" and
    // so becomes "Language 3". The test against "LanguageName" catches an element made by Word,
    // whose label is only its own key.
    const bool own = language == 0 || name != names.GetLabel(0, 0);
    out.push_back(own && name != "LanguageName" ? name
                  : language == 0              ? std::string("English")
                                               : fmt::format("Language {}", language + 1));
  }
  return out;
}

// Must run once per opening: a second call would store time scale 0 and Paused as the values to go
// back to. Show therefore calls it only while the menu is closed.
void PauseMenu::Freeze() {
  engine::World& w = world();
  timeScale_ = w.time().timeScale();
  w.time().timeScale(0);
  StateHandler& state = PersistentServices::Get(w).stateHandler();
  state_ = state.gameState();
  state.gameState(GameState::Paused);
}

void PauseMenu::Thaw() {
  engine::World& w = world();
  w.time().timeScale(timeScale_);
  PersistentServices::Get(w).stateHandler().gameState(state_);
}

void PauseMenu::Show(Screen screen) {
  if (screen == Screen::Closed) {
    Close();
    return;
  }
  // Has to come before screen_ is set, because open() reads screen_.
  if (!open()) Freeze();
  // What the last save or load came to belongs to the screen it was made on.
  if (screen != screen_) status_.clear();
  screen_ = screen;
  if (screen == Screen::Save || screen == Screen::Load) ReadSlots();
  if (screen == Screen::Options) ReadVolumes();
  // A screen that opens picks its first button, so a pad's A or Enter acts on it at once.
  if (engine::HeadlessGui* gui = world().gui().headless()) gui->Focus(0);
}

void PauseMenu::Close() {
  // Without this return, a Close on a closed menu would put back a time scale and state from an
  // earlier opening.
  if (!open()) return;
  screen_ = Screen::Closed;
  Thaw();
  if (engine::HeadlessGui* gui = world().gui().headless()) gui->Focus(-1);
}

// The screens are two levels deep, so a step back from any inner screen is the first screen, and
// no history is kept.
void PauseMenu::Pause() {
  if (screen_ == Screen::Pause)
    Close();
  else
    Show(Screen::Pause);
}

bool PauseMenu::Back() {
  // Tested first because Pause would open a closed menu.
  if (!open()) return false;
  Pause();
  return true;
}

void PauseMenu::ReadSlots() {
  SaveSlots& saves = SaveSlots::Get(world());
  for (int i = 0; i < kSlotCount; ++i) {
    const int number = i + 1;
    Slot& slot = slots_[static_cast<std::size_t>(i)];
    // Clears the old entry whole, so a slot read again cannot keep an earlier thumbnail.
    slot = Slot{};
    slot.used = saves.Used(number);
    if (!slot.used) {
      slot.caption = fmt::format("{} {}: {}", Text("Slot"), number, Text("Empty"));
      continue;
    }
    std::optional<SlotInfo> info = saves.Info(number);
    // A used slot without readable details keeps its used mark and is still offered for loading,
    // with just its number as caption.
    if (!info) {
      slot.caption = fmt::format("{} {}", Text("Slot"), number);
      continue;
    }
    slot.caption = fmt::format("{} {}: {}, {}", Text("Slot"), number, info->scene, PlayTimeText(info->playSeconds));
    if (info->thumbnail.valid()) {
      // The slot owns the texture and Layout hands out plain pointers to it, so a list laid out
      // before ReadSlots must not be drawn after it.
      slot.thumbnail = std::make_shared<engine::Texture2D>();
      slot.thumbnail->width = info->thumbnail.width;
      slot.thumbnail->height = info->thumbnail.height;
      slot.thumbnail->pixels = std::move(info->thumbnail.pixels);
    }
  }
}

void PauseMenu::ReadVolumes() {
  const Options& options = PersistentServices::Get(world()).options();
  for (std::size_t i = 0; i < 3; ++i) volumes_[i] = VolumeSlider(kVolumeTypes[i]).Shown(options);
}

void PauseMenu::MoveVolume(int which, int steps) {
  Options& options = PersistentServices::Get(world()).options();
  const auto i = static_cast<std::size_t>(which);
  // By whole tenths from what the slider shows, so repeated steps land on 0.7, not 0.70000005.
  const float tenths = std::round(volumes_[i] / kVolumeStep) + static_cast<float>(steps);
  // A value between steps is snapped first: 0.72 and one step down give round(7.2) - 1 = 6, so
  // 0.6. A step up from 1.0 gives 11 tenths, which the clamp brings back to 1.
  const float value = std::clamp(tenths * kVolumeStep, 0.0f, 1.0f);
  VolumeSlider(kVolumeTypes[i]).Move(options, value);
  // What the sliders show is what the host now holds: speech and sound move together.
  ReadVolumes();
}

void PauseMenu::PickLanguage() {
  Options& options = PersistentServices::Get(world()).options();
  const int count = static_cast<int>(Languages().size());
  // Without loaded options the language reads as 0, and fresh data starts at 0 too, so the first
  // pick moves on from the original language.
  if (!options.optionsData) options.optionsData.emplace();
  // Wraps round: with three languages, 2 goes to (2 + 1) % 3 = 0.
  options.optionsData->language = (options.optionsData->language + 1) % std::max(count, 1);
  // The slots' captions are in the old language until read again.
  ReadSlots();
}

// Carries out a word's command; words without a branch do nothing. "Slot" saves or loads depending
// on screen_, and its slot counts from 0 while save slots count from 1.
void PauseMenu::Act(std::string_view word, int slot) {
  engine::World& w = world();
  if (word == "Resume") {
    Close();
  } else if (word == "Save") {
    Show(Screen::Save);
  } else if (word == "Load") {
    Show(Screen::Load);
  } else if (word == "Options") {
    Show(Screen::Options);
  } else if (word == "Quit") {
    Show(Screen::Quit);
  } else if (word == "Back" || word == "No") {
    Show(Screen::Pause);
  } else if (word == "Yes") {
    // Nothing ends here: the flag is set, and the menu closes as for "Resume", with time and state
    // put back.
    quitChosen_ = true;
    Close();
  } else if (word == "Slot" && screen_ == Screen::Save) {
    const int number = slot + 1;
    SaveSlots& saves = SaveSlots::Get(w);
    // The menu stays open during a save, so time still stands and the state is still Paused,
    // unlike during a load.
    if (saves.Save(number)) {
      status_ = fmt::format("{} {}", Text("Saved in slot"), number);
      DebugLog::Info(w, fmt::format("The pause menu saved the game in slot {}", number));
      ReadSlots();
    } else {
      status_ = fmt::format("{} {}: {}", Text("Not saved in slot"), number,
                            PersistentServices::Get(w).saveSystem().lastProblem());
    }
  } else if (word == "Slot" && screen_ == Screen::Load) {
    const int number = slot + 1;
    // The game runs again as it loads: a load stops every action list and brings its scenes.
    Close();
    if (SaveSlots::Get(w).LoadPicked(number)) {
      DebugLog::Info(w, fmt::format("The pause menu loaded the game from slot {}", number));
    } else {
      // Coming from Closed, this counts as a change of screen and clears status_, so the message
      // has to be set after it.
      Show(Screen::Load);
      status_ = fmt::format("{} {}", Text("Could not load slot"), number);
    }
  } else if (word == "Volume") {
    // Slot 2n lowers volume n, 2n + 1 raises it.
    MoveVolume(slot / 2, slot % 2 ? 1 : -1);
  } else if (word == "LanguageName") {
    PickLanguage();
  } else if (word == "Fullscreen") {
    Options& options = PersistentServices::Get(w).options();
    options.fullscreen = !options.fullscreen;
  }
}

// Works in two passes: the open screen first becomes a list of rows, then the rows get their
// rectangles. The panel is centred, so its top is known only once all the row heights are added
// up.
std::vector<PauseMenu::Item> PauseMenu::Layout() {
  engine::World& w = world();
  const auto screenW = static_cast<float>(w.screen().width);
  const auto screenH = static_cast<float>(w.screen().height);

  // What this screen shows, top to bottom: a row is a button (a word at a slot), or text.
  struct Row {
    std::string caption;
    std::string word;  // empty: text only
    int slot = 0;
    const engine::Texture2D* picture = nullptr;
    float fill = -1;
    // Buttons beside each other in one row: the volumes' "-" and "+".
    std::string secondCaption;
    int secondSlot = 0;
    bool savedGame = false;  // a save slot's row, with its thumbnail at the left
  };
  std::vector<Row> rows;
  std::string title;
  switch (screen_) {
    case Screen::Closed: return {};
    case Screen::Pause:
      title = Text("Paused");
      for (std::string_view word : {"Resume", "Save", "Load", "Options", "Quit"})
        rows.push_back(Row{Text(word), std::string(word)});
      break;
    case Screen::Save:
    case Screen::Load: {
      title = Text(screen_ == Screen::Save ? "Save the game" : "Load a game");
      for (int i = 0; i < kSlotCount; ++i) {
        const Slot& slot = slots_[static_cast<std::size_t>(i)];
        // An empty slot cannot be loaded: it is shown, not offered.
        const bool offered = screen_ == Screen::Save || slot.used;
        // An empty word makes the row a label in the second pass, so it can't be clicked. The
        // picture is null when the slot has no thumbnail.
        Row row{slot.caption, offered ? "Slot" : "", i, slot.thumbnail.get()};
        row.savedGame = true;
        rows.push_back(std::move(row));
      }
      rows.push_back(Row{Text("Back"), "Back"});
      break;
    }
    case Screen::Options: {
      title = Text("Options");
      for (int i = 0; i < 3; ++i) {
        // For the sound, i = 1, "-" gets slot 2 and "+" slot 3; Act divides both by 2 to get
        // volume 1 and takes the direction from the remainder.
        Row row{fmt::format("{} -", Text(kVolumeWords[i])), "Volume", 2 * i};
        row.fill = volumes_[static_cast<std::size_t>(i)];
        row.secondCaption = fmt::format("{} +", Text(kVolumeWords[i]));
        row.secondSlot = 2 * i + 1;
        rows.push_back(std::move(row));
      }
      const std::vector<std::string> languages = Languages();
      // The stored number can lie beyond the content's languages; the clamp keeps the index valid,
      // as Languages returns at least one name.
      const int language = std::clamp(PersistentServices::Get(w).options().GetLanguage(), 0,
                                      static_cast<int>(languages.size()) - 1);
      rows.push_back(Row{fmt::format("{}: {}", Text("Language"), languages[static_cast<std::size_t>(language)]),
                         "LanguageName"});
      rows.push_back(Row{fmt::format("{}: {}", Text("Fullscreen"),
                                     Text(PersistentServices::Get(w).options().fullscreen ? "On" : "Off")),
                         "Fullscreen"});
      rows.push_back(Row{Text("Back"), "Back"});
      break;
    }
    case Screen::Quit:
      title = Text("Quit the game?");
      rows.push_back(Row{Text("Yes"), "Yes"});
      rows.push_back(Row{Text("No"), "No"});
      break;
  }

  std::vector<Item> items;
  const bool slotsShown = screen_ == Screen::Save || screen_ == Screen::Load;
  const float rowH = slotsShown ? std::max(kRowHeight, kThumbnailHeight) : kRowHeight;
  const float statusH = status_.empty() ? 0 : kRowHeight + kGap;
  float rowsH = 0;
  for (const Row& row : rows) rowsH += (row.savedGame ? rowH : kRowHeight) + kGap;
  // The first screen has five rows of 40 + 8, so 240, and a height of 8 + 40 + 8 + 240 + 0 + 8 =
  // 304.
  const float height = kGap + kRowHeight + kGap + rowsH + statusH + kGap;
  const float left = (screenW - kPanelWidth) / 2;
  // A panel taller than the screen starts at 0, which keeps its title in view.
  const float top = std::max(0.0f, (screenH - height) / 2);
  // The whole screen is the menu's while it is open; the panel is drawn over it.
  items.push_back(Item{Item::Kind::Panel, engine::Rect{0, 0, screenW, screenH}});
  items.push_back(Item{Item::Kind::Panel, engine::Rect{left, top, kPanelWidth, height}});
  const float inner = kPanelWidth - 4 * kGap;
  const float x = left + 2 * kGap;
  float y = top + kGap;
  items.push_back(Item{Item::Kind::Label, engine::Rect{x, y, inner, kRowHeight}, title});
  y += kRowHeight + kGap;
  for (const Row& row : rows) {
    float bx = x, bw = inner;
    if (row.savedGame) {
      const engine::Rect picture{x, y + (rowH - kThumbnailHeight) / 2, kThumbnailWidth, kThumbnailHeight};
      // Without a thumbnail an empty panel takes the same place, so the captions of all slots line
      // up. They start 96 + 8 = 104 pixels further right and are narrower by as much.
      Item frame{row.picture ? Item::Kind::Image : Item::Kind::Panel, picture};
      frame.picture = row.picture;
      items.push_back(std::move(frame));
      bx += kThumbnailWidth + kGap;
      bw -= kThumbnailWidth + kGap;
    }
    const float h = row.savedGame ? rowH : kRowHeight;
    // Centres the button in a taller row: 40 in 54 leaves 7 pixels above it.
    const engine::Rect rect{bx, y + (h - kRowHeight) / 2, bw, kRowHeight};
    if (!row.secondCaption.empty()) {
      // "-" at the left, the bar between, "+" at the right.
      const float button = 120;
      items.push_back(Item{Item::Kind::Button, engine::Rect{rect.x, rect.y, button, rect.height}, row.caption,
                           row.word, row.slot});
      Item bar{Item::Kind::Label,
               engine::Rect{rect.x + button + kGap, rect.y, rect.width - 2 * (button + kGap), rect.height},
               fmt::format("{}%", Percent(row.fill))};
      bar.fill = row.fill;
      items.push_back(std::move(bar));
      items.push_back(Item{Item::Kind::Button, engine::Rect{rect.x + rect.width - button, rect.y, button, rect.height},
                           row.secondCaption, row.word, row.secondSlot});
    } else {
      items.push_back(Item{row.word.empty() ? Item::Kind::Label : Item::Kind::Button, rect, row.caption, row.word,
                           row.slot});
    }
    y += h + kGap;
  }
  // y is now just below the last row, in the space that statusH added to the panel's height.
  if (!status_.empty()) items.push_back(Item{Item::Kind::Label, engine::Rect{x, y, inner, kRowHeight}, status_});
  return items;
}

void PauseMenu::Click(const Item& item) {
  PlayerMenus& menus = PersistentServices::Get(world()).playerMenus();
  MenuElement& element = Word(item.word);
  // Through the menu's element, as every click on a menu goes.
  if (element.isClickable) menus.SimulateClick(kMenuTitle, element, item.slot);
}

void PauseMenu::OnGui() {
  if (!open()) return;
  engine::Gui& gui = world().gui();
  std::vector<Item> items = Layout();
  // A click acts before the pass draws, so the pass draws what the click led to: the next
  // pick or click of the keyboard or a pad finds the buttons the player sees.
  float cx = 0, cy = 0;
  if (engine::HeadlessGui* headless = gui.headless(); headless && headless->TakeClick(cx, cy)) {
    const Item* hit = nullptr;
    // There is no break, so the last match wins: where buttons overlap, that is the one drawn on
    // top.
    for (const Item& item : items)
      if (item.kind == Item::Kind::Button && item.rect.Contains(cx, cy)) hit = &item;
    if (hit) {
      Click(*hit);
      if (!open()) return;
      // The old list shows the screen before the click and may point at thumbnails that ReadSlots
      // has since replaced.
      items = Layout();
    }
  }
  // The click is only remembered during the loop: acting at once could replace textures that the
  // items still to be drawn point at.
  const Item* clicked = nullptr;
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::Kind::Panel: gui.Panel(item.rect); break;
      case Item::Kind::Label: gui.Label(item.rect, item.text, item.fill); break;
      // Layout uses the Image kind only for a row with a picture, so the pointer is not null here.
      case Item::Kind::Image: gui.Image(item.rect, *item.picture); break;
      case Item::Kind::Button:
        // gui.Button stands first in the condition so that the buttons after a clicked one are
        // still drawn; the first click reported is kept.
        if (gui.Button(item.rect, item.text) && !clicked) clicked = &item;
        break;
    }
  }
  // A GUI that is not the headless one's kind reports its click as it draws.
  if (clicked) Click(*clicked);
}

}  // namespace tide::framework
