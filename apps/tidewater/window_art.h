#pragma once

#include "engine/subscription.h"

namespace tide::engine {
class World;
}

namespace tidewater {

// Gives the built-in slice its pictures and its spoken line (content/images, content/sounds):
// a camera where a scene has none, a backdrop sprite per scene, a sprite on each thing the
// player uses, and the keeper's jaw moving with his line. Nothing of it writes to the trace, so
// a run looks the same in its trace with or without a window.
// Dresses each scene as it loads, for as long as the subscription is kept.
[[nodiscard]] tide::engine::Subscription DressDefaultSlice(tide::engine::World& world);

}  // namespace tidewater
