#include "framework/save/scene_store.h"

#include <algorithm>
#include <utility>

#include "engine/scene.h"
#include "engine/tree_walk.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_records.h"
#include "framework/save/state_recorder.h"
#include "framework/variables/local_variables.h"

namespace tide::framework {

std::vector<StateRecorder*> FindRecorders(const engine::Scene& scene) {
  std::vector<StateRecorder*> out;
  engine::WalkTree(scene, [&](engine::SceneObject& o) {
    for (const auto& c : o.components())
      if (auto* recorder = c->As<StateRecorder>(); recorder && !c->destroyPending()) out.push_back(recorder);
  });
  return out;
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

void SceneStore::SaveScene(const engine::Scene& scene) {
  std::vector<Record> records;
  for (StateRecorder* recorder : FindRecorders(scene)) {
    const int id = recorder->RecordId();
    if (id != 0) records.push_back(Record{id, recorder->SaveRecord()});
  }
  std::vector<std::string> locals;
  if (const LocalVariables* variables = scene.FindComponent<LocalVariables>(true))
    for (const Variable& v : variables->vars) locals.push_back(RecordSerialiser::Write(RecordOf(v)));
  Put(scene.name(), std::move(records), std::move(locals));
}

bool SceneStore::RestoreScene(const engine::Scene& scene) {
  auto it = scenes_.find(scene.name());
  if (it == scenes_.end()) return false;
  // Records by ID, looked up once per recorder rather than walked in full for each.
  const std::vector<Record>& records = it->second;
  std::vector<std::pair<int, std::size_t>> byId;
  byId.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) byId.emplace_back(records[i].id, i);
  std::sort(byId.begin(), byId.end());
  for (StateRecorder* recorder : FindRecorders(scene)) {
    const int id = recorder->RecordId();
    if (id == 0) continue;
    auto match = std::lower_bound(byId.begin(), byId.end(), std::pair<int, std::size_t>(id, 0));
    for (; match != byId.end() && match->first == id; ++match) recorder->LoadRecord(records[match->second].data);
  }
  // Last, as the records may read the variables as the scene left them.
  auto locals = locals_.find(scene.name());
  LocalVariables* variables = scene.FindComponent<LocalVariables>(true);
  if (locals != locals_.end() && variables) {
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

const std::vector<SceneStore::Record>* SceneStore::Find(const std::string& sceneName) const {
  auto it = scenes_.find(sceneName);
  return it == scenes_.end() ? nullptr : &it->second;
}

}  // namespace tide::framework
