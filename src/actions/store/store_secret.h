#pragma once

#include <string>

namespace tide {

// A store credential that must never be logged, shown, saved or sent. It has no text form and
// no stream output; only a store client would ask for the value itself.
class StoreSecret {
 public:
  StoreSecret() = default;
  explicit StoreSecret(std::string value) : value_(std::move(value)) {}

  bool empty() const { return value_.empty(); }
  // For the store client's sign-in only.
  const std::string& RevealForStoreClient() const { return value_; }

  // Two secrets are the same without either showing itself.
  friend bool operator==(const StoreSecret&, const StoreSecret&) = default;

 private:
  std::string value_;
};

}  // namespace tide
