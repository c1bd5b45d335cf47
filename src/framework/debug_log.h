#pragma once

#include <string>
#include <string_view>

namespace tide::engine {
class Object;
class World;
}  // namespace tide::engine

namespace tide::framework {

// The framework's own log. Its lines go to the engine log with a prefix, so they fall silent
// with the engine log; a line can name the scene object it is about.
class DebugLog {
 public:
  static constexpr std::string_view kPrefix = "Adventure: ";

  static void Info(engine::World& world, std::string_view message, const engine::Object* context = nullptr);
  static void Warning(engine::World& world, std::string_view message, const engine::Object* context = nullptr);
  static void Error(engine::World& world, std::string_view message, const engine::Object* context = nullptr);

  // The line as it reaches the engine log.
  static std::string Line(std::string_view message) { return std::string(kPrefix) + std::string(message); }
};

}  // namespace tide::framework
