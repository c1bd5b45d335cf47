#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/content/content_check.h"
#include "engine/input/pointer_input.h"
#include "engine/render/draw_list.h"
#include "engine/object.h"
#include "framework/actions/action_list.h"
#include "framework/actions/action_list_asset.h"
#include "framework/input/clickable.h"

namespace tide::framework {

// An interactive spot of a scene; using it runs its list. The player uses it by pressing the
// pointer on it where its object shows, or inside its region: a box in its object's space
// (centre and size; none while the size is zero), so a spot with no picture is usable too.
// Pressed while the player has an inventory item selected, it is used with the item: the list
// its item uses give for that item runs (a list of the scene or an asset), and without one the
// player is told it cannot be done; the item is put back either way.
class Hotspot : public engine::Component,
                public engine::PointerReceiver,
                public engine::PointerRegion,
                public Clickable {
 public:
  static constexpr std::string_view kTypeName = "Hotspot";
  template <class V>
  void Fields(V& v) {
    v("useList", useList);
    v("regionCentre", regionCentre);
    v("regionSize", regionSize);
    v("label", label);
    v("itemUses", itemUses);
  }

  // What using an item on the hotspot does.
  struct ItemUse {
    template <class V>
    void Fields(V& v) {
      v("invID", invID);
      v("useList", useList);
      v("asset", asset);
    }
    int invID = 0;
    engine::Handle<ActionList> useList;
    std::shared_ptr<ActionListAsset> asset;
  };

  engine::Handle<ActionList> useList;
  engine::Vector2 regionCentre{0, 0};
  engine::Vector2 regionSize{0, 0};
  // The name the player sees when the pointer is over it; empty: the object's name in words.
  std::string label;
  std::vector<ItemUse> itemUses;
  bool Region(engine::Vector2& centre, engine::Vector2& size) const override {
    centre = regionCentre;
    size = regionSize;
    return size.x > 0 && size.y > 0;
  }
  void Use();
  // The items its uses name, against the content's inventory.
  void CheckContent(engine::ContentCheck& check) const;
  // Uses it with an item; false when the hotspot has no use for that item (nothing is run).
  bool UseItem(int itemID);
  void PointerPressed(engine::PointerEvent&) override;
  ClickUse clickUse() const override { return ClickUse::ByThePress; }
  void Clicked() override {}
};

}  // namespace tide::framework
