#pragma once

#include <memory>
#include <string>

#include "engine/world.h"

namespace tide {
class RememberContainer;
class RememberMoveable;
class RememberNavMesh2D;
class RememberVisibility;
}  // namespace tide

namespace tide::framework {
class SaveSystem;
}

namespace tide::fuzz {

// A world of the runner's kind with the harbour open: a crate being pushed (a moveable with its
// record), a drawer locked to a track, a chest, a floor with holes, a ghost fading and a lamp
// behind a visibility limit, and the scene's local variables. The saved-game and record targets
// read into it, and the seed maker saves it.
class Harbour {
 public:
  Harbour();
  ~Harbour();
  Harbour(const Harbour&) = delete;
  Harbour& operator=(const Harbour&) = delete;

  engine::World& world() { return *world_; }
  framework::SaveSystem& saves();
  RememberMoveable& crate();
  RememberMoveable& drawer();
  RememberContainer& chest();
  RememberNavMesh2D& floor();
  RememberVisibility& ghost();

  // Moves, fills and fades everything, then runs a second of frames: what a save then holds
  // differs from a fresh harbour in every record.
  void Disturb();

 private:
  std::unique_ptr<engine::World> world_;
};

}  // namespace tide::fuzz
