#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/object_pool.h"

namespace tide::engine {

class Log;
class LookupIndex;
class Scene;
class SceneObject;

// The one keeper of the engine's life-cycle state: which components have been created, are
// live, have had their first frame and are due to go, and which objects are waiting to be freed.
// The flags are private to the objects; only this class changes them, so the invariants
// ("a destroyed object never runs a hook again", "nothing is freed during a frame") hold in
// one place. It also keeps the per-hook lists the frame loop walks: a component joins the list
// of a hook only when its class overrides that hook, so components without per-frame work cost
// nothing per frame.
class LifeCycle {
 public:
  LifeCycle(Log& log, LookupIndex& lookups) : log_(log), lookups_(lookups) {}
  LifeCycle(const LifeCycle&) = delete;
  LifeCycle& operator=(const LifeCycle&) = delete;

  // --- building ---
  void Attach(SceneObject& object, Pooled<Component> component, HookMask hooks, int typeIndex);
  // Components added to `scene` wait with their hooks until the build ends. Returns the scene
  // whose build was running before (a builder may open another scene).
  Scene* BeginBuild(Scene& scene);
  void EndBuild(Scene* outer);

  // --- liveness ---
  // Brings a component's hooks in line with whether it is now live.
  void Refresh(Component& component);
  void RefreshTree(SceneObject& object);
  // With `firstStepNow` the first step runs inside this call; a routine that ends there (or
  // whose owner goes) is never queued.
  void StartRoutine(Component& owner, Routine routine, RoutineTiming timing, bool firstStepNow);
  void StopRoutines(const Component& owner);
  // An asleep component keeps its place in the frame pass's order but is skipped by it; the
  // pass then reads nothing of it.
  void SleepFrames(Component& component, bool asleep);

  // --- the tree ---
  void MoveUnder(SceneObject& object, SceneObject* parent, bool keepWorld);
  void MoveToScene(SceneObject& root, Scene& scene);

  // --- destruction (deferred to the end of the frame) ---
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // The scene stops counting as loaded and its objects go at the end of the frame.
  void Close(Scene& scene);
  // Frees everything destroyed so far, and the closing scenes' objects, running their hooks.
  void DestroyPending(std::vector<std::unique_ptr<Scene>>& closing);
  // A component being freed leaves the lists (any way it is freed).
  void Forget(Component& component);
  // The world is going: hooks no longer run and the lists are dropped.
  void TearDown();
  // A new scene takes the root storage of the last one freed, so that a scene change does not
  // grow the new scene's list of roots from nothing.
  void ReuseStorage(Scene& scene);

  // --- the frame passes ---
  void RunFirstFrames();
  void RunPhysicsSteps();
  void RunFrames();
  void RunLateFrames();
  void RunGui();
  void RunRoutines(RoutineTiming timing);

 private:
  // Object::state_ bits.
  static constexpr std::uint8_t kDestroyPending = 1;
  static constexpr std::uint8_t kCreated = 2;   // OnCreated has run
  static constexpr std::uint8_t kLive = 4;      // OnEnabled has run without a matching OnDisabled
  static constexpr std::uint8_t kStarted = 8;   // OnFirstFrame has run
  static constexpr std::uint8_t kQueued = 16;   // added while its scene was being built
  static constexpr std::uint8_t kGone = 32;     // its hooks have run; freed when its holder is compacted
  static constexpr std::uint8_t kCompact = 64;  // holds gone objects, queued for compaction
  static constexpr std::uint8_t kRuns = kDestroyPending | kLive | kStarted;

  enum List { kPhysicsList, kFrameList, kLateList, kGuiList, kStartList };

  struct RoutineSlot {
    const Component* owner;
    Handle<Component> alive;
    Routine routine;
    RoutineTiming timing = RoutineTiming::AfterFrameUpdates;
  };

  static bool Has(const Object& o, std::uint8_t bit) { return (o.state_ & bit) != 0; }
  static void Set(Object& o, std::uint8_t bit) { o.state_ |= bit; }
  static void Clear(Object& o, std::uint8_t bit) { o.state_ &= static_cast<std::uint8_t>(~bit); }

