/*
 * Prefixes framework messages and passes them to the world's engine log, the public methods
 * differing only in the level they give one shared helper.
 */
#include "framework/debug_log.h"

#include "engine/log.h"
#include "engine/world.h"

namespace tide::framework {

namespace {
// The check ignores the level, so errors are dropped too while the log is not wanted.
void Write(engine::World& world, engine::LogLevel level, std::string_view message, const engine::Object* context) {
  // The prefixed line is built only when the log would write it.
  if (world.log().wanted()) world.log().Write(level, DebugLog::Line(message), context);
}
}  // namespace

void DebugLog::Info(engine::World& world, std::string_view message, const engine::Object* context) {
  Write(world, engine::LogLevel::Info, message, context);
}
void DebugLog::Warning(engine::World& world, std::string_view message, const engine::Object* context) {
  Write(world, engine::LogLevel::Warning, message, context);
}
void DebugLog::Error(engine::World& world, std::string_view message, const engine::Object* context) {
  Write(world, engine::LogLevel::Error, message, context);
}

}  // namespace tide::framework
