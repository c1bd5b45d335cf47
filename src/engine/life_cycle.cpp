#include "engine/life_cycle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/log.h"
#include "engine/lookup_index.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace tide::engine {

namespace {
// The walks over a whole scene (closing, freeing, the first hooks of a new one) read objects
// one after another that no longer sit in the cache; asking for one this far ahead lets the
// loads overlap instead of each waiting in turn.
constexpr size_t kAhead = 16;
inline void FetchAhead(const void* p) { __builtin_prefetch(p); }
// The first `lines` cache lines of an object.
inline void FetchAhead(const void* p, int lines) {
  for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}
}  // namespace

// --- hook lists ---
// A list keeps the order components were added in. Leaving a list leaves a hole, which the end
// of the frame closes; so nothing moves while a pass walks a list.

void LifeCycle::Join(List list, Component& c) {
  int& slot = RecordOf(c).slots[list];
  if (slot >= 0) return;
  slot = static_cast<int>(lists_[list].size());
  lists_[list].push_back(&c);
  if (list == kFrameList) frameAsleep_.push_back(0);
  if (list == kStartList) {
    // Most join in the order they were added; the first frames sort only when one did not.
    const std::uint64_t serial = RecordOf(c).serial;
    if (serial < lastStartSerial_) {
      startUnsorted_ = true;
      startBreaks_.push_back(static_cast<size_t>(slot));
    }
    lastStartSerial_ = serial;
  }
}

void LifeCycle::Leave(List list, Component& c) {
  int& slot = RecordOf(c).slots[list];
  if (slot < 0) return;
  lists_[list][static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++holes_[list];
}

void LifeCycle::Compact(List list) {
  if (holes_[list] == 0) return;
  auto& l = lists_[list];
  size_t kept = 0;
  const bool frames = list == kFrameList;
  // The start list's breaks between runs move with the entries: to the next one kept.
  const bool starts = list == kStartList;
  size_t nextBreak = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    if (starts)
      for (; nextBreak < startBreaks_.size() && startBreaks_[nextBreak] == i; ++nextBreak) startBreaks_[nextBreak] = kept;
    Component* c = l[i];
    if (!c) continue;
    RecordOf(*c).slots[list] = static_cast<int>(kept);
    if (frames) frameAsleep_[kept] = frameAsleep_[i];
    l[kept++] = c;
  }
  l.resize(kept);
  if (frames) frameAsleep_.resize(kept);
  if (starts)
    for (; nextBreak < startBreaks_.size(); ++nextBreak) startBreaks_[nextBreak] = kept;
  holes_[list] = 0;
}

void LifeCycle::SleepFrames(Component& c, bool asleep) {
  if (tearingDown_ || c.record_ == UINT32_MAX) return;
  const int slot = RecordOf(c).slots[kFrameList];
  if (slot >= 0) frameAsleep_[static_cast<size_t>(slot)] = asleep ? 1 : 0;
}

void LifeCycle::Forget(Component& c) {
  if (tearingDown_ || c.record_ == UINT32_MAX) return;
  // One without per-frame hooks that has had its first frame is in no list, and its record
  // need not be read (freeing a scene is bound by the memory it reads).
  constexpr HookMask kListed = (1 << kStartList) - 1;
  if ((c.hooks_ & kListed) != 0 || !Has(c, kStarted))
    for (int list = 0; list < kHookListCount; ++list) Leave(static_cast<List>(list), c);
  if (c.hooks_ & kLookedUpByKind) lookups_.Remove(c);
  lookups_.Uncounted(c, c.typeIndex_);
  freeRecords_.push_back(c.record_);
  c.record_ = UINT32_MAX;
}

void LifeCycle::TearDown() {
  tearingDown_ = true;
  lookups_.Clear();
  routines_.clear();
  pendingCreated_.clear();
  for (auto& l : lists_) l.clear();
  frameAsleep_.clear();
  startBreaks_.clear();
  holes_ = {};
}

