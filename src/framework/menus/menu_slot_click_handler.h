#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/input/pointer_input.h"

namespace tide::framework {

// Sits on the interface object of one slot of a menu element and turns a secondary-button
// click there into a right-click on that slot (on an inventory slot: examine the item).
class MenuSlotClickHandler : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "MenuSlotClickHandler";
  template <class V>
  void Fields(V& v) {
    v("menuName", menuName);
    v("elementName", elementName);
    v("slot", slot);
  }

  std::string menuName;
  std::string elementName;
  int slot = 0;

  // Acts on secondary-button clicks only.
  void Click(const engine::PointerEvent& event);
};

}  // namespace tide::framework
