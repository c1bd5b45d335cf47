#include "framework/inventory/inventory_bar.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/menus/menu.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_lookup.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"

namespace tide::framework {

namespace {

const InventoryItem* ItemOf(engine::World& world, int itemID) {
  auto references = References::Find(world);
  if (!references) return nullptr;
  auto manager = std::dynamic_pointer_cast<InventoryManager>(references->slot(ManagerKind::Inventory));
  return manager ? manager->GetItem(itemID) : nullptr;
}

const engine::Texture* IconOf(engine::World& world, int itemID) {
  const InventoryItem* item = ItemOf(world, itemID);
  if (!item || item->icon.empty()) return nullptr;
  return world.resources().Find<engine::Texture>(item->icon).get();
}

engine::Rect Inset(const engine::Rect& r, float by) {
  return engine::Rect{r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

}  // namespace

std::string ItemLabel(engine::World& world, int itemID) {
  const InventoryItem* item = ItemOf(world, itemID);
  return item && !item->label.empty() ? item->label : fmt::format("item {}", itemID);
}

InventoryBar& InventoryBar::Get(engine::World& world) {
  if (InventoryBar* bar = Find(world)) return *bar;
  InventoryBar& bar = world.persistentScene().CreateObject(std::string(kObjectName)).Add<InventoryBar>();
  bar.menu();  // there from the start, for the steps that turn it on and off
  return bar;
}

InventoryBar* InventoryBar::Find(engine::World& world) { return FindOnPersistentRoot<InventoryBar>(world, kObjectName); }

Menu& InventoryBar::menu() const {
  PlayerMenus& menus = PersistentServices::Get(world()).playerMenus();
  if (Menu* menu = menus.GetMenuWithName(kMenuName)) return *menu;
  // A game without a menu of its own for the inventory gets the bar open.
  Menu& made = menus.AddMenu(std::string(kMenuName));
  made.isVisible = true;
  return made;
}

bool InventoryBar::isOpen() const { return menu().IsVisible(); }
void InventoryBar::Open(bool open) { menu().isVisible = open; }

std::vector<InventoryBar::Slot> InventoryBar::Slots() const {
  std::vector<Slot> slots;
  float x = kMargin + kPadding;
  for (const RuntimeInventory::Carried& carried : PersistentServices::Get(world()).runtimeInventory().localItems) {
    if (carried.count <= 0) continue;
    slots.push_back(Slot{engine::Rect{x, kMargin + kPadding, kSlotSize, kSlotSize}, carried.itemID});
    x += kSlotSize + kGap;
  }
  return slots;
}

engine::Rect InventoryBar::Strip() const {
  const std::vector<Slot> slots = Slots();
  if (slots.empty()) return {};
  const float width = static_cast<float>(slots.size()) * (kSlotSize + kGap) - kGap + 2 * kPadding;
  return engine::Rect{kMargin, kMargin, width, kSlotSize + 2 * kPadding};
}

bool InventoryBar::Shows() const { return !Slots().empty(); }

int InventoryBar::ItemAt(const engine::Vector2& at) const {
  if (!Shows() || !isOpen()) return -1;
  for (const Slot& slot : Slots())
    if (slot.rect.Contains(at.x, at.y)) return slot.itemID;
  return -1;
}

std::string InventoryBar::LabelAt(const engine::Vector2& at) const {
  if (!Shows()) return {};
  if (!isOpen()) return Tab().Contains(at.x, at.y) ? std::string(kMenuName) : std::string();
  const int item = ItemAt(at);
  return item < 0 ? std::string() : ItemLabel(world(), item);
}

void InventoryBar::AddDrawItems(const engine::DrawView&, std::vector<engine::DrawItem>& items) const {
  if (!Shows()) return;
  const engine::Handle<engine::SceneObject> self(sceneObject());
  auto add = [&](const engine::Rect& rect, engine::Colour colour, int order, const engine::Texture* texture = nullptr,
                 bool hit = false) {
    engine::DrawItem item;
    item.texture = texture;
    item.rect = rect;
    item.colour = colour;
    item.layer = kLayer;
    item.order = order;
    // The strip and the tab are what the pointer is over; the slots on them are the bar's to tell apart.
    if (hit) item.object = self;
    items.push_back(item);
  };
  const int selected = PersistentServices::Get(world()).runtimeInventory().selectedItemID();
  const std::vector<Slot> slots = Slots();
  if (isOpen()) {
    add(Strip(), engine::Colour{0.07f, 0.09f, 0.14f, 0.9f}, 0, nullptr, true);
    for (const Slot& slot : slots) {
      if (slot.itemID == selected) add(Inset(slot.rect, -3), engine::Colour{1.0f, 0.82f, 0.35f, 1}, 1);
      add(slot.rect, engine::Colour{0.16f, 0.22f, 0.33f, 1}, 2);
      if (const engine::Texture* icon = IconOf(world(), slot.itemID))
        add(Inset(slot.rect, kPadding), engine::Colour{}, 3, icon);
    }
  } else {
    add(Tab(), engine::Colour{0.16f, 0.22f, 0.33f, 0.95f}, 0, nullptr, true);
  }
  // An item of the bar selected goes with the pointer, beside it, until it is used or put back,
  // whether the bar is open or not.
  if (std::any_of(slots.begin(), slots.end(), [&](const Slot& slot) { return slot.itemID == selected; })) {
    const engine::Vector2 at = world().pointer().position();
    const engine::Texture* icon = IconOf(world(), selected);
    add(engine::Rect{at.x + 12, at.y + 12, 40, 40}, icon ? engine::Colour{} : engine::Colour{1.0f, 0.82f, 0.35f, 1}, 4,
        icon);
  }
}

void InventoryBar::PutBack() {
  RuntimeInventory& inventory = PersistentServices::Get(world()).runtimeInventory();
  const int item = inventory.selectedItemID();
  if (item < 0) return;
  inventory.SetNull();
  DebugLog::Info(world(), fmt::format("The {} is put back", ItemLabel(world(), item)));
}

void InventoryBar::PointerPressed(engine::PointerEvent& event) {
  // Closed, the tab is all there is of it to press (or the keyboard's focus presses it).
  if (!isOpen()) {
    Open(true);
    return;
  }
  RuntimeInventory& inventory = PersistentServices::Get(world()).runtimeInventory();
  int item = ItemAt(event.position);
  // A press on the bar from somewhere else (the keyboard's focus, which presses the bar as a
  // whole where the pointer is not) takes the next item, and from the last one none.
  const std::vector<Slot> slots = Slots();
  if (item < 0 && !slots.empty() && !Strip().Contains(event.position.x, event.position.y)) {
    auto at = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.itemID == inventory.selectedItemID(); });
    if (at != slots.end() && ++at == slots.end()) {
      item = inventory.selectedItemID();  // put back
    } else {
      item = at == slots.end() ? slots.front().itemID : at->itemID;
    }
  }
  if (item < 0) return;
  if (inventory.selectedItemID() == item) {
    PutBack();
    return;
  }
  inventory.SelectItemByID(item, SelectItemMode::Use);
  DebugLog::Info(world(), fmt::format("The {} is selected to use", ItemLabel(world(), item)));
}

}  // namespace tide::framework
