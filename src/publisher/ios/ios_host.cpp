/*
 * Carries requests from the game to the app and messages back. ShowAd calls the installed function
 * directly, while answers are queued by TideIOSSendMessage until DeliverMessages passes them to
 * the engine. One mutex guards both the installed functions and the queue, and it is never held
 * while app or game code runs.
 */
#include "publisher/ios/ios_host.h"

#include <fmt/format.h>

#include <deque>
#include <mutex>
#include <optional>

#include "engine/log.h"
#include "engine/messages.h"
#include "engine/world.h"

namespace tide::ios {

namespace {

struct Message {
  std::string object;
  std::string name;
  std::optional<std::string> argument;
};

// The app's side is process-wide, as the app itself is. Never freed: app threads may still post
// while the process exits.
struct HostState {
  std::mutex mutex;
  TideIOSHost host{};
  std::deque<Message> inbox;
};
HostState& State() {
  static HostState* state = new HostState;
  return *state;
}

}  // namespace

void ShowAd(engine::World& world, const std::string& tag) {
  TideIOSHost host;
  {
    // Copied so the lock is released before the call: an app that answers from inside showAd takes
    // the same non-recursive mutex.
    std::lock_guard lock(State().mutex);
    host = State().host;
  }
  if (host.showAd) {
    host.showAd(host.context, tag.c_str());
    return;
  }
  world.log().Info(fmt::format("Orvana: ShowAd({}) (no iOS host installed; the ad ends at once)", tag));
  // Queued like an app's answer, so the ad ends at a later DeliverMessages, not inside this call.
  TideIOSSendMessage("OrvanaSDK", "AdComplete", nullptr);
}

void DeliverMessages(engine::World& world) {
  std::unique_lock lock(State().mutex);
  if (State().inbox.empty()) return;  // the usual frame: no deque made, as one allocates when built
  std::deque<Message> messages;
  // Swapping lets handlers send new messages without deadlock; those wait for the next call.
  messages.swap(State().inbox);
  lock.unlock();
  for (const auto& m : messages) engine::Deliver(world, m.object, m.name, m.argument);
}

void ResetHost() {
  std::lock_guard lock(State().mutex);
  State().host = TideIOSHost{};
  State().inbox.clear();
}

}  // namespace tide::ios

extern "C" void TideIOSSetHost(const TideIOSHost* host) {
  auto& state = tide::ios::State();
  std::lock_guard lock(state.mutex);
  state.host = host ? *host : TideIOSHost{};
}

extern "C" void TideIOSSendMessage(const char* objectName, const char* message, const char* argument) {
  if (!objectName || !message) return;
  auto& state = tide::ios::State();
  std::lock_guard lock(state.mutex);
  // The strings are copied, so the caller may free them on return. A null argument stays distinct
  // from an empty one.
  state.inbox.push_back({objectName, message, argument ? std::optional<std::string>(argument) : std::nullopt});
}
