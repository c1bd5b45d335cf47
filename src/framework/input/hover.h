#pragma once

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/render/draw_list.h"
#include "engine/scene_object.h"
#include "engine/vectors.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

// What the pointer is over, as the player is told it: the object a click there would use (by
// the same rule as clicks: framework/input/clickable.h), what to call it, and whether the
// cursor shows that something can be used there.
struct Hover {
  engine::Handle<engine::SceneObject> object;
  std::string label;  // empty over nothing the player can use
  bool usable = false;
};

// What the pointer at a screen point is over in a frame's draw list. With an inventory item
// selected, a hotspot's label says what the click will do ("Use Parrot on Bell").
Hover HoverAt(engine::World& world, const engine::DrawList& list, const engine::Vector2& at);

// The name the player sees for an object: a hotspot's own label, else the object's name put in
// words ("ExitDoor" is "Exit door").
std::string LabelOf(const engine::SceneObject& object);
std::string InWords(std::string_view name);

}  // namespace tide::framework
