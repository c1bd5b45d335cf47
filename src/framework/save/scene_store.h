#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "framework/save/state_recorder.h"

namespace tide::engine {
class Scene;
class SceneObject;
}  // namespace tide::engine

namespace tide::framework {

// Per-scene storage: the scene changer stores the records of a scene it leaves with
// save-current-scene and restores them when that scene opens again; saved games store and
// restore every scene kept here. The scene's local variables are kept beside its records and
// restored after them, so a record's LoadData sees the variables as they were before the restore.
class SceneStore : public engine::Component {
 public:
  struct Record {
    int id = 0;
    std::string data;
  };

  // Replaces whatever was kept for that scene.
  void SaveScene(const engine::Scene& scene);
  // Hands the kept records to the scene's recorders with the same IDs, then puts back the local
  // variables; false when nothing was kept.
  bool RestoreScene(const engine::Scene& scene);
  // The records kept for the scene with this name, or nullptr.
  const std::vector<Record>* Find(const std::string& sceneName) const;
  // The local variables kept for the scene, one record string a variable, or nullptr.
  const std::vector<std::string>* FindLocals(const std::string& sceneName) const;
  void Clear() {
    scenes_.clear();
    locals_.clear();
  }
  // Keeps these records for the scene, replacing what was kept (a saved game being loaded).
  void Put(std::string sceneName, std::vector<Record> records, std::vector<std::string> locals = {}) {
    locals_.insert_or_assign(sceneName, std::move(locals));
    scenes_.insert_or_assign(std::move(sceneName), std::move(records));
  }
  const std::map<std::string, std::vector<Record>, std::less<>>& scenes() const { return scenes_; }

 private:
  std::map<std::string, std::vector<Record>, std::less<>> scenes_;
  std::map<std::string, std::vector<std::string>, std::less<>> locals_;
};

// Every recorder of a scene, inactive objects included, depth first in root order.
std::vector<StateRecorder*> FindRecorders(const engine::Scene& scene);

}  // namespace tide::framework
