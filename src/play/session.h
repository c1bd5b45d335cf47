#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/gamepad_device.h"
#include "engine/input/screen_pointer.h"
#include "engine/object.h"
#include "engine/render/draw_list.h"
#include "play/host_driver.h"
#include "play/recording.h"
#include "play/timeline.h"
#include "play/trace.h"

namespace tide::engine {
class SceneObject;
class Types;
class VirtualGamepad;
class World;
}  // namespace tide::engine

namespace tide::play {

// The one way input reaches a session: the timeline, a replay, a real gamepad and (later) a
// window all hand their events to Receive, which records them when asked and plays them.
class Session {
 public:
  // `types`: the game's type table, which inspection shows components' settings by.
  Session(tide::engine::World& world, const tide::engine::Types& types, Trace& trace, HostDriver& host,
          Recorder* recorder);
  ~Session();

  // Plays one event at the start of the current frame. False for "quit".
  bool Receive(const TimelineEvent& event);
  // Something that already reached the game on its own way (a real device): recorded only.
  void Received(const TimelineEvent& event);

  // Before each frame's own events, when recording: what real gamepads did since the last
  // frame, as timeline events in the trace and the recording, at the frame whose step first
  // sees them (a replay plays them there on a virtual gamepad, to the same trace).
  void WatchRealGamepads();

  // After each frame: what it drew is due, where a press at a screen position finds the GUI's
  // buttons and the objects under it, the same with a window or without one. It is built only
  // when something reads it: here, or the next event (any kind, since an earlier event of a
  // frame may change what a later one would find), from the world as the frame left it.
  void FrameDrawn() { listDue_ = true; }
  const tide::engine::DrawList& drawList();

  // The object at a path of names ("Quay/Crate") in the open scenes, the active one first,
  // then among the objects kept across loads. nullptr when there is none.
  tide::engine::SceneObject* FindPath(std::string_view path) const;

 private:
  void Pointer(const TimelineEvent& event);
  void Gamepad(const TimelineEvent& event);
  void Host(const TimelineEvent& event);
  void SaveOrLoad(const TimelineEvent& event);
  void Inspect(const TimelineEvent& event);
  // A press and release on the same object is a click: the player uses what is there.
  void Click(tide::engine::SceneObject& object);

  tide::engine::World& world_;
  const tide::engine::Types& types_;
  Trace& trace_;
  HostDriver& host_;
  Recorder* recorder_;
  std::unique_ptr<tide::engine::VirtualGamepad> pad_;
  tide::engine::Handle<tide::engine::SceneObject> pressedOn_;
  tide::engine::DrawListBuilder builder_;
  tide::engine::DrawList list_;
  bool listDue_ = false;
  tide::engine::ScreenPointer screen_;
  struct RealPad {
    int instanceId;
    std::array<bool, tide::engine::kGamepadButtonCount> buttons{};
    std::array<float, tide::engine::kGamepadAxisCount> axes{};
  };
  std::vector<RealPad> realPads_;
};

}  // namespace tide::play
