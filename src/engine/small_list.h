#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace tide::engine {

// A list that keeps its first N elements inside itself. Most scene objects hold one or two
// components; a list that went to the heap for them would cost an allocation per object made
// and a free per object freed. Elements keep their order; the list itself neither copies nor
// moves (its owner does not either).
template <class T, std::size_t N>
class SmallList {
 public:
  SmallList() = default;
  SmallList(const SmallList&) = delete;
  SmallList& operator=(const SmallList&) = delete;
  ~SmallList() {
    clear();
    if (!isInline()) ::operator delete (data_, std::align_val_t{alignof(T)});
  }

  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }

  void push_back(T&& value) {
    if (size_ == capacity_) Grow();
    ::new (static_cast<void*>(data_ + size_)) T(std::move(value));
    ++size_;
  }

  // Destroys the elements in order; while one is being destroyed the list still holds it.
  void clear() {
    for (std::size_t i = 0; i < size_; ++i) data_[i].~T();
    size_ = 0;
  }

  // Removes the elements `remove` picks, keeping the others in order; returns how many went.
  template <class Predicate>
  std::size_t EraseIf(Predicate remove) {
    T* kept = std::remove_if(begin(), end(), remove);
    const auto gone = static_cast<std::size_t>(end() - kept);
    for (T* p = kept; p != end(); ++p) p->~T();
    size_ -= static_cast<std::uint32_t>(gone);
    return gone;
  }

 private:
  bool isInline() const { return data_ == reinterpret_cast<const T*>(inline_); }

  void Grow() {
    const std::uint32_t capacity = capacity_ * 2;
    T* grown = static_cast<T*>(::operator new (sizeof(T) * capacity, std::align_val_t{alignof(T)}));
    for (std::size_t i = 0; i < size_; ++i) {
      ::new (static_cast<void*>(grown + i)) T(std::move(data_[i]));
      data_[i].~T();
    }
    if (!isInline()) ::operator delete (data_, std::align_val_t{alignof(T)});
    data_ = grown;
    capacity_ = capacity;
  }

  T* data_ = reinterpret_cast<T*>(inline_);
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = N;
  alignas(T) std::byte inline_[sizeof(T) * N];
};

}  // namespace tide::engine
