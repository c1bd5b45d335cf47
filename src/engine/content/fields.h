#pragma once

// How a class that content may name lists its settings. Beside the class:
//
//   static constexpr std::string_view kTypeName = "ActionScene";  // the class's own name
//   template <class V>
//   void Fields(V& v) {
//     Base::Fields(v);            // a derived class lists its base's fields first
//     v("sceneNumber", sceneNumber);
//     ...
//   }
//
// The field names are the class's own member names; content files use them as keys. A
// `Fields` uses only these call forms:
//
//   v("name", member)
//       bool, int, float, std::string, engine::Vector2/3/4, engine::Quaternion (x, y, z, w),
//       engine::Colour, engine::AnimationCurve, or a std::vector of bool, int, float,
//       std::string, Vector2 or Vector3.
//   v("name", member, {"First", "Second", "Third"})
//       an enum (or a std::vector of one) whose values are 0..n-1: its names in enumerator order.
//   v("name", member, {{"Left", 1}, {"Right", 4}})
//       an enum whose values are not 0..n-1: name/value pairs.
//   v("name", handle)
//       an engine::Handle<T> (or a std::vector of them) to a scene object (T = SceneObject) or
//       to a component of type T in the same scene. Content gives the object's path within its
//       scene ("Quay/Crate") or the object's constant ID (a number); null for none. Resolved
//       after the whole scene is read.
//   v("name", asset)
//       a std::shared_ptr<T> (or a std::vector of them), T an engine::Asset: by the asset's name
//       in the game's asset index.
//   v("name", items)
//       a std::vector<std::unique_ptr<Base>> of a registered family (an action list's steps, a
//       conversation's options): each item is {"type": "<kTypeName>", fields...}.
//   v("name", record)
//       a plain struct with a Fields of its own (or a std::vector of them): a nested object.
//
// Fields also runs on an instance that is in no scene (the table describes each type from a new
// one; checking reads into them), so it touches only the members: no world, no other objects.
// The class must be default-constructible for the same reason.
//
// The classes a Handle<T> or shared_ptr<T> names must be complete where the type is registered:
// the registering source includes their headers.
//
// A value behind accessors is listed through a local copy, which every visitor treats alike:
//   std::string t = text(); v("text", t); text(t);

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/quaternion.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"

namespace tide::engine {

enum class FieldKind : std::uint8_t {
  Bool,
  Int,
  Float,
  Text,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  Colour,
  Curve,
  Enum,
  Reference,
  Asset,
  Items,
  Record,
};

struct EnumValue {
  std::string_view name;
  int value;
};

// An enum's names: either in enumerator order (values 0..n-1) or as name/value pairs.
class EnumNames {
 public:
  explicit EnumNames(std::span<const std::string_view> names) : names_(names) {}
  explicit EnumNames(std::span<const EnumValue> pairs) : pairs_(pairs) {}

  size_t size() const { return pairs_.empty() ? names_.size() : pairs_.size(); }
  std::string_view name(size_t i) const { return pairs_.empty() ? names_[i] : pairs_[i].name; }
  int value(size_t i) const { return pairs_.empty() ? static_cast<int>(i) : pairs_[i].value; }
  // The name of a value, or empty when the enum has none for it.
  std::string_view NameOf(int value) const {
    for (size_t i = 0; i < size(); ++i)
      if (this->value(i) == value) return name(i);
    return {};
  }
  bool Find(std::string_view name, int& value) const {
    for (size_t i = 0; i < size(); ++i)
      if (this->name(i) == name) {
        value = this->value(i);
        return true;
      }
    return false;
  }
  bool Has(int value) const { return !NameOf(value).empty(); }

