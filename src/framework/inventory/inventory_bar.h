#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/input/pointer_input.h"
#include "engine/rect.h"
#include "engine/render/draw_list.h"
#include "framework/input/clickable.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

class Menu;

// The name the player sees for an inventory item: its label in the inventory manager, else
// "item <ID>".
std::string ItemLabel(engine::World& world, int itemID);

// The inventory bar: a slot for each item the player carries, in a strip at the top left of
// the screen, each with the item's icon. It is the framework's menu "Inventory" (made, open,
// when the game declares none): a menu step turns it off and on like any menu, and
// CloseInventoryOnItemHover's list closes it so. Closed, a tab stands in its place, which a
// press opens again.
//
// A press on a slot selects its item to use (the selected slot is framed), a press on the
// selected one puts it back; a press on the bar as a whole from elsewhere (the keyboard's
// focus) takes the items in turn; a hotspot pressed while an item is selected is used with it. The
// bar is drawn by the draw list like the scene, in front of it, so a press there is found as
// a press on the scene is, with a window or without one.
class InventoryBar : public engine::Component,
                     public engine::DrawSource,
                     public engine::PointerReceiver,
                     public Clickable {
 public:
  static constexpr std::string_view kMenuName = "Inventory";
  // Its object, kept across loads.
  static constexpr std::string_view kObjectName = "InventoryBar";
  // In front of anything a scene sorts.
  static constexpr int kLayer = 1 << 20;
  static constexpr float kMargin = 16;
  static constexpr float kPadding = 6;
  static constexpr float kSlotSize = 64;
  static constexpr float kGap = 6;
  static constexpr float kTabWidth = 96;
  static constexpr float kTabHeight = 24;

  // The bar of the world, on an object of its own kept across loads.
  static InventoryBar& Get(engine::World& world);
  static InventoryBar* Find(engine::World& world);

  struct Slot {
    engine::Rect rect;
    int itemID = 0;
  };

  bool isOpen() const;
  void Open(bool open);
  // The slots of the items carried now, left to right in the order they were taken.
  std::vector<Slot> Slots() const;
  // The strip the open bar covers (empty when nothing is carried), and the tab of the closed one.
  engine::Rect Strip() const;
  static engine::Rect Tab() { return engine::Rect{kMargin, 0, kTabWidth, kTabHeight}; }
  // What the bar shows at a screen point: an item's ID or -1; its label or "" ("Inventory" on
  // the tab).
  int ItemAt(const engine::Vector2& at) const;
  std::string LabelAt(const engine::Vector2& at) const;

  // The item selected goes back (nothing happens with none).
  void PutBack();

  void AddDrawItems(const engine::DrawView& view, std::vector<engine::DrawItem>& items) const override;
  void PointerPressed(engine::PointerEvent& event) override;
  ClickUse clickUse() const override { return ClickUse::ByThePress; }
  void Clicked() override {}

 private:
  Menu& menu() const;
  // Whether the bar shows anything: the open strip with items, or the tab.
  bool Shows() const;
};

}  // namespace tide::framework
