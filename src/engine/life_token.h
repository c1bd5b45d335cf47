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
    if (!alive_) alive_ = std::make_shared<const bool>(true);
    return alive_;
  }
  // Ends the life early, before the owner's destructor has finished. The token then points at
  // a flag without owning it, so it reads as made (no new one is made) while every watch of it,
  // past or future, is expired: one pointer pair, no separate "ended" flag beside it.
  void End() { alive_ = std::shared_ptr<const bool>(std::shared_ptr<const bool>(), &kEnded); }

 private:
  static constexpr bool kEnded = false;
  mutable std::shared_ptr<const bool> alive_;
};

}  // namespace tide::engine
