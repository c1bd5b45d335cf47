#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace tide::engine {

// A data asset: lives outside scenes, shared by whoever loads it.
class Asset : public NamedObject {};

// Resource assets by name. Find finds an asset of the asked type under the name, or nothing.
class Resources {
 public:
  void Add(std::string name, std::shared_ptr<Asset> asset) {
    if (asset) asset->name(name);
    assets_.insert_or_assign(std::move(name), std::move(asset));
  }
  void Remove(std::string_view name) {
    if (auto it = assets_.find(name); it != assets_.end()) assets_.erase(it);
  }
  template <class T>
  std::shared_ptr<T> Find(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }

 private:
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
};

}  // namespace tide::engine
