#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide {

// Sets the publisher's icon size to large while it is enabled and to small while it is not.
class OrvanaIconController : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "OrvanaIconController";
  template <class V>
  void Fields(V&) {}

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace tide
