/*
 * Turns an object into lines of text: first its placement, then its components in the order the
 * object holds them, each looked up in the type table and written as one line of JSON. It keeps
 * nothing between calls.
 */
#include "play/object_description.h"

#include <fmt/format.h>

#include "engine/content/field_json.h"
#include "engine/content/types.h"
#include "engine/object_path.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace tide::play {

std::vector<std::string> DescribeObject(const engine::SceneObject& object, std::string_view path,
                                       const engine::Types& types) {
  std::vector<std::string> lines;
  const auto p = object.transform().position();
  auto r = object.transform().eulerDegrees();
  // One decimal is printed, so 359.97 would round to 360.0 and becomes 0, while 359.9 stays.
  // Negative zero equals 0 and loses its sign by the assignment.
  for (float* angle : {&r.x, &r.y, &r.z})
    if (*angle == 0 || *angle > 359.95f) *angle = 0;  // no "-0.0" or "360.0" for a straight angle
  const auto s = object.transform().localScale;
  lines.push_back(fmt::format(
      "{} in {}: at ({:.2f}, {:.2f}, {:.2f}), turned ({:.1f}, {:.1f}, {:.1f}), scale ({:.2f}, {:.2f}, {:.2f}){}", path,
      object.scene() ? object.scene()->name() : "?", p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z,
      object.onInTree() ? "" : ", switched off"));
  // A reference to another object is written as that object's path.
  engine::WriteContext context{types, nullptr, "inspect",
                               [](engine::SceneObject& target, const std::string&) -> engine::Json {
                                 return engine::ObjectPath(target);
                               }};
  for (const auto& component : object.components()) {
    const engine::Component& held = *component;
    // Taken through a reference, typeid gives the component's actual class, not the base; a class
    // the table lacks gets no line.
    const engine::TypeInfo* type = types.Of(typeid(held));
    if (!type) continue;
    engine::Json fields = engine::Json::object();
    engine::WriteFields(context, *type, static_cast<void*>(component.get()), fields, "");
    // A component switched off is shown as such, whatever its settings.
    if (fields.empty() && held.enabled()) continue;
    // Indent -1 keeps the JSON on one line, and invalid UTF-8 is replaced instead of throwing.
    lines.push_back(fmt::format("{} {}{}: {}", path, type->name, held.enabled() ? "" : " (off)",
                                fields.dump(-1, ' ', false, engine::Json::error_handler_t::replace)));
  }
  return lines;
}

}  // namespace tide::play
