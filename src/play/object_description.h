#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tide::engine {
class SceneObject;
class Types;
}  // namespace tide::engine

namespace tide::play {

// What "inspect PATH" shows of an object, one line each: where it stands (position, turn,
// scale, whether it is switched off), then each component's settings that differ from their
// defaults, as content would write them (an action list's steps too), "(off)" after the name of
// a component switched off. `path` is how the object was named.
std::vector<std::string> DescribeObject(const engine::SceneObject& object, std::string_view path,
                                       const engine::Types& types);

}  // namespace tide::play
