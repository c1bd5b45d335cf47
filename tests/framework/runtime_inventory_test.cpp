// How many of an item the player can hold: an item carried in multiples adds up, one that
// cannot be is held once however often it is given.

#include "framework/inventory/runtime_inventory.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/services/persistent_services.h"
#include "inventory_fixture.h"

namespace tide::framework {
namespace {

struct RuntimeInventoryTest : testing::InventoryTest {
  static constexpr int kCoin = 11;      // carried in multiples
  static constexpr int kStranger = 13;  // an item the manager does not know
  RuntimeInventoryTest() {
    auto manager = std::dynamic_pointer_cast<InventoryManager>(
        References::Find(world)->slot(ManagerKind::Inventory));
    manager->items.push_back(InventoryItem{.id = kCoin, .label = "Coin", .canCarryMultiple = true});
  }
};

TEST_F(RuntimeInventoryTest, AnItemNotCarriedInMultiplesIsHeldOnceAtMost) {
  const struct {
    const char* what;
    int item;
    std::vector<int> adds;
    int held;
  } cases[] = {
      {"given twice", kParrot, {1, 1}, 1},
      {"given three at once", kParrot, {3}, 1},
      {"given none", kParrot, {0}, 0},
      {"coins add up", kCoin, {1, 1, 3}, 5},
      {"an unknown item keeps what it is given", kStranger, {1, 2}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RuntimeInventory& inventory = services().runtimeInventory();
    inventory.localItems.clear();
    inventory.otherPlayersItems.clear();
    for (int add : c.adds) inventory.Add(c.item, add);
    EXPECT_EQ(inventory.Count(c.item), c.held);
    // Another player's inventory holds as many.
    for (int add : c.adds) inventory.Add(c.item, add, inventory.activePlayerID + 1);
    EXPECT_EQ(inventory.Count(c.item, inventory.activePlayerID + 1), c.held);
  }
}

// Taken away, the item can be given again.
TEST_F(RuntimeInventoryTest, AnItemHeldOnceCanBeGivenAgainOnceItIsGone) {
  RuntimeInventory& inventory = services().runtimeInventory();
  inventory.Add(kParrot);
  inventory.Remove(kParrot);
  EXPECT_EQ(inventory.Count(kParrot), 0);
  inventory.Add(kParrot);
  inventory.Add(kParrot);
  EXPECT_EQ(inventory.Count(kParrot), 1);
}

}  // namespace
}  // namespace tide::framework
