#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/input/pointer_input.h"
#include "engine/render/draw_list.h"
#include "engine/object.h"
#include "framework/actions/action_list.h"
#include "framework/input/clickable.h"

namespace tide::framework {

// An interactive spot of a scene; using it runs its list. The player uses it by pressing the
// pointer on it where its object shows, or inside its region: a box in its object's space
// (centre and size; none while the size is zero), so a spot with no picture is usable too.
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
  }

  engine::Handle<ActionList> useList;
  engine::Vector2 regionCentre{0, 0};
  engine::Vector2 regionSize{0, 0};
  bool Region(engine::Vector2& centre, engine::Vector2& size) const override {
    centre = regionCentre;
    size = regionSize;
    return size.x > 0 && size.y > 0;
  }
  void Use();
  void PointerPressed(engine::PointerEvent&) override { Use(); }
  ClickUse clickUse() const override { return ClickUse::ByThePress; }
  void Clicked() override {}
};

}  // namespace tide::framework
