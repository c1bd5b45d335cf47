#pragma once

#include <string_view>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/actions/action_step.h"

namespace tide::framework {

// The player takes an item: it goes into the inventory, and the object that showed it in the
// scene (when given) is switched off, so it can be neither seen nor used again.
class InventoryStep : public ActionStep {
 public:
  static constexpr std::string_view kTypeName = "InventoryStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("invID", invID);
    v("count", count);
    v("obToTake", obToTake);
  }

  int invID = 0;
  int count = 1;
  engine::Handle<engine::SceneObject> obToTake;

  InventoryStep();
  float Run() override;
};

}  // namespace tide::framework
