#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/content/content_check.h"
#include "framework/actions/action_step.h"

namespace tide {

// Sends one of the game's story events to the publisher. The game's action lists store the
// event as an index into Events, so the table's entries are never reordered, inserted or removed.
class ActionOrvanaEvent : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "ActionOrvanaEvent";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("_toTrigger", _toTrigger);
  }

  static const std::array<std::string_view, 91> Events;

  int _toTrigger = 0;

  ActionOrvanaEvent();

  float Run() override;
  // The events `_toTrigger` numbers, for the type's listing; a number past them is a fault.
  static std::string ContentNote();
  void CheckContent(engine::ContentCheck& check) const;
};

}  // namespace tide
