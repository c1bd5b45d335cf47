#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/rect.h"
#include "engine/render/draw_list.h"
#include "engine/vectors.h"

namespace tide::framework {

// A part of a menu's screen that draws nothing but that the pointer can be over, so that the
// components on its object hear of it (a CloseInventoryOnItemHover beside the inventory bar):
// a box in screen pixels, there while the menu `menuName` shows (always, without one), and
// with `whileItemHeld` only while the player holds an inventory item, so that it stands in
// the way of nothing else.
class MenuArea : public engine::Component, public engine::DrawSource {
 public:
  static constexpr std::string_view kTypeName = "MenuArea";
  template <class V>
  void Fields(V& v) {
    v("menuName", menuName);
    v("position", position);
    v("size", size);
    v("whileItemHeld", whileItemHeld);
  }

  std::string menuName;
  engine::Vector2 position{0, 0};  // its top-left corner
  engine::Vector2 size{0, 0};
  bool whileItemHeld = false;

  // Whether it is there now.
  bool present() const;
  void AddDrawItems(const engine::DrawView& view, std::vector<engine::DrawItem>& items) const override;
};

}  // namespace tide::framework
