/*
 * Makes the managers of a package current by writing them into the world's references asset.
 * Fields and slots are paired in one table, which a single loop walks, and the number written
 * decides the closing log line.
 */
#include "scenes/manager_package.h"

#include <fmt/format.h>

#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/settings/references.h"

namespace tide {

void ManagerPackage::AssignManagers(engine::World& world) {
  std::shared_ptr<framework::References> references = framework::References::Find(world);
  if (!references) {
    framework::DebugLog::Error(world, "Can't assign managers - no References file found in Resources folder.");
    return;
  }

  using framework::ManagerKind;
  // Holds pointers to the fields, so building the table copies no shared pointers. A new manager
  // field needs an entry here to be assigned.
  const std::pair<const std::shared_ptr<framework::ManagerAsset>*, ManagerKind> order[] = {
      {&sceneManager, ManagerKind::Scenes},        {&settingsManager, ManagerKind::Settings},
      {&actionsManager, ManagerKind::Actions},     {&variablesManager, ManagerKind::Variables},
      {&inventoryManager, ManagerKind::Inventory}, {&speechManager, ManagerKind::Speech},
      {&cursorManager, ManagerKind::Cursors},      {&menuManager, ManagerKind::Menus},
  };
  int count = 0;
  for (const auto& [field, kind] : order) {
    // An empty field leaves its slot as it was: a package with only a menu manager replaces that
    // one and counts 1.
    if (!*field) continue;
    references->slot(kind) = *field;
    ++count;
  }

  if (count == 0)
    framework::DebugLog::Info(world, name() + " No Mangers assigned.");
  else if (count == 1)
    framework::DebugLog::Info(world, fmt::format("{} - ({}) Manager assigned.", name(), count));
  else
    framework::DebugLog::Info(world, fmt::format("{} - ({}) Managers assigned.", name(), count));
}

}  // namespace tide
