#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/screen_pointer.h"
#include "engine/object.h"
#include "engine/render/draw_list.h"
#include "framework/input/clickable.h"
#include "play/frame_clock.h"
#include "play/host_driver.h"
#include "play/real_gamepads.h"
#include "play/recording.h"
#include "play/scene_input.h"
#include "play/timeline.h"
#include "play/trace.h"

namespace tide {
struct OrvJoypadEvent;
}

namespace tide::engine {
class SceneObject;
class Types;
class VirtualGamepad;
class World;
}  // namespace tide::engine

namespace tide::play {

class ContentWatch;

// Where an event entering a session comes from.
enum class InputFrom {
  Timeline,  // the timeline or a replay: played
  Window,    // the player in a window: played
  Device,    // a real device, whose input has reached the game on its own way: traced and recorded only
  Derived,   // made by the session from other input (a gamepad's cursor): played, never recorded, as a
             // replay of that input makes it again
};

// A session of play over a world: it counts the frames, takes every input through one door
// (Enter: the timeline, a replay, the window and real gamepads alike, recorded when asked),
// and builds each frame's draw list at most once, which a press at a screen position finds the GUI's
// buttons and the objects under it by, with a window or without one.
//
// A frame: BeginFrame, then the frame's input (TakeRealGamepads, then Enter for each event),
// then BeforeStep, then the world's Step, then EndFrame.
class Session {
 public:
  // `types`: the game's type table, which inspection shows components' settings by.
  Session(engine::World& world, const engine::Types& types, Trace& trace, HostDriver& host, Recorder* recorder);
  ~Session();

  int frame() const { return clock_->frame(); }
  void BeginFrame(int frame) { clock_->Begin(frame); }
  // When recording, or when real gamepads pick in menus (a window): what real gamepads did since
  // the last frame enters as Device input, at the frame whose step first sees it (a replay plays
  // it there on a virtual gamepad, to the same trace).
  void TakeRealGamepads();
  bool realGamepadsPick = false;
  // The one door. Plays (or, from a device, only traces) an event at the start of the current
  // frame, and records it when recording. False for "quit".
  bool Enter(const TimelineEvent& event, InputFrom from = InputFrom::Timeline);
  // What a gamepad does in a menu, as the publisher's joypad layer reports it during the frame's
  // step (a timeline's virtual gamepad, a replay's and a real one alike, so a replay of the pad's
  // input picks the same): while buttons show, the d-pad (south and east next, north and west
  // back) and the left stick past half way pick, A clicks, and B backs out of the pause menu.
  void Joypad(const OrvJoypadEvent& event);
  // What goes on while held, after the frame's events: a held pan of the view, and the gamepad's
  // cursor, which reads the publisher's joypad record and enters what it does. `seconds`: the
  // frame's step.
  void BeforeStep(float seconds);
  // Whether the menus drew buttons in the last pass: keys and a gamepad pick among them then.
  bool menuShows() const;
  // What the keyboard focuses and where the gamepad's cursor is, for a window to show.
  std::optional<SceneTarget> focused() { return focus_.Focused(drawList()); }
  const PadCursor& padCursor() const { return cursor_; }
  // After the frame's step: its draw list is due. It is built when something reads it (a
  // window, a page, a screenshot, or the next event to enter, of any kind, since an earlier
  // event of a frame may change what a later one would find), from the world as the frame left
  // it; a headless run with no pointer at a screen position builds none.
  void EndFrame() { listDue_ = true; }
  const engine::DrawList& drawList();
  // Whether the platform's host has its interstitial up.
  bool hostAdShowing() { return host_.AdShowing(); }

  // A watch of the content folder, looked through at the start of each frame before its input
  // (content_watch.h); none by default.
  void WatchContent(std::unique_ptr<ContentWatch> watch);
  ContentWatch* contentWatch() const { return watch_.get(); }
  // Changed content files were taken into the world at the start of this frame: the draw list
  // is built again before anything reads it, and a recording marks the frame.
  void ContentReloaded(const std::vector<std::string>& files, const std::string& contentDigest);

 private:
  void Record(const TimelineEvent& event);
  void Pointer(const TimelineEvent& event);
  void Gamepad(const TimelineEvent& event);
  void Host(const TimelineEvent& event);
  void SaveOrLoad(const TimelineEvent& event);
  void Inspect(const TimelineEvent& event);
  // The keyboard's and the gamepad's pick among the menu's buttons: "next", "back" or "click";
  // "cancel" backs out of the pause menu a step.
  void Choose(std::string_view how);
  // The keyboard's focus over the usable objects on screen: "next", "back" or "use".
  void Focus(std::string_view how);
  void Pan(const TimelineEvent& event);
  // Escape or a pad's Start: the pause menu opens, goes back to its first screen, or closes.
  void Pause();
  // Start, which the publisher's joypad layer reports no event for, pauses.
  void NavigateWith(const std::vector<std::string>& words);
  // A press and release on the same object is a click: the player uses what is there, by the
  // framework's rules.
  void Click(engine::SceneObject& object);

  engine::World& world_;
  const engine::Types& types_;
  Trace& trace_;
  HostDriver& host_;
  Recorder* recorder_;
  std::shared_ptr<FrameClock> clock_ = std::make_shared<FrameClock>();
  std::unique_ptr<engine::VirtualGamepad> pad_;
  RealGamepads realPads_;
  framework::ClickTracker clicks_;
  engine::DrawListBuilder builder_;
  engine::DrawList list_;
  bool listDue_ = false;
  engine::ScreenPointer screen_;
  SceneFocus focus_;
  PadCursor cursor_;
  engine::Vector2 pan_{0, 0};  // held by "pan" until it is let go
  std::unique_ptr<ContentWatch> watch_;
};

}  // namespace tide::play
