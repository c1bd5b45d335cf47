#pragma once

#include <string>
#include <string_view>

#include "framework/actions/action_step.h"

namespace tide::framework {

// Turns one of the player's menus on or off by its name: the inventory bar (the menu
// "Inventory") among them.
class MenuStateStep : public ActionStep {
 public:
  static constexpr std::string_view kTypeName = "MenuStateStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("menuName", menuName);
    v("change", change, {"TurnOn", "TurnOff"});
  }

  // The numbers are stored with the game's data.
  enum class Change { TurnOn = 0, TurnOff = 1 };

  std::string menuName;
  Change change = Change::TurnOn;

  MenuStateStep();
  float Run() override;
};

}  // namespace tide::framework
