#include "framework/save/scene_store.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/scene.h"
#include "engine/tree_walk.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_data_component.h"
#include "framework/save/save_records.h"
#include "framework/save/state_recorder.h"
#include "framework/variables/local_variables.h"

namespace tide::framework {

void FindRecorders(const engine::Scene& scene, std::vector<StateRecorder*>& out,
                   std::vector<engine::SceneObject*>* objects) {
  out.clear();
  if (objects) objects->clear();
  engine::WalkTree(scene, [&](engine::SceneObject& o) {
    for (const auto& c : o.components()) {
      // Save-data components first: a component class is found as one without a cast through
      // the type information, which a recorder that is no component class needs.
      StateRecorder* recorder = c->As<SaveDataComponent>();
      if (!recorder) recorder = c->As<StateRecorder>();
      if (!recorder || c->destroyPending()) continue;
      out.push_back(recorder);
      if (objects) objects->push_back(&o);
    }
  });
}

std::vector<StateRecorder*> FindRecorders(const engine::Scene& scene) {
  std::vector<StateRecorder*> out;
  FindRecorders(scene, out);
  return out;
}

std::size_t SceneRecords::CheckedIndex(std::size_t i) const {
  if (i >= entries_.size()) throw std::out_of_range("no kept record " + std::to_string(i));
  return i;
}

namespace {

LocalVariableData RecordOf(const Variable& v) {
  LocalVariableData data;
  data.id = v.id;
  data.intValue = v.intValue;
  data.floatValue = v.floatValue;
  data.textValue = v.textValue;
  data.vectorX = v.vector3Value.x;
  data.vectorY = v.vector3Value.y;
  data.vectorZ = v.vector3Value.z;
  return data;
}

void Apply(const LocalVariableData& data, Variable& v) {
  v.intValue = data.intValue;
  v.floatValue = data.floatValue;
  v.textValue = data.textValue.value_or(std::string());
  v.vector3Value = engine::Vector3(data.vectorX, data.vectorY, data.vectorZ);
}

}  // namespace

namespace {

// A restore of a large scene waits on memory for each recorder's object and its components,
// which lie far apart in it: they are asked for some recorders ahead, the object first, its
// components once the object has come (the first few lines of each, which applying a record
// reads).
constexpr std::size_t kObjectsAhead = 8, kComponentsAhead = 4;
void Prefetch(const void* at, int lines) {
  for (int line = 0; line < lines; ++line) __builtin_prefetch(static_cast<const char*>(at) + 64 * line);
}

// Marks the store's reused lists taken for the life of a save or restore, and says whether
// they were free.
class Taking {
 public:
  explicit Taking(bool& busy) : busy_(busy), free_(!busy) { busy_ = true; }
  ~Taking() {
    if (free_) busy_ = false;
  }
  Taking(const Taking&) = delete;
  Taking& operator=(const Taking&) = delete;
  bool free() const { return free_; }