  void Join(List list, Component& c);
  void PutStartsInOrder();
  // Merges the ordered runs [a, m) and [m, b) of the start list when one of them is short;
  // returns false, having changed nothing, when both are long.
  bool MergeShortRun(size_t a, size_t m, size_t b);
  void OrderStartsByKey();
  void Leave(List list, Component& c);
  void Compact(List list);
  template <class Hook>
  void RunHook(List list, const char* hookName, Hook&& hook, const std::vector<std::uint8_t>* asleep = nullptr);
  template <bool kFetchAhead, class Hook>
  void Pass(List list, const char* hookName, Hook& hook, const std::vector<std::uint8_t>* asleep);
  // Inlined into the passes: the call is the whole cost of a hook that does little.
  template <class Hook>
  [[gnu::always_inline]] inline void Guard(Component& component, const char* hookName, Hook&& hook) {
    try {
      hook();
    } catch (...) {
      LogFailure(component, hookName);
    }
  }
  // Logs the exception being handled, naming the component and the hook.
  void LogFailure(Component& component, const char* hookName);

  void FlushCreated();
  void MarkDestroyed(SceneObject& object);
  // Marks the tree without queueing each object: its scene's entry covers it.
  void MarkTree(SceneObject& object);
  void DestroyComponentNow(Component& component);
  // Returns whether any hook ran (one may have moved the object).
  bool DestroyTree(SceneObject& object);
  void QueueCompaction(SceneObject& object);
  void QueueCompaction(Scene& scene);
  static void FreeGone(std::vector<Pooled<SceneObject>>& holder);
  void CompactHolders();
  static Pooled<SceneObject> TakeRoot(Scene& scene, SceneObject& object);
  static void AddRoot(Scene& scene, Pooled<SceneObject> object);
  static void SetSceneBelow(SceneObject& object, Scene* scene);
  // Tells the object's components whether it now has a parent.
  static void NoteParent(SceneObject& object);

  Log& log_;
  LookupIndex& lookups_;
  bool tearingDown_ = false;
  std::uint64_t nextSerial_ = 0;
  // Where a component sits in each hook list (-1 when absent) and the order it was added in,
  // which the passes keep. Apart from the component, which stays small for the frame passes.
  struct HookRecord {
    std::uint64_t serial = 0;
    std::array<int, kHookListCount> slots{};
  };
  HookRecord& RecordOf(const Component& c) { return records_[c.record_]; }
  std::vector<HookRecord> records_;
  std::vector<std::uint32_t> freeRecords_;
  std::array<std::vector<Component*>, kHookListCount> lists_;
  std::array<size_t, kHookListCount> holes_{};
  // Whether the start list is out of the order its components were added in, and the last
  // serial that joined it.
  bool startUnsorted_ = false;
  std::uint64_t lastStartSerial_ = 0;
  // Where in the start list a component joined out of order: the runs in order begin there.
  std::vector<size_t> startBreaks_;
  std::vector<Component*> startShortRun_;  // empty, kept for its capacity
  // Kept for their capacity: the start list with its serials while it is put in order.
  struct Keyed {
    std::uint64_t serial;
    Component* component;
  };
  std::vector<Keyed> startKeyed_, startMerged_;
  std::vector<size_t> startRuns_;
  // Beside the frame list, an entry for each: 1 while that component sleeps.
  std::vector<std::uint8_t> frameAsleep_;
  // Nothing is freed while a scene builds, so the queue can hold the components themselves.
  std::vector<Component*> pendingCreated_;
  std::vector<Component*> readyScratch_;  // empty, kept for its capacity
  Scene* building_ = nullptr;
  // An object to destroy, or a closing scene whose objects all go (queued as one entry).
  struct DestroyEntry {
    Handle<SceneObject> object;
    Scene* scene = nullptr;
  };
  std::vector<DestroyEntry> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<Handle<SceneObject>> compactParents_;
  std::vector<Scene*> compactScenes_;
  std::vector<RoutineSlot> routines_;
  std::vector<Pooled<SceneObject>> spareRoots_;  // empty, kept for its capacity
};

}  // namespace tide::engine