 private:
  std::span<const std::string_view> names_;
  std::span<const EnumValue> pairs_;
};

// The name content uses for a class: its kTypeName when it has one.
template <class T>
constexpr std::string_view ContentTypeName() {
  if constexpr (requires { T::kTypeName; })
    return T::kTypeName;
  else if constexpr (std::is_same_v<T, SceneObject>)
    return "SceneObject";
  else if constexpr (std::is_same_v<T, Component>)
    return "Component";
  else if constexpr (std::is_same_v<T, Asset>)
    return "Asset";
  else
    return {};
}

// A Handle<T> member, seen without T. Checking reads into components that are in no scene, so
// kinds are told by the language's cast, not by Component::As.
class ReferenceSlot {
 public:
  virtual ~ReferenceSlot() = default;
  // T is SceneObject: the reference names an object, not a component on it.
  virtual bool wantsObject() const = 0;
  virtual bool Accepts(Component& component) const = 0;
  virtual void SetObject(SceneObject* object) = 0;
  virtual void SetComponent(Component* component) = 0;
  // The object the reference names now (the component's object for a component).
  virtual SceneObject* targetObject() const = 0;
  virtual std::string_view targetType() const = 0;
  // A slot for the same member, kept to resolve the reference once the scene is read.
  virtual std::unique_ptr<ReferenceSlot> Clone() const = 0;
};

class ReferenceListSlot {
 public:
  virtual ~ReferenceListSlot() = default;
  virtual size_t size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual std::unique_ptr<ReferenceSlot> At(size_t i) = 0;
};

// A shared_ptr<T> member, T an asset type.
class AssetSlot {
 public:
  virtual ~AssetSlot() = default;
  virtual bool Accepts(const Asset& asset) const = 0;
  virtual void Set(const std::shared_ptr<Asset>& asset) = 0;  // one that Accepts, or nullptr
  virtual Asset* get() const = 0;
  virtual std::string_view targetType() const = 0;
};

class AssetListSlot {
 public:
  virtual ~AssetListSlot() = default;
  virtual size_t size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual std::unique_ptr<AssetSlot> At(size_t i) = 0;
};

// A vector<unique_ptr<Base>> member. Items pass as `void*` pointing at their Base.
class ItemsSlot {
 public:
  virtual ~ItemsSlot() = default;
  virtual const std::type_info& family() const = 0;
  virtual size_t size() const = 0;
  virtual void* At(size_t i) const = 0;
  virtual const std::type_info& TypeAt(size_t i) const = 0;
  virtual void Clear() = 0;
  // Takes ownership of a Base made by the family's registration.
  virtual void Append(void* item) = 0;
};

class FieldVisitor;

class RecordSlot {
 public:
  virtual ~RecordSlot() = default;
  virtual void Visit(FieldVisitor& v) = 0;
};

class RecordListSlot {
 public:
  virtual ~RecordListSlot() = default;
  virtual size_t size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual void Visit(size_t i, FieldVisitor& v) = 0;
};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::is_base_of<Asset, T> {};
template <class T>
struct IsOwnedList : std::false_type {};
template <class T>
struct IsOwnedList<std::vector<std::unique_ptr<T>>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
};

// Which scalar kind a member type is, or nothing.
template <class T>
constexpr int ScalarKindOf() {
  if constexpr (std::is_same_v<T, bool>)
    return static_cast<int>(FieldKind::Bool);
  else if constexpr (std::is_same_v<T, int>)
    return static_cast<int>(FieldKind::Int);
  else if constexpr (std::is_same_v<T, float>)
    return static_cast<int>(FieldKind::Float);
  else if constexpr (std::is_same_v<T, std::string>)
    return static_cast<int>(FieldKind::Text);
  else if constexpr (std::is_same_v<T, Vector2>)
    return static_cast<int>(FieldKind::Vector2);
  else if constexpr (std::is_same_v<T, Vector3>)
    return static_cast<int>(FieldKind::Vector3);
  else if constexpr (std::is_same_v<T, Vector4>)
    return static_cast<int>(FieldKind::Vector4);
  else if constexpr (std::is_same_v<T, Quaternion>)
    return static_cast<int>(FieldKind::Quaternion);
  else if constexpr (std::is_same_v<T, Colour>)
    return static_cast<int>(FieldKind::Colour);
  else if constexpr (std::is_same_v<T, AnimationCurve>)
    return static_cast<int>(FieldKind::Curve);
  else
    return -1;
}