void LifeCycle::LogFailure(Component& component, const char* hookName) {
  try {
    throw;
  } catch (const std::exception& e) {
    log_.Error(fmt::format("{} on {} failed in {}: {}", component.TypeName(), component.sceneObject().name(), hookName,
                           e.what()),
               &component.sceneObject());
  } catch (...) {
    log_.Error(fmt::format("{} on {} failed in {}: unknown error", component.TypeName(), component.sceneObject().name(),
                           hookName),
               &component.sceneObject());
  }
}

// --- building ---

void LifeCycle::Attach(SceneObject& object, Pooled<Component> component, HookMask hooks, int typeIndex) {
  Component& c = *component;
  c.owner_ = &object;
  c.objectHasParent_ = object.parent_ != nullptr;
  c.hooks_ = hooks;
  c.typeIndex_ = typeIndex;
  if (freeRecords_.empty()) {
    c.record_ = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  } else {
    c.record_ = freeRecords_.back();
    freeRecords_.pop_back();
  }
  HookRecord& record = RecordOf(c);
  record.serial = nextSerial_++;
  record.slots.fill(-1);
  if (hooks & kGoingHooks) object.goingHooks_ = true;
  Scene* scene = object.scene_;
  if (scene) scene->plainClose_ = false;
  object.components_.push_back(std::move(component));
  if (hooks & kLookedUpByKind) lookups_.Add(c);
  lookups_.Counted(c, typeIndex);
  for (int list = 0; list < kStartList; ++list)
    if (hooks & (1 << list)) Join(static_cast<List>(list), c);
  // Only the scene being built waits; objects elsewhere (the persistent holder, say) get
  // their hooks at once.
  if (building_ && scene == building_) {
    Set(c, kQueued);
    pendingCreated_.push_back(&c);
  } else {
    Refresh(c);
  }
}

Scene* LifeCycle::BeginBuild(Scene& scene) { return std::exchange(building_, &scene); }

void LifeCycle::EndBuild(Scene* outer) {
  building_ = outer;
  FlushCreated();
}

void LifeCycle::FlushCreated() {
  // Everything queued is released, except what belongs to a scene whose build is still running
  // (a builder that loaded another scene).
  // The released ones are kept in a list of the life cycle's own, so a build of many objects
  // does not grow one from nothing each time; a hook may start another build, so it is taken
  // out while they run.
  std::vector<Component*> ready = std::move(readyScratch_);
  ready.clear();
  std::erase_if(pendingCreated_, [&](Component* c) {
    if (building_ && c->owner_->scene() == building_) return false;
    ready.push_back(c);
    return true;
  });
  for (size_t i = 0; i < ready.size(); ++i) {
    if (i + 2 * kAhead < ready.size()) FetchAhead(ready[i + 2 * kAhead]);
    if (i + kAhead < ready.size()) FetchAhead(ready[i + kAhead]->owner_);
    Component* c = ready[i];
    Clear(*c, kQueued);
    Refresh(*c);
  }
  if (ready.capacity() > readyScratch_.capacity()) readyScratch_ = std::move(ready);
}

// --- liveness ---

