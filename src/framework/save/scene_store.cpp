#include "framework/save/scene_store.h"

#include "engine/scene.h"
#include "engine/tree_walk.h"
#include "framework/save/state_recorder.h"

namespace tide::framework {

std::vector<StateRecorder*> FindRecorders(const engine::Scene& scene) {
  std::vector<StateRecorder*> out;
  engine::WalkTree(scene, [&](engine::SceneObject& o) {
    for (const auto& c : o.components())
      if (auto* recorder = c->As<StateRecorder>(); recorder && !c->destroyPending()) out.push_back(recorder);
  });
  return out;
}

void SceneStore::SaveScene(const engine::Scene& scene) {
  std::vector<Record> records;
  for (StateRecorder* recorder : FindRecorders(scene)) {
    const int id = recorder->RecordId();
    if (id != 0) records.push_back(Record{id, recorder->SaveRecord()});
  }
  scenes_.insert_or_assign(scene.name(), std::move(records));
}

bool SceneStore::RestoreScene(const engine::Scene& scene) {
  auto it = scenes_.find(scene.name());
  if (it == scenes_.end()) return false;
  for (StateRecorder* recorder : FindRecorders(scene)) {
    const int id = recorder->RecordId();
    if (id == 0) continue;
    for (const Record& record : it->second)
      if (record.id == id) recorder->LoadRecord(record.data);
  }
  return true;
}

const std::vector<SceneStore::Record>* SceneStore::Find(const std::string& sceneName) const {
  auto it = scenes_.find(sceneName);
  return it == scenes_.end() ? nullptr : &it->second;
}

}  // namespace tide::framework