template <class T>
class HandleSlot final : public ReferenceSlot {
 public:
  explicit HandleSlot(Handle<T>& member) : member_(member) {}
  bool wantsObject() const override { return std::is_same_v<T, SceneObject>; }
  bool Accepts(Component& component) const override {
    if constexpr (std::is_same_v<T, SceneObject>)
      return false;
    else if constexpr (std::is_same_v<T, Component>)
      return (void)component, true;
    else
      return dynamic_cast<T*>(&component) != nullptr;
  }
  void SetObject(SceneObject* object) override {
    if constexpr (std::is_same_v<T, SceneObject>) member_ = Handle<T>(object);
  }
  void SetComponent(Component* component) override {
    if constexpr (std::is_same_v<T, Component>)
      member_ = Handle<T>(component);
    else if constexpr (!std::is_same_v<T, SceneObject>)
      member_ = Handle<T>(dynamic_cast<T*>(component));
  }
  SceneObject* targetObject() const override {
    T* target = member_.get();
    if (!target) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
      return target;
    else
      return &static_cast<Component*>(target)->sceneObject();
  }
  std::string_view targetType() const override { return ContentTypeName<T>(); }
  std::unique_ptr<ReferenceSlot> Clone() const override { return std::make_unique<HandleSlot>(member_); }

 private:
  Handle<T>& member_;
};

template <class T>
class HandleListSlot final : public ReferenceListSlot {
 public:
  explicit HandleListSlot(std::vector<Handle<T>>& list) : list_(list) {}
  size_t size() const override { return list_.size(); }
  void Resize(size_t n) override { list_.resize(n); }
  std::unique_ptr<ReferenceSlot> At(size_t i) override { return std::make_unique<HandleSlot<T>>(list_[i]); }

 private:
  std::vector<Handle<T>>& list_;
};

template <class T>
class SharedAssetSlot final : public AssetSlot {
 public:
  explicit SharedAssetSlot(std::shared_ptr<T>& member) : member_(member) {}
  bool Accepts(const Asset& asset) const override {
    if constexpr (std::is_same_v<T, Asset>)
      return (void)asset, true;
    else
      return dynamic_cast<const T*>(&asset) != nullptr;
  }
  void Set(const std::shared_ptr<Asset>& asset) override { member_ = std::dynamic_pointer_cast<T>(asset); }
  Asset* get() const override { return member_.get(); }
  std::string_view targetType() const override { return ContentTypeName<T>(); }

 private:
  std::shared_ptr<T>& member_;
};

template <class T>
class SharedAssetListSlot final : public AssetListSlot {
 public:
  explicit SharedAssetListSlot(std::vector<std::shared_ptr<T>>& list) : list_(list) {}
  size_t size() const override { return list_.size(); }
  void Resize(size_t n) override { list_.resize(n); }
  std::unique_ptr<AssetSlot> At(size_t i) override { return std::make_unique<SharedAssetSlot<T>>(list_[i]); }

 private:
  std::vector<std::shared_ptr<T>>& list_;
};

template <class Base>
class OwnedItemsSlot final : public ItemsSlot {
 public:
  explicit OwnedItemsSlot(std::vector<std::unique_ptr<Base>>& list) : list_(list) {}
  const std::type_info& family() const override { return typeid(Base); }
  size_t size() const override { return list_.size(); }
  void* At(size_t i) const override { return list_[i].get(); }
  const std::type_info& TypeAt(size_t i) const override { return typeid(*list_[i]); }
  void Clear() override { list_.clear(); }
  void Append(void* item) override { list_.emplace_back(static_cast<Base*>(item)); }

 private:
  std::vector<std::unique_ptr<Base>>& list_;
};

template <class R>
class StructSlot final : public RecordSlot {
 public:
  explicit StructSlot(R& record) : record_(record) {}
  void Visit(FieldVisitor& v) override { record_.Fields(v); }

 private:
  R& record_;
};

template <class R>
class StructListSlot final : public RecordListSlot {
 public:
  explicit StructListSlot(std::vector<R>& list) : list_(list) {}
  size_t size() const override { return list_.size(); }
  void Resize(size_t n) override { list_.resize(n); }
  void Visit(size_t i, FieldVisitor& v) override { list_[i].Fields(v); }

 private:
  std::vector<R>& list_;
};