void LifeCycle::Refresh(Component& c) {
  // Nothing is freed before the end of the frame, so `c` outlives its own hooks.
  if (Has(c, kDestroyPending | kQueued) || tearingDown_) return;
  if (!Has(c, kCreated)) {
    if (!c.owner_->onInTree()) return;
    Set(c, kCreated);
    Guard(c, "OnCreated", [&] { c.OnCreated(); });
    if (Has(c, kDestroyPending)) return;
  }
  const bool shouldBeLive = c.isLive();
  if (shouldBeLive && !Has(c, kLive)) {
    Set(c, kLive);
    // Its first frame comes at the start of the next frame (or of this one's first pass). One
    // with no first-frame hook and in no per-frame list has nothing to wait for: it is started
    // now, and the first frames neither list nor read it (most of a scene's components).
    constexpr HookMask kWaits = (1 << (kStartList + 1)) - 1;
    if (!Has(c, kStarted)) {
      if (c.hooks_ & kWaits)
        Join(kStartList, c);
      else
        Set(c, kStarted);
    }
    Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
  } else if (!shouldBeLive && Has(c, kLive)) {
    Clear(c, kLive);
    Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
}

void LifeCycle::RefreshTree(SceneObject& object) {
  // Hooks may add components or children; walk by index over what is there.
  for (size_t i = 0; i < object.components_.size(); ++i) Refresh(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) RefreshTree(*object.children_[i]);
}

void LifeCycle::StartRoutine(Component& owner, Routine routine, RoutineTiming timing, bool firstStepNow) {
  if (firstStepNow) {
    Handle<Component> alive(owner);
    bool more = false;
    Guard(owner, "a routine", [&] { more = routine(); });
    if (!more || !alive) return;
  }
  routines_.push_back(RoutineSlot{&owner, Handle<Component>(owner), std::move(routine), timing});
}

void LifeCycle::StopRoutines(const Component& owner) {
  // Clearing the owner as well stops a routine that is running right now (it has been taken
  // out of its slot for the call) from being put back when it returns.
  for (auto& slot : routines_) {
    if (slot.owner != &owner) continue;
    slot.routine = nullptr;
    slot.owner = nullptr;
  }
}

// --- the tree ---

Pooled<SceneObject> LifeCycle::TakeRoot(Scene& scene, SceneObject& object) {
  auto& roots = scene.roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == roots.end()) return nullptr;
  auto owned = std::move(*it);
  roots.erase(it);
  return owned;
}

void LifeCycle::NoteParent(SceneObject& object) {
  for (const auto& c : object.components_) c->objectHasParent_ = object.parent_ != nullptr;
}

void LifeCycle::AddRoot(Scene& scene, Pooled<SceneObject> object) {
  scene.plainClose_ = false;
  object->parent_ = nullptr;
  NoteParent(*object);
  SetSceneBelow(*object, &scene);
  scene.roots_.push_back(std::move(object));
}

void LifeCycle::SetSceneBelow(SceneObject& object, Scene* scene) {
  object.scene_ = scene;
  for (auto& child : object.children_) SetSceneBelow(*child, scene);
}

void LifeCycle::MoveUnder(SceneObject& object, SceneObject* parent, bool keepWorld) {
  if (parent == object.parent_) return;
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == &object) {
      log_.Error("Cannot make an object the child of itself or of one of its children", &object);
      return;
    }
  }
  Transform& transform = object.transform();
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  const Vector3 scale = transform.worldScale();

  Pooled<SceneObject> self;
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
      self = std::move(*it);
      siblings.erase(it);
    }
  } else if (object.scene_) {
    self = TakeRoot(*object.scene_, object);
  }
  if (!self) return;

  object.parent_ = parent;
  NoteParent(object);
  if (parent) {
    if (parent->scene_) parent->scene_->plainClose_ = false;
    parent->children_.push_back(std::move(self));
    SetSceneBelow(object, parent->scene_);
  } else {
    AddRoot(*object.scene_, std::move(self));
  }
  lookups_.Moved();
  if (keepWorld) {
    transform.position(position);
    transform.rotation(rotation);
    // Scale is kept per axis; a parent scaled to 0 on an axis leaves that axis as it was.
    const Vector3 parentScale = parent ? parent->transform().worldScale() : Vector3(1);
    for (int i = 0; i < 3; ++i)
      if (parentScale[i] != 0) transform.localScale[i] = scale[i] / parentScale[i];
  }
  // One that was going with its scene or parent still goes, from wherever it is now.
  if (Has(object, kDestroyPending)) destroyObjects_.push_back(DestroyEntry{Handle<SceneObject>(object)});
  RefreshTree(object);
}

void LifeCycle::MoveToScene(SceneObject& root, Scene& scene) {
  if (!root.scene_) return;
  if (auto owned = TakeRoot(*root.scene_, root)) {
    AddRoot(scene, std::move(owned));
    lookups_.Moved();
  }
  if (Has(root, kDestroyPending)) destroyObjects_.push_back(DestroyEntry{Handle<SceneObject>(root)});
}

// --- destruction ---

void LifeCycle::Destroy(SceneObject& object) {
  if (Has(object, kDestroyPending)) return;
  MarkDestroyed(object);
}

