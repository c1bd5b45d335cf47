#pragma once

#include <string>

namespace tide::engine {
class Scene;
}

namespace tide::framework {

enum class ChooseSceneBy { Number = 0, Name = 1 };

// A scene described by its build number or its name, as steps and records hand it to the
// scene changer.
struct SceneReference {
  std::string name;
  int number = -1;

  SceneReference() = default;
  SceneReference(std::string sceneName, int buildNumber) : name(std::move(sceneName)), number(buildNumber) {}

  // By name when asked to and the (token-converted) name is not empty; otherwise by number.
  static SceneReference Choose(ChooseSceneBy chooseSceneBy, const std::string& convertedName, int sceneNumber);
  static SceneReference Of(const engine::Scene& scene);

  // The name when there is one, otherwise the number in decimal.
  std::string Label() const;
  // Both named: the names decide; otherwise the build numbers do.
  bool Matches(const SceneReference& other) const;
  bool Matches(const engine::Scene& scene) const;

  friend bool operator==(const SceneReference&, const SceneReference&) = default;
};

}  // namespace tide::framework
