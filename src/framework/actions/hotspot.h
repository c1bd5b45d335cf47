#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "framework/actions/action_list.h"

namespace tide::framework {

// An interactive spot of a scene; using it runs its list.
class Hotspot : public engine::Component {
 public:
  engine::Handle<ActionList> useList;
  void Use();
};

}  // namespace tide::framework