void LifeCycle::Destroy(Component& component) {
  if (Has(component, kDestroyPending)) return;
  Set(component, kDestroyPending);
  destroyComponents_.push_back(Handle<Component>(component));
}

void LifeCycle::Close(Scene& scene) {
  scene.loaded_ = false;
  bool plain = true;
  const auto& roots = scene.roots_;
  for (size_t i = 0; i < roots.size(); ++i) {
    // The object's flags, components and children lie on its first two lines.
    if (i + 2 * kAhead < roots.size()) FetchAhead(roots[i + 2 * kAhead].get(), 2);
    if (i + kAhead < roots.size() && !roots[i + kAhead]->components_.empty())
      FetchAhead(roots[i + kAhead]->components_[0].get());
    SceneObject& o = *roots[i];
    if (Has(o, kDestroyPending)) {
      plain = false;
      continue;
    }
    plain = plain && !o.goingHooks_ && o.children_.empty();
    MarkTree(o);
  }
  scene.plainClose_ = plain;
  destroyObjects_.push_back(DestroyEntry{{}, &scene});
}

void LifeCycle::MarkTree(SceneObject& object) {
  Set(object, kDestroyPending);
  for (auto& c : object.components_) Set(*c, kDestroyPending);
  for (auto& child : object.children_) MarkTree(*child);
}

void LifeCycle::MarkDestroyed(SceneObject& object) {
  // Every descendant is queued as well: one moved out from under its parent before the frame
  // ends still goes, rather than lingering marked as destroyed until its scene frees it unasked.
  Set(object, kDestroyPending);
  destroyObjects_.push_back(DestroyEntry{Handle<SceneObject>(object)});
  for (auto& c : object.components_) Set(*c, kDestroyPending);
  for (auto& child : object.children_) MarkDestroyed(*child);
}

