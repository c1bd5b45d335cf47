#pragma once

#include <string_view>

#include "engine/content/content_check.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/actions/action_step.h"

namespace tide::framework {

// The player takes an item, or gives one up: `count` of the item `invID` (or of the item an
// inventory-item parameter of the list names) join or leave the inventory in use. When an item
// is taken, the object that showed it in the scene (when given) is switched off, so it can be
// neither seen nor used again.
class InventoryStep : public ActionStep {
 public:
  static constexpr std::string_view kTypeName = "InventoryStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("invID", invID);
    v("count", count);
    v("obToTake", obToTake);
    v("change", change, {"Add", "Remove"});
    v("parameterID", parameterID);
  }

  // The numbers are stored with the game's data.
  enum class Change { Add = 0, Remove = 1 };

  int invID = 0;
  int count = 1;
  engine::Handle<engine::SceneObject> obToTake;
  Change change = Change::Add;
  int parameterID = -1;  // an inventory-item parameter of the list that supplies invID

  InventoryStep();

  void AssignValues(ParameterList& parameters) override;
  // The item it names and its parameter, against what the content and the list declare.
  void CheckContent(engine::ContentCheck& check) const;
  float Run() override;
};

}  // namespace tide::framework
