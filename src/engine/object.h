#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/life_token.h"

namespace tide::engine {

class World;
class LifeCycle;

class ObjectPool;
struct PoolDelete;

// Base of everything the engine owns and hands out weak handles to: scenes, scene objects,
// components and assets. The object's life token dies with it, which is what makes every
// Handle to it read empty afterwards.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& name() const = 0;
  virtual void name(std::string value) = 0;

  // True once Destroy() has been asked for; the object goes away at the end of the frame.
  bool destroyPending() const { return (state_ & 1) != 0; }

  LifeToken::Watch lifeToken() const { return life_.watch(); }

 private:
  // Only the life cycle changes the state, so no subclass can break its invariants.
  friend class LifeCycle;
  friend class ObjectPool;
  friend struct PoolDelete;
  LifeToken life_;
  // Life-cycle flags, on the cache line that the frame loop's virtual call reads anyway. The
  // object is kept small: a component class's own fields follow right after the engine's.
  std::uint8_t state_ = 0;
  bool pooled_ = false;  // made in an ObjectPool
};

// An object that keeps a name of its own (a component goes by its scene object's).
class NamedObject : public Object {
 public:
  const std::string& name() const final { return name_; }
  void name(std::string value) final { name_ = std::move(value); }

 private:
  std::string name_;
};

// A weak reference to an engine object: reads as empty once the target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) life_ = target->lifeToken();
  }
  Handle(T& target) : Handle(&target) {}
  template <class U>
  requires std::convertible_to<U*, T*> &&(!std::same_as<U, T>)Handle(const Handle<U>& other)
      : Handle(static_cast<T*>(other.get())) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  LifeToken::Watch life_;
};

// The short name of a type as the log shows it: "PlatformEditor", not "tide::PlatformEditor".
std::string ShortTypeName(const std::type_info& type);

}  // namespace tide::engine
