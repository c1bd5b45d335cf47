#pragma once

#include <string_view>

#include "engine/component.h"
#include "framework/input/clickable.h"

namespace tide {

// The button handler that opens the game's store page (the store settings' "storePage") in the
// system's browser. Only an absolute http or https address is opened, and never through a shell.
class Link : public engine::Component, public framework::Clickable {
 public:
  static constexpr std::string_view kTypeName = "Link";
  template <class V>
  void Fields(V&) {}

  // False, with a warning, when the address is refused or the system could not open it.
  bool OpenURLsteam();
  // The store page button's binding.
  framework::ClickUse clickUse() const override { return framework::ClickUse::Other; }
  void Clicked() override { OpenURLsteam(); }
};

}  // namespace tide
