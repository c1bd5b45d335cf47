#include "play/session.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "actions/store/link.h"
#include "engine/analytics/analytics.h"
#include "engine/input/gamepad_input_manager.h"
#include "engine/input/pointer_input.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"
#include "framework/camera/view_camera.h"
#include "framework/conversations/conversation.h"
#include "framework/save/save_system.h"
#include "framework/services/persistent_services.h"
#include "play/gamepad_names.h"
#include "play/inspection.h"
#include "publisher/orvana.h"
#include "ui/menu_link.h"

namespace tide::play {

namespace {

using tide::engine::SceneObject;

float Number(const std::string& text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

int Integer(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Words(const TimelineEvent& event) {
  std::string out;
  for (const auto& word : event.words) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

SceneObject* FindIn(const std::vector<tide::engine::Pooled<SceneObject>>& objects, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  for (const auto& object : objects) {
    if (object->destroyPending() || object->name() != name) continue;
    if (slash == std::string_view::npos) return object.get();
    if (SceneObject* found = FindIn(object->children(), path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace

Session::Session(tide::engine::World& world, const tide::engine::Types& types, Trace& trace, HostDriver& host,
                 Recorder* recorder)
    : world_(world), types_(types), trace_(trace), host_(host), recorder_(recorder) {
  // What a click at a screen position can use: what Click uses, and what takes the pointer.
  screen_.takesPointer = [](const SceneObject& object) {
    return object.Find<tide::engine::PointerReceiver>() || object.Find<tide::MenuLink>() ||
           object.Find<tide::framework::Conversation>() || object.Find<tide::framework::ActionList>();
  };
}

Session::~Session() = default;

SceneObject* Session::FindPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (auto* active = world_.activeScene())
    if (SceneObject* found = FindIn(active->roots(), path)) return found;
  for (const auto& scene : world_.scenes())
    if (scene.get() != world_.activeScene())
      if (SceneObject* found = FindIn(scene->roots(), path)) return found;
  return FindIn(world_.persistentScene().roots(), path);
}

void Session::Received(const TimelineEvent& event) {
  if (!recorder_) return;
  TimelineEvent at = event;
  at.frame = trace_.frame();
  recorder_->Write(at);
}

bool Session::Receive(const TimelineEvent& event) {
  drawList();  // nothing has changed the world since the frame ended
  Received(event);
  const std::string_view what = event.what();
  if (what == "quit") {
    trace_.Add(Source::Input, "quit");
    return false;
  }
  if (what == "press" || what == "move" || what == "release") {
    Pointer(event);
  } else if (what == "gamepad") {
    Gamepad(event);
  } else if (what == "host") {
    Host(event);
  } else if (what == "save" || what == "load") {
    SaveOrLoad(event);
  } else if (what == "inspect") {
    Inspect(event);
  }
  return true;
}

void Session::Pointer(const TimelineEvent& event) {
  auto& pointer = world_.pointer();
  const std::string_view what = event.what();
  trace_.Add(Source::Input, Words(event));
  if (what == "release" && screen_.guiHasPointer()) {
    screen_.Apply(world_, list_, tide::engine::PointerAction::Release, screen_.position());
    return;
  }
  if (what == "release") {
    SceneObject* on = pressedOn_.get();
    pointer.Release();
    pressedOn_.reset();
    if (on && pointer.over() == on) Click(*on);
    return;
  }
  SceneObject* object = nullptr;
  if (event.words.size() == 2) {
    object = FindPath(event.words[1]);
    if (!object) {
      trace_.Add(Source::Input, fmt::format("{}: there is no object '{}' in the open scenes", what, event.words[1]));
      return;
    }
    pointer.PointAt(object);
  } else {
    // At a screen position: a GUI button there takes it, else the object drawn there.
    const auto action = what == "press" ? tide::engine::PointerAction::Press : tide::engine::PointerAction::Move;
    screen_.Apply(world_, list_, action, {Number(event.words[1]), Number(event.words[2])});
    if (what == "press" && !screen_.guiHasPointer())
      pressedOn_ =
          pointer.over() ? tide::engine::Handle<SceneObject>(*pointer.over()) : tide::engine::Handle<SceneObject>();
    return;
  }
  if (what == "press") {
    pointer.Press();
    pressedOn_ = object ? tide::engine::Handle<SceneObject>(*object) : tide::engine::Handle<SceneObject>();
  }
}

const tide::engine::DrawList& Session::drawList() {
  if (listDue_) {
    listDue_ = false;
    builder_.Build(world_, tide::framework::ViewCamera(world_), list_);
  }
  return list_;
}

void Session::Click(SceneObject& object) {
  // A hotspot is used by the press itself (the pointer tells it), so its click has no more to do.
  if (object.Find<tide::framework::Hotspot>()) {
    return;
  } else if (auto* link = object.Find<tide::MenuLink>()) {
    link->Interact();
  } else if (auto* conversation = object.Find<tide::framework::Conversation>()) {
    conversation->Interact();
  } else if (auto* list = object.Find<tide::framework::ActionList>()) {
    list->Interact();
  } else if (auto* link = object.Find<tide::Link>()) {
    link->OpenURLsteam();  // the store page button's binding
  } else {
    trace_.Add(Source::Input, fmt::format("click: {} has nothing to use", object.name()));
  }
}

void Session::Gamepad(const TimelineEvent& event) {
  trace_.Add(Source::Input, Words(event));
  const std::string& action = event.words[1];
  if (action == "attach") {
    if (pad_ && pad_->attached()) return;
    pad_ = std::make_unique<tide::engine::VirtualGamepad>();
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

void Session::SaveOrLoad(const TimelineEvent& event) {
  auto& saves = tide::framework::PersistentServices::Get(world_).saveSystem();
  const int slot = Integer(event.words[1]);
  const bool save = event.what() == "save";
  if (saves.saveFolder.empty()) {
    trace_.Add(Source::Save, fmt::format("{} slot {}: saved games are off (there is no folder for them)",
                                         save ? "save" : "load", slot));
    return;
  }
  const std::string file = saves.SlotFile(slot).filename().string();
  if (save) {
    trace_.Add(Source::Save, saves.SaveGame(slot) ? fmt::format("saved slot {} ({})", slot, file)
                                                  : fmt::format("slot {} could not be saved; the run goes on", slot));
  } else {
    trace_.Add(Source::Save, saves.LoadGame(slot) ? fmt::format("loaded slot {} ({})", slot, file)
                                                  : fmt::format("slot {} could not be loaded; the run goes on", slot));
  }
}

void Session::Inspect(const TimelineEvent& event) {
  const std::string& path = event.words[1];
  SceneObject* object = FindPath(path);
  if (!object) {
    trace_.Add(Source::Inspect, fmt::format("{}: not in the open scenes", path));
    return;
  }
  for (const std::string& line : InspectObject(*object, path, types_)) trace_.Add(Source::Inspect, line);
}

}  // namespace tide::play

namespace tide::play {

void Session::WatchRealGamepads() {
  if (!recorder_) return;
  auto* holder = tide::Orvana::callbackReceiver();
  auto* manager = holder ? holder->Find<tide::engine::GamepadInputManager>() : nullptr;
  if (!manager) return;
  // The frame's step reads the devices as they are now: bring the manager up to date first.
  manager->Poll();
  const int virtualId = pad_ && pad_->attached() ? pad_->instanceId() : -1;
  auto record = [&](std::vector<std::string> words) {
    const TimelineEvent event{trace_.frame(), std::move(words)};
    trace_.Add(Source::Input, Words(event));
    Received(event);
  };
  std::vector<RealPad> now;
  for (int i = 0; i < manager->deviceCount(); ++i) {
    tide::engine::GamepadDevice* device = manager->device(i);
    if (!device || !device->attached() || device->instanceId() == virtualId) continue;
    RealPad pad{device->instanceId()};
    for (int b = 0; b < tide::engine::kGamepadButtonCount; ++b)
      pad.buttons[b] = device->pressed(static_cast<tide::engine::GamepadButton>(b));
    for (int a = 0; a < tide::engine::kGamepadAxisCount; ++a)
      pad.axes[a] = std::round(device->axis(static_cast<tide::engine::GamepadAxis>(a)) * 100) / 100;
    now.push_back(pad);
  }
  // One virtual gamepad plays them all back: the first real one is the one recorded.
  const RealPad* before = realPads_.empty() ? nullptr : &realPads_.front();
  const RealPad* after = now.empty() ? nullptr : &now.front();
  if (after && (!before || before->instanceId != after->instanceId)) record({"gamepad", "attach"});
  if (before && !after) record({"gamepad", "detach"});
  if (after) {
    const RealPad rest{after->instanceId};
    const RealPad& was = before && before->instanceId == after->instanceId ? *before : rest;
    for (int b = 0; b < tide::engine::kGamepadButtonCount; ++b)
      if (after->buttons[b] != was.buttons[b])
        record({"gamepad", after->buttons[b] ? "press" : "release",
                std::string(ButtonName(static_cast<tide::engine::GamepadButton>(b)))});
    for (int a = 0; a < tide::engine::kGamepadAxisCount; ++a) {
      const auto axis = static_cast<tide::engine::GamepadAxis>(a);
      if (after->axes[a] != was.axes[a] && axis != tide::engine::GamepadAxis::DpadX &&
          axis != tide::engine::GamepadAxis::DpadY)  // the d-pad's axes follow its buttons
        record({"gamepad", "axis", std::string(AxisName(axis)), fmt::format("{}", after->axes[a])});
    }
  }
  realPads_ = std::move(now);
}

}  // namespace tide::play