void LifeCycle::DestroyComponentNow(Component& c) {
  if (Has(c, kLive)) {
    Clear(c, kLive);
    Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
  }
  if (Has(c, kCreated)) {
    Clear(c, kCreated);
    Guard(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  }
}

bool LifeCycle::DestroyTree(SceneObject& object) {
  // The object's hooks first, then its children's; hooks may add to either, so walk by index.
  // Nothing is freed here: the holders are compacted once the whole batch has had its hooks.
  // Components without hooks for their going are freed without being read here.
  Set(object, kDestroyPending);
  bool hooks = object.goingHooks_;
  if (hooks)
    for (size_t i = 0; i < object.components_.size(); ++i) DestroyComponentNow(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) hooks = DestroyTree(*object.children_[i]) || hooks;
  Set(object, kGone);
  return hooks;
}

void LifeCycle::QueueCompaction(SceneObject& object) {
  if (SceneObject* parent = object.parent_) {
    if (Has(*parent, kCompact)) return;
    Set(*parent, kCompact);
    compactParents_.push_back(Handle<SceneObject>(*parent));
  } else if (Scene* scene = object.scene_) {
    QueueCompaction(*scene);
  }
}

void LifeCycle::QueueCompaction(Scene& scene) {
  if (Has(scene, kCompact)) return;
  Set(scene, kCompact);
  compactScenes_.push_back(&scene);
}

void LifeCycle::FreeGone(std::vector<Pooled<SceneObject>>& holder) {
  // One pass that tests each object and frees it there, in order, while its memory is at hand
  // (a test pass and a freeing pass would read every object twice).
  size_t kept = 0;
  for (size_t i = 0; i < holder.size(); ++i) {
    if (i + kAhead < holder.size()) FetchAhead(holder[i + kAhead].get(), 4);
    if (Has(*holder[i], kGone)) {
      holder[i].reset();
    } else {
      if (kept != i) holder[kept] = std::move(holder[i]);
      ++kept;
    }
  }
  holder.resize(kept);
}

void LifeCycle::CompactHolders() {
  // One pass over each holder frees all its gone objects: linear however many go at once.
  auto parents = std::move(compactParents_);
  compactParents_.clear();
  for (auto& handle : parents) {
    if (SceneObject* parent = handle.get()) {
      Clear(*parent, kCompact);
      FreeGone(parent->children_);
    }
  }
  auto scenes = std::move(compactScenes_);
  compactScenes_.clear();
  for (Scene* scene : scenes) {
    Clear(*scene, kCompact);
    if (scene->plainClose_) {
      // Closed with nothing but childless roots without going hooks, and nothing added since:
      // every root goes, none with a hook to run, so none needed a walk of its own.
      scene->plainClose_ = false;
      auto& roots = scene->roots_;
      for (size_t i = 0; i < roots.size(); ++i) {
        // Freeing reads all of an object (its names are on its last lines) and its first component.
        if (i + 2 * kAhead < roots.size()) FetchAhead(roots[i + 2 * kAhead].get(), 4);
        if (i + kAhead < roots.size() && !roots[i + kAhead]->components_.empty())
          FetchAhead(roots[i + kAhead]->components_[0].get());
        roots[i].reset();
      }
      roots.clear();
    } else {
      FreeGone(scene->roots_);
    }
  }
}

void LifeCycle::ReuseStorage(Scene& scene) {
  if (scene.roots_.empty() && spareRoots_.capacity() > scene.roots_.capacity()) {
    scene.roots_.swap(spareRoots_);
    spareRoots_.clear();
  }
}

void LifeCycle::DestroyPending(std::vector<std::unique_ptr<Scene>>& closing) {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& handle : components) {
      Component* c = handle.get();
      if (!c) continue;
      DestroyComponentNow(*c);
      auto& list = c->owner_->components_;
      list.EraseIf([&](const auto& owned) { return owned.get() == c; });
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& entry : objects) {
      if (Scene* scene = entry.scene) {
        // A closing scene: every root still there goes (a scene stays until the end of this).
        // Freed with the rest of the batch once every hook has run.
        QueueCompaction(*scene);
        if (scene->plainClose_) continue;
        for (size_t i = 0; i < scene->roots_.size(); ++i) {
          SceneObject& root = *scene->roots_[i];
          if (Has(root, kGone)) continue;
          // A root is its scene's to free, which is queued; unless a hook moved it elsewhere.
          if (DestroyTree(root)) QueueCompaction(root);
        }
        continue;
      }
      SceneObject* o = entry.object.get();
      if (!o || Has(*o, kGone)) continue;  // went with its parent
      DestroyTree(*o);
      QueueCompaction(*o);
    }
    CompactHolders();
    // A hook may have made objects in a scene that had already closed (its own, from
    // OnDestroyed): they go the same way before the scene is freed under them.
    if (destroyObjects_.empty() && destroyComponents_.empty())
      for (const auto& scene : closing) {
        if (scene->roots_.empty()) continue;
        for (const auto& root : scene->roots_) MarkTree(*root);
        destroyObjects_.push_back(DestroyEntry{{}, scene.get()});
      }
  }
  for (const auto& scene : closing)
    if (scene->roots_.empty() && scene->roots_.capacity() > spareRoots_.capacity()) spareRoots_.swap(scene->roots_);
  closing.clear();
  for (int list = 0; list < kHookListCount; ++list) Compact(static_cast<List>(list));
}

// --- the frame passes ---

