/*
 * Delivery has two layers: the overload taking a name picks one object, and the overload taking an
 * object runs the receivers among its components. Receivers are gathered before the first handler
 * runs and checked again at their turn, so a component added by a handler misses this message and
 * one destroyed by a handler is skipped.
 */
#include "engine/messages.h"

#include <fmt/format.h>

#include <vector>

#include "engine/log.h"
#include "engine/world.h"

namespace tide::engine {

int Deliver(SceneObject& target, std::string_view message, const std::optional<std::string>& argument) {
  // A handler may add or destroy components; collect the receivers first.
  std::vector<std::pair<Handle<Component>, MessageReceiver*>> receivers;
  for (const auto& c : target.components())
    if (auto* r = dynamic_cast<MessageReceiver*>(c.get()); r && !c->destroyPending())
      receivers.emplace_back(Handle<Component>(c.get()), r);

  int delivered = 0;
  for (auto& [component, receiver] : receivers) {
    // The handle is tested before the raw receiver pointer is used, since an earlier handler may
    // have destroyed the component and left that pointer dangling.
    if (!component || component->destroyPending()) continue;
    MessageReceiver::Handler handler;
    if (receiver->handlers_)
      if (auto it = receiver->handlers_->find(message); it != receiver->handlers_->end())
        handler = it->second;  // a copy: the handler may replace itself
    if (!handler && !receiver->Takes(message)) continue;
    // Counted before the call, so a receiver that throws still counts as having taken the message.
    ++delivered;
    try {
      if (handler)
        handler(argument);
      else
        receiver->Take(message, argument);
    } catch (const std::exception& e) {
      target.world().log().Error(
          fmt::format("{} on {} failed in {}: {}", component->TypeName(), target.name(), message, e.what()), &target);
    } catch (...) {
      target.world().log().Error(
          fmt::format("{} on {} failed in {}: unknown error", component->TypeName(), target.name(), message), &target);
    }
  }
  return delivered;
}

int Deliver(World& world, std::string_view objectName, std::string_view message,
            const std::optional<std::string>& argument) {
  auto findIn = [&](const Scene& scene) -> SceneObject* {
    SceneObject* found = scene.FindObject(objectName);
    return found && found->onInTree() ? found : nullptr;
  };
  SceneObject* target = nullptr;
  for (const auto& scene : world.scenes())
    if ((target = findIn(*scene))) break;
  if (!target) target = findIn(world.persistentScene());

  int delivered = target ? Deliver(*target, message, argument) : 0;
  // Zero covers both cases: no active object of that name, or one whose components all declined.
  if (delivered == 0) world.log().Warning(fmt::format("Message {} to {} has no receiver", message, objectName));
  return delivered;
}

}  // namespace tide::engine
