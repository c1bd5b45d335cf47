#pragma once

#include "engine/component.h"

namespace tide {

// Sets the publisher's icon size to large while it is enabled and to small while it is not.
class OrvanaIconController : public engine::Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace tide
