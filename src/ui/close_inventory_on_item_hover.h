#pragma once

#include <memory>
#include <string_view>

#include "engine/component.h"
#include "engine/input/pointer_input.h"
#include "framework/actions/action_list_asset.h"

namespace tide {

// Runs an action list when the pointer enters its interface element while an inventory item is
// held, so that dragging an item over the element can close the inventory.
class CloseInventoryOnItemHover : public engine::Component, public engine::PointerReceiver {
 public:
  static constexpr std::string_view kTypeName = "CloseInventoryOnItemHover";
  template <class V>
  void Fields(V& v) {
    v("ActionList", ActionList);
  }

  std::shared_ptr<framework::ActionListAsset> ActionList;

  void PointerEntered(engine::PointerEvent& event) override;
};

}  // namespace tide
