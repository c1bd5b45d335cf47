#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/content/content_check.h"
#include "engine/content/fields.h"
#include "engine/resources.h"
#include "engine/scene_object.h"

namespace tide::engine {

// Content documents keep their keys in the order they were written, which is the order of each
// class's Fields: a person reading a file finds a class's settings as its header lists them.
using Json = nlohmann::ordered_json;

// One setting of a registered type, as its Fields lists it.
struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  bool list = false;                                    // a std::vector of the kind
  std::vector<std::pair<std::string, int>> enumValues;  // Enum: names and values in order
  std::string target;                                   // Reference, Asset: the target type; Items: the family
  std::vector<FieldInfo> fields;                        // Record: the record's own fields
  Json defaultValue;                                    // as content writes it
};

// A type content may name: its name, how one is made, and its fields.
struct TypeInfo {
  std::string name;
  const std::type_info* type = nullptr;
  const std::type_info* family = nullptr;  // typeid(Component), or the base of an item family
  std::string familyName;                  // "component", "step", ...
  // A new one on its own (not in any scene), as a pointer to its family base; `destroy` frees it.
  std::function<void*()> make;
  std::function<void(void*)> destroy;
  // Components: adds one to a scene object, as a scene build does.
  std::function<Component*(SceneObject&)> add;
  // Runs the type's Fields on one, given as a pointer to its family base.
  std::function<void(void*, FieldVisitor&)> fields;
  // Checks what one names against what the content declares (its CheckContent), once its fields
  // are read; empty for a type that names nothing of the kind.
  std::function<void(const void*, ContentCheck&)> check;
  // What a reader of the type's listing needs beside its fields (a table a number indexes),
  // from its ContentNote(); empty for most.
  std::string note;
  std::vector<FieldInfo> fieldInfo;
  Json defaults = Json::object();  // each field's default, by name

  const FieldInfo* Field(std::string_view fieldName) const;
  bool isComponent() const { return *family == typeid(Component); }
};

// Every type that content may name, registered once per floor by its registration function
// (RegisterEngineTypes, then the framework's and the system's). Loading, writing out, the fault
// reports and the inspector all read this table.
class Types {
 public:
  Types();
  Types(const Types&) = delete;
  Types& operator=(const Types&) = delete;

  // A component type: T has kTypeName and Fields, and is made by SceneObject::Add<T>().
  template <class T>
  void AddComponentType() {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(T::kTypeName);
    info->type = &typeid(T);
    info->family = &typeid(Component);
    info->make = [] { return static_cast<void*>(static_cast<Component*>(new T)); };
    info->destroy = [](void* p) { delete static_cast<Component*>(p); };
    info->add = [](SceneObject& object) -> Component* { return &object.Add<T>(); };
    info->fields = [](void* p, FieldVisitor& v) { static_cast<T*>(static_cast<Component*>(p))->Fields(v); };
    AddCheck<Component, T>(*info);
    Finish(std::move(info));
  }

  // A family of owned items (vector<unique_ptr<Base>> members), named for the fault reports.
  template <class Base>
  void AddItemFamily(std::string name) {
    families_.insert_or_assign(std::type_index(typeid(Base)), std::move(name));
  }

  // An item type of the family Base (an action step, a dialogue option, an asset).
  template <class Base, class T>
  void AddItemType() {
    static_assert(std::is_base_of_v<Base, T>);
    static_assert(std::has_virtual_destructor_v<Base>);
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(T::kTypeName);
    info->type = &typeid(T);
    info->family = &typeid(Base);
    info->make = [] { return static_cast<void*>(static_cast<Base*>(new T)); };
    info->destroy = [](void* p) { delete static_cast<Base*>(p); };
    info->fields = [](void* p, FieldVisitor& v) { static_cast<T*>(static_cast<Base*>(p))->Fields(v); };
    AddCheck<Base, T>(*info);
    Finish(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Of(const std::type_info& type) const;
  // Every registered type, in the order registered.
  const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }
  // The family's name ("step"), or its class's short name when none was given.
  std::string FamilyName(const std::type_info& family) const;

  // The number an object is referred to by (its constant ID), read from one of its components;
  // 0 when the component holds none. The framework says which component that is; without it
  // references go by path only.
  std::function<int(Component&)> objectNumber;

  // Assets every game's index must hold, by name and type: a run without one fails only when it
  // first looks for it, so content without it is a fault.
  struct RequiredAsset {
    std::string name;
    std::string type;
    std::string why;  // what a run does without it, for the fault line
  };
  std::vector<RequiredAsset> requiredAssets;

 private:
  template <class Base, class T>
  static void AddCheck(TypeInfo& info) {
    if constexpr (requires { T::ContentNote(); }) info.note = T::ContentNote();
    if constexpr (requires(const T& t, ContentCheck& c) { t.CheckContent(c); })
      info.check = [](const void* p, ContentCheck& c) {
        static_cast<const T*>(static_cast<const Base*>(p))->CheckContent(c);
      };
  }
  void Finish(std::unique_ptr<TypeInfo> info);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::type_index, std::string> families_;
};

// One made item, freed through its type's registration.
class MadeItem {
 public:
  MadeItem() = default;
  MadeItem(const TypeInfo& type) : type_(&type), item_(type.make()) {}
  MadeItem(MadeItem&& other) noexcept : type_(other.type_), item_(std::exchange(other.item_, nullptr)) {}
  MadeItem& operator=(MadeItem&& other) noexcept {
    std::swap(type_, other.type_);
    std::swap(item_, other.item_);
    return *this;
  }
  ~MadeItem() {
    if (item_) type_->destroy(item_);
  }
  void* get() const { return item_; }
  void* release() { return std::exchange(item_, nullptr); }
  const TypeInfo& type() const { return *type_; }

 private:
  const TypeInfo* type_ = nullptr;
  void* item_ = nullptr;
};

// The engine's own types: cameras, renderers, audio, colliders, bodies, interface texts, ...
void RegisterEngineTypes(Types& types);

}  // namespace tide::engine