void LifeCycle::RunFirstFrames() {
  auto& l = lists_[kStartList];
  if (l.empty()) return;
  // In the order the components were added, as every pass runs.
  Compact(kStartList);
  if (startUnsorted_) PutStartsInOrder();
  // Components that become live during the pass join it at the end and start in it too.
  for (size_t i = 0; i < l.size(); ++i) {
    if (i + kAhead < l.size()) FetchAhead(l[i + kAhead]);
    Component* c = l[i];
    if (!c) continue;
    RecordOf(*c).slots[kStartList] = -1;
    if (Has(*c, kDestroyPending | kStarted) || !Has(*c, kLive)) continue;
    Set(*c, kStarted);
    if (c->hooks_ & (1 << kStartList)) Guard(*c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
  }
  l.clear();
  holes_[kStartList] = 0;
  startUnsorted_ = false;
  lastStartSerial_ = 0;
  startBreaks_.clear();
}

void LifeCycle::PutStartsInOrder() {
  // The list is made of a few runs in order: components that became live one after another,
  // and between them those made elsewhere meanwhile (a scene's components that make the
  // persistent services as they are created: a short run). Each run is merged into the ordered
  // part before it, where it begins is known from the joins; a short one by a search for each
  // of its entries, reading no other serials, and one move of the entries between. Long runs,
  // or many, are merged or sorted by key.
  constexpr size_t kFewRuns = 16;
  auto& l = lists_[kStartList];
  auto& breaks = startBreaks_;
  if (breaks.size() <= kFewRuns) {
    bool merged = true;
    for (size_t r = 0; r < breaks.size() && merged; ++r) {
      const size_t end = r + 1 < breaks.size() ? breaks[r + 1] : l.size();
      merged = MergeShortRun(0, breaks[r], end);
    }
    if (merged) return;
  }
  OrderStartsByKey();
}

bool LifeCycle::MergeShortRun(size_t a, size_t m, size_t b) {
  constexpr size_t kShort = 4096;
  auto& l = lists_[kStartList];
  if (a >= m || m >= b) return true;
  const auto serial = [this](const Component* c) { return RecordOf(*c).serial; };
  if (serial(l[m - 1]) < serial(l[m])) return true;  // already in order
  auto& held = startShortRun_;
  const auto at = [&](size_t i) { return l.begin() + static_cast<std::ptrdiff_t>(i); };
  if (m - a <= kShort) {
    // The front run is short: each of its entries goes before the first of the back run that
    // is later than it; the back run's entries move towards the front, each once.
    held.assign(at(a), at(m));
    size_t out = a, from = m;
    for (Component* c : held) {
      const std::uint64_t s = serial(c);
      const size_t to = static_cast<size_t>(
          std::partition_point(at(from), at(b), [&](const Component* x) { return serial(x) < s; }) - l.begin());
      out = static_cast<size_t>(std::move(at(from), at(to), at(out)) - l.begin());
      from = to;
      l[out++] = c;
    }
  } else if (b - m <= kShort) {
    // The back run is short: the same from the end.
    held.assign(at(m), at(b));
    size_t out = b, from = m;
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
      const std::uint64_t s = serial(*it);
      const size_t to = static_cast<size_t>(
          std::partition_point(at(a), at(from), [&](const Component* x) { return serial(x) < s; }) - l.begin());
      out = static_cast<size_t>(std::move_backward(at(to), at(from), at(out)) - l.begin());
      from = to;
      l[--out] = *it;
    }
  } else {
    return false;
  }
  held.clear();
  return true;
}

void LifeCycle::OrderStartsByKey() {
  auto& l = lists_[kStartList];
  auto& keyed = startKeyed_;
  keyed.clear();
  keyed.reserve(l.size());
  for (Component* c : l) keyed.push_back(Keyed{RecordOf(*c).serial, c});
  auto& runs = startRuns_;
  runs.clear();
  runs.push_back(0);
  for (size_t i = 1; i < keyed.size(); ++i)
    if (keyed[i].serial < keyed[i - 1].serial) runs.push_back(i);
  runs.push_back(keyed.size());
  const auto bySerial = [](const Keyed& a, const Keyed& b) { return a.serial < b.serial; };
  constexpr size_t kMergedRuns = 16;
  if (runs.size() - 1 > kMergedRuns) {
    std::sort(keyed.begin(), keyed.end(), bySerial);
  } else {
    auto& other = startMerged_;
    other.resize(keyed.size());
    while (runs.size() > 2) {
      size_t kept = 0;
      for (size_t r = 0; r + 1 < runs.size(); r += 2) {
        const size_t from = runs[r], middle = runs[r + 1];
        const size_t to = r + 2 < runs.size() ? runs[r + 2] : middle;
        std::merge(keyed.begin() + static_cast<std::ptrdiff_t>(from), keyed.begin() + static_cast<std::ptrdiff_t>(middle),
                   keyed.begin() + static_cast<std::ptrdiff_t>(middle), keyed.begin() + static_cast<std::ptrdiff_t>(to),
                   other.begin() + static_cast<std::ptrdiff_t>(from), bySerial);
        runs[kept++] = from;
      }
      runs[kept++] = keyed.size();
      runs.resize(kept);
      keyed.swap(other);
    }
  }
  for (size_t i = 0; i < keyed.size(); ++i) l[i] = keyed[i].component;
}

