#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"

namespace tide::engine {

class SceneObject;
class Scene;
class LifeCycle;

// Which per-frame hooks a component class overrides; a bit per hook list, and one for the
// hooks of its going (OnDisabled, OnDestroyed).
using HookMask = std::uint8_t;
inline constexpr int kHookListCount = 5;  // physics, frame, late frame, GUI, first frame
inline constexpr HookMask kGoingHooks = 1 << kHookListCount;
// A class that the game looks up by kind (a camera, a conversation, a scene's services) says
// so with a member `static constexpr bool kLookedUp = true;`, which the classes derived from it
// inherit: the engine then keeps its components listed, and a lookup of such a kind reads that
// list instead of walking the scenes. Only one class in a hierarchy declares it.
inline constexpr HookMask kLookedUpByKind = 1 << (kHookListCount + 2);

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
// Within a pass components run in the order they were added. Only components whose class
// overrides a hook are walked for it.
// OnCreated runs once, when the component first finds its object active in the hierarchy
// (at once when added to an active object, at the end of building when a scene loads);
// OnEnabled and OnDisabled follow its liveness: enabled and on an object active in the hierarchy.
class Component : public Object {
 public:
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  // A component goes by its scene object's name; naming it renames the object.
  const std::string& name() const final;
  void name(std::string value) final;
  Scene& scene() const;
  World& world() const;

  // Whether its scene object has a parent, known without reading the object: a frame that
  // only writes the object's placement then touches it with a store alone.
  bool objectHasParent() const { return objectHasParent_; }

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

  // This component as a T, or nullptr. The answer for a component's own class is looked up by
  // a per-type index, without a cast through the type information each time.
  template <class T>
  T* As() {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (typeIndex_ == TypeIndex<T>()) return static_cast<T*>(this);
      if (!IsKind(KindCache<T>(), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; })) return nullptr;
      return static_cast<T*>(this);
    } else {
      // A cross-cast goes through the type information once per class: the T of every
      // component of one class lies at the same distance from its start.
      if (typeIndex_ < 0) return dynamic_cast<T*>(this);
      std::vector<std::ptrdiff_t>& cache = OffsetCache<T>();
      const auto index = static_cast<size_t>(typeIndex_);
      if (index >= cache.size()) cache.resize(std::max<size_t>(index + 1, 64), kOffsetUnknown);
      if (cache[index] == kOffsetUnknown) {
        T* t = dynamic_cast<T*>(this);
        cache[index] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(this) : kNoT;
      }
      if (cache[index] == kNoT) return nullptr;
      return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + cache[index]);
    }
  }

  // Whether the components of the class with index `typeIndex` are T's, as far as already
  // known without one of them at hand: 1 they are, 2 they are not, 0 not known yet.
  template <class T>
  static int KnownKindOf(int typeIndex) {
    if (typeIndex < 0) return 0;
    const auto index = static_cast<size_t>(typeIndex);
    if constexpr (std::is_base_of_v<Component, T>) {
      if (typeIndex == TypeIndex<T>()) return 1;
      const std::vector<std::uint8_t>& cache = KindCache<T>();
      return index < cache.size() ? cache[index] : 0;
    } else {
      const std::vector<std::ptrdiff_t>& cache = OffsetCache<T>();
      if (index >= cache.size() || cache[index] == kOffsetUnknown) return 0;
      return cache[index] == kNoT ? 2 : 1;
    }
  }

  // A small dense index per component class, handed out on first use.
  template <class T>
  static int TypeIndex() {
    static const int index = NextTypeIndex();
    return index;
  }

  // Which of the per-frame hooks T overrides, whether T is final or not.
  template <class T>
  static constexpr HookMask HooksOf();
  template <class T>
  static constexpr bool LookedUpByKind() {
    if constexpr (requires { T::kLookedUp; })
      return T::kLookedUp;
    else
      return false;
  }

 protected:
  // Asleep, the frame pass skips this component's OnFrame without reading it: for a component
  // with nothing to do most frames (an object at rest), which wakes itself when it has. It
  // keeps its place in the order of the pass.
  void SleepFrames(bool asleep);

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
  friend class LifeCycle;
  template <class T>
  friend struct HookProbe;

  static int NextTypeIndex();
  // Per queried type T: for each component class index, 0 unknown, 1 a T, 2 not a T.
  template <class T>
  static std::vector<std::uint8_t>& KindCache() {
    static std::vector<std::uint8_t> cache;
    return cache;
  }
  // Per queried type T that is no component class: for each component class index, the
  // distance from a component to its T, or one of these.
  static constexpr std::ptrdiff_t kOffsetUnknown = PTRDIFF_MIN, kNoT = PTRDIFF_MIN + 1;
  template <class T>
  static std::vector<std::ptrdiff_t>& OffsetCache() {
    static std::vector<std::ptrdiff_t> cache;
    return cache;
  }
  template <class Test>
  bool IsKind(std::vector<std::uint8_t>& cache, Test test) {
    // A component not yet added to an object has no class index: ask the type information.
    if (typeIndex_ < 0) return test(*this);
    const auto index = static_cast<size_t>(typeIndex_);
    if (index >= cache.size()) cache.resize(index + 1, 0);
    if (cache[index] == 0) cache[index] = test(*this) ? 1 : 2;
    return cache[index] == 1;
  }

  // Kept few and small, and first after the object's own (in its tail padding): a component
  // class's fields then share the cache line of the vtable pointer, the one line a frame pass
  // reads. Where the component sits in the hook lists is kept by the life cycle.
  bool enabled_ = true;
  HookMask hooks_ = 0;
  int typeIndex_ = -1;
  SceneObject* owner_ = nullptr;
  std::uint32_t record_ = UINT32_MAX;  // its entry in the life cycle's hook records
  bool objectHasParent_ = false;       // kept by the life cycle as the object moves
};

