#include "engine/input/gamepad_input_manager.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/log.h"
#include "engine/world.h"

namespace tide::engine {

namespace {

// SDL's event queue is one per process, while each world has its own manager: whoever pumps
// hands every joystick event to all managers alive.
std::vector<GamepadInputManager*>& Managers() {
  static std::vector<GamepadInputManager*> managers;
  return managers;
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

bool EnsureGamepadBackend() {
  static const bool ready = [] {
    // Controllers need no window. Should something open SDL's video later on a machine without
    // a display, let it fall back to the dummy driver; an explicit SDL_VIDEODRIVER still wins.
    if (!HasDisplay()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
    // SDL drops controller input while a window exists that has no keyboard focus, which is
    // always so for a window of the dummy driver; the game reads its gamepads regardless.
    SDL_SetHintWithPriority(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1", SDL_HINT_DEFAULT);
    // SDL would otherwise take SIGINT and SIGTERM for itself and turn them into a quit event
    // that nothing here reads: the process could then only be killed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }();
  return ready;
}

// Pumps SDL and hands the joystick events to every manager. Only the joystick and controller
// range is taken from the queue, so a window's own event loop still sees its events.
void DispatchGamepadEvents() {
  SDL_PumpEvents();
  SDL_Event batch[16];
  for (;;) {
    int n = SDL_PeepEvents(batch, 16, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1);
    if (n <= 0) break;
    for (int i = 0; i < n; ++i)
      for (GamepadInputManager* manager : Managers()) manager->Note(batch[i]);
    if (n < 16) break;
  }
}

// --- subscription ---

GamepadAttachSubscription::GamepadAttachSubscription(GamepadAttachSubscription&& other) noexcept
    : source_(other.source_), id_(other.id_) {
  other.source_.reset();
  other.id_ = 0;
}

GamepadAttachSubscription& GamepadAttachSubscription::operator=(GamepadAttachSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    source_ = other.source_;
    id_ = other.id_;
    other.source_.reset();
    other.id_ = 0;
  }
  return *this;
}

void GamepadAttachSubscription::Reset() {
  if (GamepadInputManager* source = source_.get()) source->Unsubscribe(id_);
  source_.reset();
  id_ = 0;
}

// --- manager ---

GamepadInputManager::GamepadInputManager() {
  backendReady_ = EnsureGamepadBackend();
  Managers().push_back(this);
}

GamepadInputManager::~GamepadInputManager() {
  std::erase(Managers(), this);
  // Devices close their SDL handles as they go.
}

GamepadDevice* GamepadInputManager::device(int index) const {
  if (index < 0 || index >= deviceCount()) return nullptr;
  return devices_[index].get();
}

GamepadDevice* GamepadInputManager::activeDevice() const {
  for (const auto& d : devices_)
    if (d->instanceId() == activeId_) return d.get();
  return devices_.empty() ? nullptr : devices_.front().get();
}

GamepadAttachSubscription GamepadInputManager::SubscribeAttached(AttachListener listener) {
  int id = nextListenerId_++;
  listeners_.push_back(std::make_shared<Listener>(Listener{id, std::move(listener)}));
  return GamepadAttachSubscription(*this, id);
}

void GamepadInputManager::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l->id == id; });
}

void GamepadInputManager::OnCreated() {
  if (!backendReady_) {
    world().log().Error(fmt::format("Gamepad input is unavailable: {}", SDL_GetError()), &sceneObject());
    return;
  }
  Sync();
}

void GamepadInputManager::OnFrame() {
  // Devices that went away before this frame have been read as gone for a whole frame by
  // whoever holds them: forget them, or a game that plugs pads in and out keeps every one.
  detached_.clear();
  Poll();
}

void GamepadInputManager::Poll() {
  if (!backendReady_) return;
  DispatchGamepadEvents();
  Sync();
}

void GamepadInputManager::Note(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN: activeId_ = event.cbutton.which; break;
    case SDL_CONTROLLERAXISMOTION:
      if (std::abs(static_cast<int>(event.caxis.value)) > static_cast<int>(kActivityDeadZone * 32767.0f))
        activeId_ = event.caxis.which;
      break;
    default: break;  // attach and detach are read from SDL's device list in Sync
  }
}

bool GamepadInputManager::Knows(int instanceId) const {
  return std::any_of(devices_.begin(), devices_.end(), [&](const auto& d) { return d->instanceId() == instanceId; });
}

// Reads the device list from SDL rather than from its add/remove events, so a manager made after
// the events went by, or in another world, sees the same devices.
void GamepadInputManager::Sync() {
  for (size_t i = 0; i < devices_.size();) {
    if (devices_[i]->attached()) {
      ++i;
      continue;
    }
    devices_[i]->Close();
    detached_.push_back(std::move(devices_[i]));
    devices_.erase(devices_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  const int count = SDL_NumJoysticks();
  for (int index = 0; index < count; ++index) {
    const int id = SDL_JoystickGetDeviceInstanceID(index);
    if (id < 0 || Knows(id)) continue;
    if (std::find(unopenable_.begin(), unopenable_.end(), id) != unopenable_.end()) continue;

    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    if (SDL_IsGameController(index)) {
      controller = SDL_GameControllerOpen(index);
      if (controller) joystick = SDL_GameControllerGetJoystick(controller);
    } else {
      joystick = SDL_JoystickOpen(index);
    }
    if (!joystick) {
      world().log().Warning(fmt::format("Gamepad {} could not be opened: {}", id, SDL_GetError()), &sceneObject());
      unopenable_.push_back(id);
      continue;
    }
    devices_.push_back(
        std::make_unique<GamepadDevice>(id, joystick, controller, GamepadSupportedOn(world().platform())));
    RaiseAttached(*devices_.back());
  }
}

void GamepadInputManager::RaiseAttached(GamepadDevice& device) {
  Handle<GamepadDevice> alive(device);
  // A listener may subscribe or unsubscribe others: walk by index and keep the one being called.
  for (size_t i = 0; i < listeners_.size() && alive; ++i) {
    std::shared_ptr<Listener> listener = listeners_[i];
    if (listener->callback) listener->callback(device);
  }
}

}  // namespace tide::engine
