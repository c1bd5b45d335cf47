#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/input/pointer_input.h"
#include "engine/object.h"
#include "framework/actions/action_list.h"
#include "framework/input/clickable.h"

namespace tide::framework {

// An interactive spot of a scene; using it runs its list. The player uses it by pressing the
// pointer on it where its object shows.
class Hotspot : public engine::Component, public engine::PointerReceiver, public Clickable {
 public:
  static constexpr std::string_view kTypeName = "Hotspot";
  template <class V>
  void Fields(V& v) {
    v("useList", useList);
  }

  engine::Handle<ActionList> useList;
  void Use();
  void PointerPressed(engine::PointerEvent&) override { Use(); }
  ClickUse clickUse() const override { return ClickUse::ByThePress; }
  void Clicked() override {}
};

}  // namespace tide::framework
