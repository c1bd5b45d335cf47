#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "framework/actions/action_list.h"

namespace tide::framework {

// An interactive spot of a scene; using it runs its list.
class Hotspot : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Hotspot";
  template <class V>
  void Fields(V& v) {
    v("useList", useList);
  }

  engine::Handle<ActionList> useList;
  void Use();
};

}  // namespace tide::framework
