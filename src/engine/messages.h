#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tide::engine {

class SceneObject;
class World;

// Messages addressed by name to a scene object, the way a host outside the engine (the iOS
// app) reaches the game: it knows an object's name and a method name, and passes at most one
// text. A component that answers such messages derives from MessageReceiver beside Component
// and registers a handler per message name.
class MessageReceiver {
 public:
  // The argument is absent when the sender passed none.
  using Handler = std::function<void(const std::optional<std::string>& argument)>;

  virtual ~MessageReceiver() = default;

 protected:
  // A class that answers a fixed set of messages, each the same for all its objects, may answer
  // them here instead of registering handlers, so that nothing is made per object (a scene of
  // many moveables made a table and a handler for each). Asked only when no registered handler
  // takes the message: whether it takes it, and then to run it.
  virtual bool Takes(std::string_view message) const {
    (void)message;
    return false;
  }
  virtual void Take(std::string_view message, const std::optional<std::string>& argument) {
    (void)message;
    (void)argument;
  }

  void ReceiveMessage(std::string message, Handler handler) {
    if (!handlers_) handlers_ = std::make_unique<Handlers>();
    handlers_->insert_or_assign(std::move(message), std::move(handler));
  }

 private:
  friend int Deliver(SceneObject&, std::string_view, const std::optional<std::string>&);
  using Handlers = std::map<std::string, Handler, std::less<>>;
  // Out of line: a receiver is a base of components whose own fields the frame passes read, and
  // most receivers take a message or two, if any.
  std::unique_ptr<Handlers> handlers_;
};

// Delivers a message to every component of `target` that takes it, in component order, and
// returns how many took it. A handler's error is logged (naming the component) and delivery
// goes on. Main thread only.
int Deliver(SceneObject& target, std::string_view message, const std::optional<std::string>& argument = {});

// The same, to the first active object called `objectName` in the open scenes or among the
// objects kept across loads. Logs a warning when nothing there takes the message.
int Deliver(World& world, std::string_view objectName, std::string_view message,
            const std::optional<std::string>& argument = {});

}  // namespace tide::engine
