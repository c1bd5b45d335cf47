#include "framework/debug_log.h"

#include "engine/world.h"

namespace tide::framework {

namespace {
void Write(engine::LogLevel level, std::string_view message, const engine::Object* context) {
  // The prefixed line is built only when the log would write it.
  engine::World* world = engine::World::Current();
  if (world && world->log().wanted()) world->log().Write(level, DebugLog::Line(message), context);
}
}  // namespace

void DebugLog::Info(std::string_view message, const engine::Object* context) {
  Write(engine::LogLevel::Info, message, context);
}
void DebugLog::Warning(std::string_view message, const engine::Object* context) {
  Write(engine::LogLevel::Warning, message, context);
}
void DebugLog::Error(std::string_view message, const engine::Object* context) {
  Write(engine::LogLevel::Error, message, context);
}

}  // namespace tide::framework