// Sees T's hooks by name, as a friend of Component, so that it needs no class derived from T
// and final classes are probed like any other. The type of &T::OnFrame names the class that last
// declared OnFrame; one out of reach was declared again by some class of T's (only Component's
// own protected hooks are in a friend's reach), which is an override too.
template <class T>
struct HookProbe {
  template <class M>
  static constexpr bool Overrides(M) {
    return !std::is_same_v<M, void (Component::*)()>;
  }
  static constexpr bool PhysicsStep() {
    if constexpr (requires { &T::OnPhysicsStep; })
      return Overrides(&T::OnPhysicsStep);
    else
      return true;
  }
  static constexpr bool Frame() {
    if constexpr (requires { &T::OnFrame; })
      return Overrides(&T::OnFrame);
    else
      return true;
  }
  static constexpr bool LateFrame() {
    if constexpr (requires { &T::OnLateFrame; })
      return Overrides(&T::OnLateFrame);
    else
      return true;
  }
  static constexpr bool Gui() {
    if constexpr (requires { &T::OnGui; })
      return Overrides(&T::OnGui);
    else
      return true;
  }
  static constexpr bool FirstFrame() {
    if constexpr (requires { &T::OnFirstFrame; })
      return Overrides(&T::OnFirstFrame);
    else
      return true;
  }
  static constexpr bool Disabled() {
    if constexpr (requires { &T::OnDisabled; })
      return Overrides(&T::OnDisabled);
    else
      return true;
  }
  static constexpr bool Destroyed() {
    if constexpr (requires { &T::OnDestroyed; })
      return Overrides(&T::OnDestroyed);
    else
      return true;
  }
  static constexpr HookMask Mask() {
    return static_cast<HookMask>((PhysicsStep() ? 1 : 0) | (Frame() ? 2 : 0) | (LateFrame() ? 4 : 0) | (Gui() ? 8 : 0) |
                                 (FirstFrame() ? 16 : 0) | (Disabled() || Destroyed() ? kGoingHooks : 0) |
                                 (Component::LookedUpByKind<T>() ? kLookedUpByKind : 0));
  }
};

template <class T>
constexpr HookMask Component::HooksOf() {
  return HookProbe<T>::Mask();
}

}  // namespace tide::engine
