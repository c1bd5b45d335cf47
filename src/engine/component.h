#pragma once

#include <functional>
#include <string>

#include "engine/object.h"

namespace tide::engine {

class SceneObject;
class Scene;

// A routine resumes once per frame until it returns false: after the frame updates, or at the
// end of the frame (after the GUI pass). It belongs to the component that started it and ends
// early when that component stops being live.
using Routine = std::function<bool()>;
enum class RoutineTiming { AfterFrameUpdates, EndOfFrame };

// Behaviour attached to a scene object. The engine calls the hooks at its moments; the frame
// loop runs them in this order each frame:
//   1. OnFirstFrame  for components that are live and have not had it yet
//   2. OnPhysicsStep once per fixed step that the frame's game time covers
//   3. OnFrame
//   4. routines that resume after the frame updates (see StartRoutine)
//   5. OnLateFrame   after all frame updates
//   6. OnGui         the immediate-mode GUI pass
//   7. routines that resume at the end of the frame
//   8. deferred destruction: OnDisabled (when live), then OnDestroyed
// OnCreated runs once, when the component first finds its object active in the hierarchy
// (at once when added to an active object, at the end of building when a scene loads);
// OnEnabled and OnDisabled follow its liveness: enabled and on an object active in the hierarchy.
class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  Scene& scene() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void enabled(bool on);
  bool isLive() const;

  // The first step runs in the next frame's routine pass of its timing.
  void StartRoutine(Routine routine, RoutineTiming timing = RoutineTiming::AfterFrameUpdates);
  // The first step runs now, inside this call; the later ones as StartRoutine's.
  void StartRoutineNow(Routine routine, RoutineTiming timing = RoutineTiming::AfterFrameUpdates);
  void StopRoutines();

  // The type's short name, used when the log names this component.
  virtual std::string TypeName() const { return ShortTypeName(typeid(*this)); }

 protected:
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnGui() {}
  virtual void OnDestroyed() {}

 private:
  friend class World;
  friend class SceneObject;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;  // OnCreated has run
  bool live_ = false;     // OnEnabled has run without a matching OnDisabled
  bool started_ = false;  // OnFirstFrame has run
  bool queued_ = false;   // added while its scene was being built; hooks wait for the build
};

}  // namespace tide::engine
