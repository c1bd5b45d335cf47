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
  ~LifeToken() { Release(); }

  // The token is made with the first watch, so an owner nobody watches costs no allocation.
  Watch watch() const {
    if (!life_) {
      auto made = std::make_shared<Life>();
      made->self = std::shared_ptr<const bool>(made, &made->alive);
      life_ = made.get();
    }
    return life_->self;
  }
  // Ends the life early, before the owner's destructor has finished: every watch of it, past or
  // future, is expired, and no new life is made for it.
  void End() {
    Release();
    life_ = &kEnded;
  }

 private:
  // What the watches share. It holds the one strong reference to itself, so that the token is a
  // single pointer: every engine object has one, and a component's own fields then start that
  // much nearer its vtable pointer.
  struct Life {
    bool alive = true;
    std::shared_ptr<const bool> self;
  };
  void Release() {
    if (life_ && life_ != &kEnded) {
      // The last strong reference goes here, and the life with it; the watches see it expired.
      const std::shared_ptr<const bool> last = std::move(life_->self);
    }
  }
  // An ended token's: no strong reference, so every watch taken from it is expired.
  static inline constinit Life kEnded{false, {}};
  mutable Life* life_ = nullptr;
};

}  // namespace tide::engine
