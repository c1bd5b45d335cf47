#pragma once

#include <string_view>

#include "engine/content/content_check.h"
#include "framework/actions/action_step.h"

namespace tide::framework {

// Gives the player an item, or takes one away: `amount` of the item `invID` (or of the item an
// inventory-item parameter names) join or leave the inventory in use.
class InventoryStep : public ActionStep {
 public:
  static constexpr std::string_view kTypeName = "InventoryStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("change", change, {"Add", "Remove"});
    v("invID", invID);
    v("parameterID", parameterID);
    v("amount", amount);
  }

  // The numbers are stored with the game's data.
  enum class Change { Add = 0, Remove = 1 };

  Change change = Change::Add;
  int invID = 0;
  int parameterID = -1;  // an inventory-item parameter of the list that supplies invID
  int amount = 1;

  InventoryStep();

  void AssignValues(ParameterList& parameters) override;
  // The item it names and its parameter, against what the content and the list declare.
  void CheckContent(engine::ContentCheck& check) const;
  float Run() override;
};

}  // namespace tide::framework