// What walks a Fields: the content reader and writer, the type table's describer, and tests.
// `Scalar` gets a pointer to the member's own type for its kind (bool*, int*, ...,
// AnimationCurve*); `ScalarList` a pointer to the std::vector of it.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Scalar(std::string_view name, FieldKind kind, void* value) = 0;
  virtual void ScalarList(std::string_view name, FieldKind kind, void* list) = 0;
  virtual void Enum(std::string_view name, int& value, const EnumNames& names) = 0;
  virtual void EnumList(std::string_view name, std::vector<int>& values, const EnumNames& names) = 0;
  virtual void Reference(std::string_view name, ReferenceSlot& slot) = 0;
  virtual void ReferenceList(std::string_view name, ReferenceListSlot& list) = 0;
  virtual void AssetReference(std::string_view name, AssetSlot& slot) = 0;
  virtual void AssetList(std::string_view name, AssetListSlot& list) = 0;
  virtual void Items(std::string_view name, ItemsSlot& items) = 0;
  virtual void Record(std::string_view name, RecordSlot& record) = 0;
  virtual void RecordList(std::string_view name, RecordListSlot& list) = 0;

  // --- the call forms a Fields uses ---
  template <class T>
  void operator()(std::string_view name, T& member) {
    if constexpr (ScalarKindOf<T>() >= 0) {
      Scalar(name, static_cast<FieldKind>(ScalarKindOf<T>()), &member);
    } else if constexpr (IsHandle<T>::value) {
      HandleSlot<typename HandleTarget<T>::type> slot(member);
      Reference(name, slot);
    } else if constexpr (IsSharedAsset<T>::value) {
      SharedAssetSlot<typename T::element_type> slot(member);
      AssetReference(name, slot);
    } else if constexpr (IsOwnedList<T>::value) {
      OwnedItemsSlot<typename T::value_type::element_type> slot(member);
      Items(name, slot);
    } else if constexpr (IsVector<T>::value) {
      using E = typename T::value_type;
      if constexpr (ScalarKindOf<E>() >= 0) {
        static_assert(ListableScalar<E>(), "lists hold bool, int, float, std::string, Vector2 or Vector3");
        ScalarList(name, static_cast<FieldKind>(ScalarKindOf<E>()), &member);
      } else if constexpr (IsHandle<E>::value) {
        HandleListSlot<typename HandleTarget<E>::type> slot(member);
        ReferenceList(name, slot);
      } else if constexpr (IsSharedAsset<E>::value) {
        SharedAssetListSlot<typename E::element_type> slot(member);
        AssetList(name, slot);
      } else {
        static_assert(HasFields<E>, "a list's items need a Fields of their own");
        StructListSlot<E> slot(member);
        RecordList(name, slot);
      }
    } else {
      static_assert(HasFields<T>, "this member type has no call form; see engine/content/fields.h");
      StructSlot<T> slot(member);
      Record(name, slot);
    }
  }

  template <class E>
  requires std::is_enum_v<E>
  void operator()(std::string_view name, E& member, std::initializer_list<std::string_view> names) {
    EnumField(name, member, EnumNames(std::span<const std::string_view>(names.begin(), names.size())));
  }
  template <class E>
  requires std::is_enum_v<E>
  void operator()(std::string_view name, E& member, std::initializer_list<EnumValue> pairs) {
    EnumField(name, member, EnumNames(std::span<const EnumValue>(pairs.begin(), pairs.size())));
  }
  template <class E>
  requires std::is_enum_v<E>
  void operator()(std::string_view name, std::vector<E>& member, std::initializer_list<std::string_view> names) {
    EnumListField(name, member, EnumNames(std::span<const std::string_view>(names.begin(), names.size())));
  }
  template <class E>
  requires std::is_enum_v<E>
  void operator()(std::string_view name, std::vector<E>& member, std::initializer_list<EnumValue> pairs) {
    EnumListField(name, member, EnumNames(std::span<const EnumValue>(pairs.begin(), pairs.size())));
  }

 private:
  template <class T>
  struct HandleTarget;
  template <class T>
  struct HandleTarget<Handle<T>> {
    using type = T;
  };
  template <class E>
  static constexpr bool ListableScalar() {
    return std::is_same_v<E, bool> || std::is_same_v<E, int> || std::is_same_v<E, float> ||
           std::is_same_v<E, std::string> || std::is_same_v<E, Vector2> || std::is_same_v<E, Vector3>;
  }
  template <class E>
  void EnumField(std::string_view name, E& member, const EnumNames& names) {
    int value = static_cast<int>(member);
    Enum(name, value, names);
    member = static_cast<E>(value);
  }
  template <class E>
  void EnumListField(std::string_view name, std::vector<E>& member, const EnumNames& names) {
    std::vector<int> values(member.size());
    for (size_t i = 0; i < member.size(); ++i) values[i] = static_cast<int>(member[i]);
    EnumList(name, values, names);
    member.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i) member[i] = static_cast<E>(values[i]);
  }
};

}  // namespace tide::engine
