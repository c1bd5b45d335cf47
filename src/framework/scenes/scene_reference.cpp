/*
 * Builds scene references from a step's choice or an open scene, and compares them by name first,
 * then by number.
 */
#include "framework/scenes/scene_reference.h"

#include "engine/scene.h"

namespace tide::framework {

SceneReference SceneReference::Choose(ChooseSceneBy chooseSceneBy, const std::string& convertedName, int sceneNumber) {
  if (chooseSceneBy == ChooseSceneBy::Name && !convertedName.empty()) return SceneReference(convertedName, -1);
  return SceneReference(std::string(), sceneNumber);
}

SceneReference SceneReference::Of(const engine::Scene& scene) {
  return SceneReference(scene.name(), scene.buildIndex());
}

std::string SceneReference::Label() const { return name.empty() ? std::to_string(number) : name; }

bool SceneReference::Matches(const SceneReference& other) const {
  if (!name.empty() && !other.name.empty()) return name == other.name;
  // Two references without a number both hold -1, and the range test keeps them from matching. A
  // bare number 4 does match a named scene numbered 4.
  return number >= 0 && number == other.number;
}

bool SceneReference::Matches(const engine::Scene& scene) const { return Matches(Of(scene)); }

}  // namespace tide::framework
