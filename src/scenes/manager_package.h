#pragma once

#include <memory>
#include <string_view>

#include "engine/resources.h"
#include "framework/settings/references.h"
#include "framework/settings/settings.h"

namespace tide::engine {
class World;
}

namespace tide {

// A set of the framework's managers that an authoring tool can make current in one step.
class ManagerPackage : public engine::Asset {
 public:
  static constexpr std::string_view kTypeName = "ManagerPackage";
  template <class V>
  void Fields(V& v) {
    v("actionsManager", actionsManager);
    v("sceneManager", sceneManager);
    v("settingsManager", settingsManager);
    v("inventoryManager", inventoryManager);
    v("variablesManager", variablesManager);
    v("speechManager", speechManager);
    v("cursorManager", cursorManager);
    v("menuManager", menuManager);
  }

  std::shared_ptr<framework::ManagerAsset> actionsManager;
  std::shared_ptr<framework::ManagerAsset> sceneManager;
  std::shared_ptr<framework::ManagerAsset> settingsManager;
  std::shared_ptr<framework::ManagerAsset> inventoryManager;
  std::shared_ptr<framework::ManagerAsset> variablesManager;
  std::shared_ptr<framework::ManagerAsset> speechManager;
  std::shared_ptr<framework::ManagerAsset> cursorManager;
  std::shared_ptr<framework::ManagerAsset> menuManager;

  // Writes every manager the package holds into the references asset and logs how many.
  void AssignManagers(engine::World& world);
};

}  // namespace tide
