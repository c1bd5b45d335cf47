#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace tide::framework {

// What the player is doing, as far as the framework's systems care.
enum class GameState { Normal, Cutscene, DialogOptions, Paused };

// The framework's systems that can be switched on and off one by one.
enum class GameSystem { Cursor, Input, Interaction, Menu, Movement, Camera, Trigger, Player };
inline constexpr std::size_t kGameSystemCount = 8;

// Something the state handler updates once a frame while the framework runs: the game cameras
// (only while the camera system is on) and the visibility limiters.
class StateUpdated {
 public:
  virtual ~StateUpdated() = default;
  // The game's per-frame update (`_Update` there: a name C++ reserves, so it is spelt out here).
  virtual void FrameUpdate() = 0;
};

// Runs the framework's once-a-frame upkeep and knows the game-engine object of the main scene.
class StateHandler : public engine::Component {
 public:
  enum class UpdateGroup { Cameras, VisibilityLimiters };

  void RegisterWithGameEngine(engine::SceneObject& gameEngine);
  engine::SceneObject* gameEngine() const { return gameEngine_.get(); }
  int registrations() const { return registrations_; }
  long registeredAt() const { return registeredAt_; }

  GameState gameState() const { return gameState_; }
  void gameState(GameState state) { gameState_ = state; }

  bool IsOn(GameSystem system) const { return systems_[static_cast<std::size_t>(system)]; }
  void SetSystem(GameSystem system, bool on) { systems_[static_cast<std::size_t>(system)] = on; }

  // With the framework switched off the state handler updates nothing; switching it off also
  // stops every object's timed transform changes.
  bool frameworkIsOff() const { return frameworkOff_; }
  void SwitchFramework(bool on);

  // `owner` is the component behind `client`; the entry ends when the owner is destroyed or
  // leaves. Registering twice is harmless.
  void Register(UpdateGroup group, engine::Component& owner, StateUpdated& client);
  // For a client that registers from its OnEnabled and unregisters from its OnDisabled and its
  // destructor: while listed it is live and alive, so a pass tests only that it is not being
  // destroyed, instead of asking its life token and walking up its tree each frame.
  void RegisterWhileLive(UpdateGroup group, engine::Component& owner, StateUpdated& client);
  void Unregister(const StateUpdated& client);

 protected:
  void OnFrame() override;

 private:
  struct Client {
    engine::Component* liveOwner;  // set for a client listed only while live, else empty
    engine::Handle<engine::Component> owner;
    StateUpdated* client;
  };
  void UpdateGroupNow(UpdateGroup group);
  bool Listed(const engine::Component& owner, const StateUpdated& client) const;

  engine::Handle<engine::SceneObject> gameEngine_;
  int registrations_ = 0;
  long registeredAt_ = 0;
  GameState gameState_ = GameState::Normal;
  std::array<bool, kGameSystemCount> systems_{true, true, true, true, true, true, true, true};
  bool frameworkOff_ = false;
  // A list per group, in the order of registration: a group's pass walks only its own.
  std::array<std::vector<Client>, 2> clients_;
};

}  // namespace tide::framework