 private:
  bool& busy_;
  bool free_;
};

}  // namespace

void SceneStore::SaveScene(const engine::Scene& scene) {
  const Taking taking(busy_);
  std::vector<StateRecorder*> ownRecorders;
  SceneRecords ownRecords;
  std::vector<StateRecorder*>& recorders = taking.free() ? recorders_ : ownRecorders;
  SceneRecords& records = taking.free() ? spare_ : ownRecords;
  FindRecorders(scene, recorders);
  // Written into the spare lists and swapped in whole, so that a recorder that throws leaves
  // what was kept as it was.
  records.clear();
  // The spare lists may hold another scene's room: as much as this scene took last time, and
  // an offset for every recorder, are set aside at once.
  auto kept = scenes_.find(scene.name());
  records.reserve(recorders.size(), kept != scenes_.end() ? kept->second.bytes() : 0);
  for (StateRecorder* recorder : recorders) {
    const int id = recorder->RecordId();
    if (id != 0) records.AddWritten(id, [&](std::string& out) { recorder->SaveRecord(out); });
  }
  std::vector<std::string> locals;
  if (const LocalVariables* variables = scene.FindComponent<LocalVariables>(true))
    for (const Variable& v : variables->vars) locals.push_back(RecordSerialiser::Write(RecordOf(v)));
  locals_.insert_or_assign(scene.name(), std::move(locals));
  ++changes_;
  if (kept != scenes_.end())
    std::swap(kept->second, records);  // the spare lists take the old records' room
  else
    scenes_.emplace(scene.name(), std::move(records));
}

bool SceneStore::RestoreScene(const engine::Scene& scene, std::span<const MoveableData> checked) {
  auto it = scenes_.find(scene.name());
  if (it == scenes_.end()) return false;
  const Taking taking(busy_);
  std::vector<StateRecorder*> ownRecorders;
  std::vector<std::pair<int, std::size_t>> ownById;
  std::vector<engine::SceneObject*> ownObjects;
  std::vector<StateRecorder*>& recorders = taking.free() ? recorders_ : ownRecorders;
  std::vector<engine::SceneObject*>& objects = taking.free() ? objects_ : ownObjects;
  std::vector<std::pair<int, std::size_t>>& byId = taking.free() ? byId_ : ownById;
  // Records by ID, looked up once per recorder rather than walked in full for each.
  const SceneRecords& records = it->second;
  byId.clear();
  byId.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) byId.emplace_back(records[i].id, i);
  if (!std::is_sorted(byId.begin(), byId.end())) std::sort(byId.begin(), byId.end());
  // As many recorders as records, most likely: the lists are sized for them at once.
  recorders.reserve(records.size());
  objects.reserve(records.size());
  FindRecorders(scene, recorders, &objects);
  const bool withChecked = !records.empty() && checked.size() == records.size();
  auto next = byId.begin();
  for (std::size_t k = 0; k < recorders.size(); ++k) {
    StateRecorder* recorder = recorders[k];
    if (k + kObjectsAhead < recorders.size()) Prefetch(objects[k + kObjectsAhead], 4);
    if (k + kComponentsAhead < recorders.size())
      for (const auto& c : objects[k + kComponentsAhead]->components()) Prefetch(c.get(), 3);
    const int id = recorder->RecordId();
    if (id == 0) continue;
    // Records are mostly in the recorders' order: the first record of this ID is tried where
    // the last recorder's ended before it is searched for.
    auto match = next;
    if (match == byId.end() || match->first != id || (match != byId.begin() && std::prev(match)->first == id))
      match = std::lower_bound(byId.begin(), byId.end(), std::pair<int, std::size_t>(id, 0));
    for (; match != byId.end() && match->first == id; ++match) {
      if (withChecked)
        recorder->LoadCheckedRecord(records[match->second].data, checked[match->second]);
      else
        recorder->LoadRecord(records[match->second].data);
    }
    next = match;
  }
  // Last, as the records may read the variables as the scene left them. The scene is searched
  // for its variables only when there are some to put back.
  auto locals = locals_.find(scene.name());
  if (locals == locals_.end() || locals->second.empty()) return true;
  if (LocalVariables* variables = scene.FindComponent<LocalVariables>(true)) {
    for (const std::string& text : locals->second) {
      LocalVariableData data;
      if (!RecordSerialiser::Read(text, data)) continue;
      if (Variable* v = variables->Get(data.id)) Apply(data, *v);
    }
  }
  return true;
}

const std::vector<std::string>* SceneStore::FindLocals(const std::string& sceneName) const {
  auto it = locals_.find(sceneName);
  return it == locals_.end() ? nullptr : &it->second;
}

const SceneRecords* SceneStore::Find(const std::string& sceneName) const {
  auto it = scenes_.find(sceneName);
  return it == scenes_.end() ? nullptr : &it->second;
}

}  // namespace tide::framework
