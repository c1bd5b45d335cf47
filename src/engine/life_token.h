#pragma once

#include <memory>

namespace tide::engine {

// Something whose death others must notice without owning it: engine objects, action steps,
// worlds. Watchers keep a weak reference that expires when the token's owner goes.
class LifeToken {
 public:
  using Watch = std::weak_ptr<const bool>;

  LifeToken() = default;
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

  // The token is made with the first watch, so an owner nobody watches costs no allocation.
  Watch watch() const {
    if (!alive_ && !ended_) alive_ = std::make_shared<const bool>(true);
    return alive_;
  }
  // Ends the life early, before the owner's destructor has finished.
  void End() {
    alive_.reset();
    ended_ = true;
  }

 private:
  mutable std::shared_ptr<const bool> alive_;
  bool ended_ = false;
};

}  // namespace tide::engine
