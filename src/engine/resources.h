#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace tide::engine {

// A data asset: lives outside scenes, shared by whoever loads it.
class Asset : public NamedObject {};

// Resource assets by name. Find finds an asset of the asked type under the name, or nothing.
// A name not yet known is offered to the finders in the order they were added (a folder of
// pictures, say); what one finds is kept under that name.
class Resources {
 public:
  using Finder = std::function<std::shared_ptr<Asset>(std::string_view name)>;
  void AddFinder(Finder finder) {
    if (finder) finders_.push_back(std::move(finder));
  }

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
    if (it != assets_.end()) return std::dynamic_pointer_cast<T>(it->second);
    for (const auto& finder : finders_)
      if (auto found = finder(name)) {
        found->name(std::string(name));
        auto& kept = assets_[std::string(name)] = std::move(found);
        return std::dynamic_pointer_cast<T>(kept);
      }
    return nullptr;
  }

 private:
  // Found assets are kept on first use, behind a const lookup.
  mutable std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
  std::vector<Finder> finders_;
};

}  // namespace tide::engine
