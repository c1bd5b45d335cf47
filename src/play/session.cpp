/*
 * Carries out the inputs of a run, whether typed, replayed, read from a real gamepad or made by
 * the gamepad's cursor. Each comes to Enter as a timeline event, which is recorded unless it is
 * derived, traced, and handed to the handler its first word names. The handlers resolve screen
 * positions and focus against one draw list, which Enter brings up to date before they run.
 * Between frames BeforeStep repeats a held pan and turns the pad's state into derived events,
 * which go back through Enter. A handler that cannot do what is asked traces the reason and lets
 * the run go on.
 */
#include "play/session.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/input/pointer_input.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/object_path.h"
#include "engine/world.h"
#include "framework/camera/view_camera.h"
#include "framework/input/clickable.h"
#include "framework/save/save_system.h"
#include "framework/menus/pause_menu.h"
#include "framework/menus/player_menus.h"
#include "framework/options/options.h"
#include "framework/save/save_slots.h"
#include "framework/services/persistent_services.h"
#include "play/content_watch.h"
#include "play/gamepad_names.h"
#include "play/object_description.h"
#include "play/speech_input.h"
#include "publisher/desktop/platform_editor.h"
#include "publisher/gamepad/orv_joypad_state.h"
#include "publisher/orvana.h"

namespace tide::play {

namespace {

using engine::SceneObject;
using tide::PlatformEditor;

float Number(const std::string& text) {
  float value = 0;
  tide::engine::ReadFloat(text.data(), text.data() + text.size(), value);
  return value;
}

// Reads the leading digits and ignores what follows: "12x" gives 12. Text with no number at its
// start, or one too large for an int, leaves the 0 set here.
int Integer(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The event as its timeline line without the frame: the words press, 652 and 360 give "press 652
// 360".
std::string Words(const TimelineEvent& event) {
  std::string out;
  for (const auto& word : event.words) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

}  // namespace

// The recorder may be null, and then nothing of the run is written down.
Session::Session(engine::World& world, const engine::Types& types, Trace& trace, HostDriver& host, Recorder* recorder)
    : world_(world), types_(types), trace_(trace), host_(host), recorder_(recorder) {
  trace_.StampWith(clock_);
  // What a press at a screen position can be on: what a click uses, and what takes the pointer.
  screen_.takesPointer = framework::TakesClicks;
}

// Defined here, where ContentWatch and VirtualGamepad are complete types, as deleting watch_ and
// pad_ needs.
Session::~Session() = default;

// Writes a copy stamped with the session's current frame, not the frame the event carries, so a
// replay plays it at the frame it took effect.
void Session::Record(const TimelineEvent& event) {
  if (!recorder_) return;
  TimelineEvent at = event;
  at.frame = frame();
  recorder_->Write(at);
}

// Returns false for "quit" alone. A first word that no branch below knows is recorded but
// otherwise does nothing. The handlers take words by position, so the event must already have the
// words, and the button or axis names, its kind needs.
bool Session::Enter(const TimelineEvent& event, InputFrom from) {
  drawList();  // nothing has changed the world since the last frame ended
  // Derived events stay out of the recording because the cursor makes them again from the recorded
  // gamepad events; written down too, they would play twice in a replay.
  if (from != InputFrom::Derived) Record(event);
  if (from == InputFrom::Device) {
    trace_.Add(Source::Input, Words(event));
    // The device's own input reached the game its own way, but picking in a menu is the
    // session's, as it is for the same event replayed.
    if (event.what() == "gamepad") NavigateWith(event.words);
    // Returning here keeps a device's event from Gamepad(), which would apply it a second time to
    // the virtual pad.
    return true;
  }
  const std::string_view what = event.what();
  if (what == "quit") {
    trace_.Add(Source::Input, "quit");
    return false;
  }
  if (what == "press" || what == "move" || what == "release") {
    // The pointer moved by other means than the gamepad's cursor: it hides.
    if (from != InputFrom::Derived) cursor_.Hide();
    Pointer(event);
  } else if (what == "gamepad") {
    Gamepad(event);
  } else if (what == "host") {
    Host(event);
  } else if (what == "save" || what == "load") {
    SaveOrLoad(event);
  } else if (what == "inspect") {
    Inspect(event);
  } else if (what == "choose") {
    trace_.Add(Source::Input, Words(event));
    Choose(event.words[1]);
  } else if (what == "focus") {
    trace_.Add(Source::Input, Words(event));
    Focus(event.words[1]);
  } else if (what == "pan") {
    Pan(event);
  } else if (what == "pause") {
    trace_.Add(Source::Input, Words(event));
    Pause();
  } else if (what == "fullscreen") {
    trace_.Add(Source::Input, Words(event));
    auto& options = framework::PersistentServices::Get(world_).options();
    options.fullscreen = !options.fullscreen;
  } else if (what == "skip") {
    trace_.Add(Source::Input, "skip");
    SkipLines(world_, trace_);
  }
  return true;
}

// The number of words tells the forms apart: two name an object by its path, three give a screen
// position, and a fourth word means the right button. A release has no position of its own and is
// handled before the words are counted.
void Session::Pointer(const TimelineEvent& event) {
  auto& pointer = world_.pointer();
  const std::string_view what = event.what();
  trace_.Add(Source::Input, Words(event));
  // A system lock step can lock the cursor: the pointer then reaches nothing in the game.
  if (framework::CursorLocked(world_)) {
    trace_.Add(Source::Input, fmt::format("{}: the cursor is locked", what));
    return;
  }
  // A press the GUI took is also released there, at the last known position. Returning before
  // clicks_ is asked keeps the same release from clicking an object in the scene.
  if (what == "release" && screen_.guiHasPointer()) {
    screen_.Apply(world_, list_, engine::PointerAction::Release, screen_.position());
    return;
  }
  if (what == "release") {
    pointer.Release();
    // The click comes with the release, not the press: clicks_ was told what was pressed, is now
    // told what the pointer is over, and gives back the object to click or null.
    if (SceneObject* on = clicks_.Released(pointer.over())) Click(*on);
    return;
  }
  // The right button puts back the item the player holds; it uses nothing in the scene.
  if (event.words.size() == 4) {
    PutBackHeldItem(world_);
    return;
  }
  SceneObject* object = nullptr;
  if (event.words.size() == 2) {
    object = engine::FindInOpenScenes(world_, event.words[1]);
    if (!object) {
      trace_.Add(Source::Input, fmt::format("{}: there is no object '{}' in the open scenes", what, event.words[1]));
      return;
    }
    pointer.PointAt(object);
  } else {
    // At a screen position: a GUI button there takes it, else the object drawn there.
    const auto action = what == "press" ? engine::PointerAction::Press : engine::PointerAction::Move;
    screen_.Apply(world_, list_, action, {Number(event.words[1]), Number(event.words[2])});
    // A press that a GUI button took is not given to clicks_, so nothing behind the button counts
    // as pressed.
    if (what == "press" && !screen_.guiHasPointer()) clicks_.Pressed(pointer.over());
    return;
  }
  if (what == "press") {
    pointer.Press();
    clicks_.Pressed(object);
  }
}

// Builds the list only when it is due, so repeated calls cost one build. The reference is to the
// session's own list, whose contents the next build replaces.
const engine::DrawList& Session::drawList() {
  if (listDue_) {
    listDue_ = false;
    builder_.Build(world_, framework::ViewCamera(world_), list_, framework::OwnViewCamera);
  }
  return list_;
}

void Session::Click(SceneObject& object) {
  if (!framework::Click(object))
    trace_.Add(Source::Input, fmt::format("click: {} has nothing to use", object.name()));
}

void Session::Gamepad(const TimelineEvent& event) {
  trace_.Add(Source::Input, Words(event));
  const std::string& action = event.words[1];
  // Attaching comes before the check for a pad because it alone works without one. A second attach
  // while one is attached changes nothing.
  if (action == "attach") {
    if (pad_ && pad_->attached()) return;
    pad_ = std::make_unique<engine::VirtualGamepad>();
    // A pad that failed to attach is still kept in pad_; attached() stays false, so later actions
    // trace that there is none, and another attach tries afresh.
    if (!pad_->attached()) trace_.Add(Source::Input, "gamepad attach: SDL made no virtual gamepad: " + pad_->error());
    return;
  }
  if (!pad_ || !pad_->attached()) {
    trace_.Add(Source::Input, "gamepad: none is attached");
    return;
  }
  if (action == "detach") {
    pad_->Detach();
  } else if (action == "press" || action == "release") {
    pad_->Set(*ButtonNamed(event.words[2]), action == "press");
  } else if (action == "axis") {
    pad_->SetAxis(*AxisNamed(event.words[2]), Number(event.words[3]));
  }
  NavigateWith(event.words);
}

void Session::Pause() {
  auto& menu = framework::PauseMenu::Get(world_);
  // The interstitial is the publisher's and has the screen to itself until it is over.
  bool adUp = host_.AdShowing();
  if (const engine::HeadlessGui* gui = world_.gui().headless())
    for (const auto& drawn : gui->drawn()) adUp = adUp || drawn.caption.starts_with(PlatformEditor::kAdCaptionStart);
  if (adUp && !menu.open()) {
    trace_.Add(Source::Input, "pause: an ad is up; the game cannot be paused until it is over");
    return;
  }
  menu.Pause();
  // Pause() works both ways, so open() is asked afterwards to tell which way it went.
  trace_.Add(Source::Input, menu.open() ? "pause: the game is paused" : "pause: the game goes on");
}

// Anything but "cancel", "click" and "back" moves the pick forward. Cancelling goes through the
// pause menu and needs no headless GUI; the rest does nothing without one.
void Session::Choose(std::string_view how) {
  if (how == "cancel") {
    framework::PauseMenu* menu = framework::PauseMenu::Find(world_);
    if (!menu || !menu->Back()) {
      trace_.Add(Source::Input, "choose: there is no menu to back out of");
      return;
    }
    trace_.Add(Source::Input, menu->open() ? "choose: back a step" : "choose: back to the game");
    return;
  }
  engine::HeadlessGui* gui = world_.gui().headless();
  if (!gui) return;
  if (how == "click") {
    const engine::HeadlessGui::Drawn* picked = gui->focusedButton();
    if (!picked) {
      trace_.Add(Source::Input, "choose: no button is picked");
      return;
    }
    // Traced before the click, which can change what is drawn and so what picked points to.
    trace_.Add(Source::Input, fmt::format("choose: clicks [{}]", picked->caption));
    gui->ClickFocused();
    return;
  }
  gui->MoveFocus(how == "back" ? -1 : 1);
  if (const engine::HeadlessGui::Drawn* picked = gui->focusedButton())
    trace_.Add(Source::Input, fmt::format("choose: picks [{}]", picked->caption));
  else
    trace_.Add(Source::Input, "choose: there is no button to pick");
}

// Anything the headless GUI has drawn counts as a menu, not just the pause menu. Without a
// headless GUI the answer is no.
bool Session::menuShows() const {
  const engine::HeadlessGui* gui = world_.gui().headless();
  return gui && !gui->drawn().empty();
}

void Session::Focus(std::string_view how) {
  if (how != "use") {
    SceneObject* now = focus_.Move(list_, how == "back" ? -1 : 1);
    trace_.Add(Source::Input, now ? "focus: " + engine::ObjectPath(*now) : "focus: there is nothing to focus here");
    return;
  }
  // Focused gives nothing once the object has left the screen, so a key cannot use what the player
  // no longer sees.
  const std::optional<SceneTarget> on = focus_.Focused(list_);
  if (!on) {
    trace_.Add(Source::Input, "focus: nothing is focused");
    return;
  }
  SceneObject& object = *on->object;
  trace_.Add(Source::Input, "focus: uses " + engine::ObjectPath(object));
  // The keyboard stands in for the pointer: a locked cursor reaches nothing by keys either.
  if (framework::CursorLocked(world_)) {
    trace_.Add(Source::Input, "focus: the cursor is locked");
    return;
  }
  // A press and a release on it, as a pointer over it would make.
  auto& pointer = world_.pointer();
  pointer.PointAt(&object);
  pointer.Press();
  clicks_.Pressed(&object);
  pointer.Release();
  if (SceneObject* clicked = clicks_.Released(pointer.over())) Click(*clicked);
}

void Session::Pan(const TimelineEvent& event) {
  trace_.Add(Source::Input, Words(event));
  const engine::Vector2 pan{std::clamp(Number(event.words[1]), -1.0f, 1.0f),
                            std::clamp(Number(event.words[2]), -1.0f, 1.0f)};
  const bool wasHeld = pan_.x != 0 || pan_.y != 0;
  // Kept even when the current camera takes no pan: BeforeStep tries it again each frame, so it
  // takes hold if a drag camera becomes active while it is held.
  pan_ = pan;
  if ((pan.x != 0 || pan.y != 0) && !HoldPan(world_, pan))
    trace_.Add(Source::Input, "pan: the view here is not panned");
  // The zero pan is passed on once, to end the drag this session began. With nothing held before,
  // "pan 0 0" leaves the player input's drag alone.
  if (wasHeld && pan.x == 0 && pan.y == 0) HoldPan(world_, pan);
}

void Session::BeforeStep(float seconds) {
  // A held pan is the camera's drag every frame until it is let go.
  if (pan_.x != 0 || pan_.y != 0) HoldPan(world_, pan_);
  auto* holder = Orvana::callbackReceiver();
  if (!holder) return;
  const auto& screen = world_.screen();
  // The cursor reports a pan only when it changes, which is why the held one is repeated above. A
  // changed pan passes through Enter to Pan and replaces it within the same frame. Enter's result
  // can be ignored, since the cursor never makes a "quit".
  for (auto& words : cursor_.Frame(Orvana::joypad(), menuShows(), seconds, static_cast<float>(screen.width),
                                   static_cast<float>(screen.height)))
    Enter(TimelineEvent{frame(), std::move(words)}, InputFrom::Derived);
}

void Session::NavigateWith(const std::vector<std::string>& words) {
  // Start pauses, or resumes, wherever the player is.
  if (words.size() >= 3 && words[1] == "press" && words[2] == "Command") Pause();
}

// The picks made here call Choose directly, so they are traced but not recorded as "choose"
// events. Inside this function Source means the joypad event's source, hiding the trace's own
// Source.
void Session::Joypad(const OrvJoypadEvent& event) {
  using Source = OrvJoypadEventSource;
  // Only while a menu shows: elsewhere the pad is the game's own.
  if (!menuShows()) return;
  switch (event.source) {
    case Source::DpadSouthDown:
    case Source::DpadEastDown: Choose("next"); return;
    case Source::DpadNorthDown:
    case Source::DpadWestDown: Choose("back"); return;
    case Source::ButtonADown: Choose("click"); return;
    case Source::ButtonBDown:
      if (const framework::PauseMenu* menu = framework::PauseMenu::Find(world_); menu && menu->open())
        Choose("cancel");
      return;
    case Source::LeftThumbstick: {
      // Down and right are positive in the record; a pick as either crosses half way.
      for (const OrvGamepadFloatState* axis : {&event.joypad.leftThumbStickY, &event.joypad.leftThumbStickX}) {
        // The difference is added to get the earlier value. A state of 0.6 with a difference of
        // -0.2 was 0.4 before, so it crosses 0.5 and picks the next button; held at 0.6 with a
        // difference of 0 it picks nothing more. Each axis is tested alone, so a diagonal push can
        // pick twice.
        const float now = axis->state, before = axis->state + axis->difference;
        if (now > 0.5f && before <= 0.5f) Choose("next");
        if (now < -0.5f && before >= -0.5f) Choose("back");
      }
      return;
    }
    default: return;
  }
}

void Session::Host(const TimelineEvent& event) {
  const std::string& answer = event.words[1];
  if (answer == "ad-complete") {
    host_.AdComplete();
  } else if (answer == "volume") {
    host_.Volume(Number(event.words[2]), Number(event.words[3]));
  } else if (answer == "review") {
    host_.Review(event.words[2] == "yes");
  } else if (answer == "experiment") {
    host_.Experiment(event.words[2], event.words[3]);
  }
}

// A slot that is not a number is taken as slot 0. The save lock stops saving only; loading goes on
// under it.
void Session::SaveOrLoad(const TimelineEvent& event) {
  auto& saves = framework::PersistentServices::Get(world_).saveSystem();
  const int slot = Integer(event.words[1]);
  const bool save = event.what() == "save";
  if (saves.saveFolder.empty()) {
    trace_.Add(Source::Save, fmt::format("{} slot {}: saved games are off (there is no folder for them)",
                                         save ? "save" : "load", slot));
    return;
  }
  // Only the file's name goes into the trace, so its lines read the same wherever the save folder
  // is.
  const std::string file = saves.SlotFile(slot).filename().string();
  if (save && framework::PersistentServices::Get(world_).playerMenus().lockSave) {
    trace_.Add(Source::Save, fmt::format("save slot {}: saving is locked; the slot is left as it was", slot));
    return;
  }
  if (save) {
    // Through the slots, so that the menus' slot lists show it with its scene, time and view.
    auto& slots = framework::SaveSlots::Get(world_);
    trace_.Add(Source::Save, slots.Save(slot) ? fmt::format("saved slot {} ({})", slot, file)
                                              : fmt::format("slot {} could not be saved; the run goes on", slot));
  } else {
    auto& slots = framework::SaveSlots::Get(world_);
    trace_.Add(Source::Save, slots.Load(slot) ? fmt::format("loaded slot {} ({})", slot, file)
                                              : fmt::format("slot {} could not be loaded; the run goes on", slot));
  }
}

void Session::Inspect(const TimelineEvent& event) {
  const std::string& path = event.words[1];
  SceneObject* object = engine::FindInOpenScenes(world_, path);
  if (!object) {
    trace_.Add(Source::Inspect, fmt::format("{}: not in the open scenes", path));
    return;
  }
  for (const std::string& line : DescribeObject(*object, path, types_)) trace_.Add(Source::Inspect, line);
}

void Session::WatchContent(std::unique_ptr<ContentWatch> watch) { watch_ = std::move(watch); }

void Session::ContentReloaded(const std::vector<std::string>& files, const std::string& contentDigest) {
  // The reload may have changed what the scenes hold, so the list is built again before the next
  // event uses it.
  listDue_ = true;
  if (recorder_) recorder_->Reloaded(frame(), files, contentDigest);
}

void Session::TakeRealGamepads() {
  if (!recorder_ && !realGamepadsPick) return;
  // The virtual pad is left out by its id: its changes come from events already entered, and
  // taking them here would enter them twice. With none attached the id is -1.
  const int virtualId = pad_ && pad_->attached() ? pad_->instanceId() : -1;
  for (auto& words : realPads_.Changes(virtualId)) Enter(TimelineEvent{frame(), std::move(words)}, InputFrom::Device);
}

}  // namespace tide::play
