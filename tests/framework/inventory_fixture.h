#pragma once

// A world whose inventory manager knows a few items, for the inventory bar and the hover label.

#include <memory>

#include "framework/inventory/inventory_manager.h"
#include "framework/settings/references.h"
#include "framework_fixture.h"

namespace tide::framework::testing {

struct InventoryTest : FrameworkTest {
  static constexpr int kParrot = 7;
  static constexpr int kOar = 9;
  InventoryTest() {
    auto references = std::make_shared<References>();
    auto manager = std::make_shared<InventoryManager>();
    manager->items = {InventoryItem{.id = kParrot, .label = "Parrot"}, InventoryItem{.id = kOar, .label = "Oar"}};
    references->slot(ManagerKind::Inventory) = manager;
    world.resources().Add(References::kResourceName, references);
  }
};

}  // namespace tide::framework::testing
