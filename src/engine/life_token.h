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

  Watch watch() const { return alive_; }
  // Ends the life early, before the owner's destructor has finished.
  void End() { alive_.reset(); }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace tide::engine