template <class Hook>
void LifeCycle::RunHook(List list, const char* hookName, Hook&& hook, const std::vector<std::uint8_t>* asleep) {
  // Components of a class made one after another lie side by side in the world's pool, so the
  // walk reads memory in order. A list too long for the cache asks for each component's first
  // two lines (its flags, and what its hook reads first) some way ahead; shorter lists stay in
  // the cache, where the extra instructions would only cost, and are walked by a loop without
  // them. The placements a moving hook writes lie in order in the world's store, which the
  // processor fetches ahead by itself (asking for them as well was slower).
  constexpr size_t kLongList = 32768;
  if (lists_[list].size() >= kLongList)
    Pass<true>(list, hookName, hook, asleep);
  else
    Pass<false>(list, hookName, hook, asleep);
}

template <bool kFetchAhead, class Hook>
void LifeCycle::Pass(List list, const char* hookName, Hook& hook, const std::vector<std::uint8_t>* asleep) {
  // Components added during the pass wait for their first frame; destruction waits for the end
  // of the frame, so the list only grows while we walk it.
  auto& l = lists_[list];
  const size_t count = l.size();
  // Far enough ahead for a load from memory to arrive by the time its component is reached.
  constexpr size_t kFetchDistance = 2 * kAhead;
  for (size_t i = 0; i < count; ++i) {
    if (asleep && (*asleep)[i]) {
      // Sleepers come in runs (objects made together rest together): find the next one awake.
      const std::uint8_t* from = asleep->data() + i;
      const void* awake = std::memchr(from, 0, count - i);
      if (!awake) break;
      i += static_cast<size_t>(static_cast<const std::uint8_t*>(awake) - from);
    }
    if constexpr (kFetchAhead) {
      if (i + kFetchDistance < count)
        if (const Component* next = l[i + kFetchDistance]) FetchAhead(next, 2);
    }
    Component* c = l[i];
    if (!c || (c->state_ & kRuns) != (kLive | kStarted)) continue;
    Guard(*c, hookName, [&] { hook(*c); });
  }
}

void LifeCycle::RunPhysicsSteps() {
  RunHook(kPhysicsList, "OnPhysicsStep", [](Component& c) { c.OnPhysicsStep(); });
}
void LifeCycle::RunFrames() {
  // Read through the vector: a component joining during the pass may move its storage.
  RunHook(kFrameList, "OnFrame", [](Component& c) { c.OnFrame(); }, &frameAsleep_);
}
void LifeCycle::RunLateFrames() {
  RunHook(kLateList, "OnLateFrame", [](Component& c) { c.OnLateFrame(); });
}
void LifeCycle::RunGui() {
  RunHook(kGuiList, "OnGui", [](Component& c) { c.OnGui(); });
}

void LifeCycle::RunRoutines(RoutineTiming timing) {
  const size_t count = routines_.size();
  bool finished = false;
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].routine && routines_[i].timing != timing) continue;
    if (!routines_[i].routine) {
      finished = true;
      continue;
    }
    Component* owner = routines_[i].alive.get();
    if (!owner || Has(*owner, kDestroyPending) || !Has(*owner, kLive)) {
      routines_[i].routine = nullptr;
      finished = true;
      continue;
    }
    // The routine may start others, which can move the list: call it from a local. Exchanged,
    // not moved: a moved-from std::function need not be empty (libc++'s keeps a small target).
    Routine routine = std::exchange(routines_[i].routine, nullptr);
    bool more = false;
    Guard(*owner, "a routine", [&] { more = routine(); });
    if (more && routines_[i].owner == owner) {
      routines_[i].routine = std::move(routine);
    } else {
      finished = true;
    }
  }
  if (finished) std::erase_if(routines_, [](const RoutineSlot& s) { return !s.routine; });
}

}  // namespace tide::engine
