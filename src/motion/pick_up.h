#pragma once

#include <optional>
#include <string_view>

#include "engine/vectors.h"
#include "engine/world.h"
#include "motion/drag_base.h"
#include "motion/lerp_utils.h"

namespace tide {

// An object the player picks up and carries: while held it eases towards the hold point.
class PickUp : public DragBase {
 public:
  static constexpr std::string_view kTypeName = "PickUp";
  template <class V>
  void Fields(V& v) {
    Moveable::Fields(v);
    v("holdPosition", holdPosition);
  }

  engine::Vector3 holdPosition{0, 0, 0};

 protected:
  void OnCreated() override { heldLerp_.emplace(world().time()); }
  // Its own update in place of the moveable's.
  void OnFrame() override {
    if (!isHeld || !heldLerp_) return;
    auto& t = sceneObject().transform();
    t.position(heldLerp_->Update(t.position(), holdPosition, 10));
  }

 private:
  std::optional<LerpUtils::Vector3Lerp> heldLerp_;
};

}  // namespace tide
