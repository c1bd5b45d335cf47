#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace tide::engine {

// Ends a listening when it goes (or when End() is called). Moves, does not copy.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
  Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      End();
      end_ = std::exchange(other.end_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { End(); }

  void End() {
    if (auto end = std::exchange(end_, nullptr)) end();
  }
  bool active() const { return static_cast<bool>(end_); }

 private:
  std::function<void()> end_;
};

}  // namespace tide::engine
