#include "engine/content/scene_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "engine/object_path.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace tide::engine {

namespace {

// What content says about an object itself, beside its components and children.
struct ObjectHeader {
  std::string name;
  std::string label;
  int layer = 0;
  bool on = true;
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};  // Euler degrees
  Vector3 scale{1, 1, 1};

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("label", label);
    v("layer", layer);
    v("on", on);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
  }
};

// An object of a checked document: kept outside any world, so that checking builds nothing.
struct DraftObject {
  std::string name;
  DraftObject* parent = nullptr;
  size_t firstComponent = 0, components = 0;  // its run of the tree's components
};

// How the reader makes objects and components: as drafts, or in a scene.
struct DraftTree {
  // In the order read, which is each after its parent and its elder siblings: an object's
  // components are all read before anything below it.
  std::deque<DraftObject> nodes;
  std::vector<MadeItem> components;

  using Node = DraftObject;
  Node* Make(Node* parent, const ObjectHeader& header) {
    Node& node = nodes.emplace_back();
    node.name = header.name;
    node.parent = parent;
    node.firstComponent = components.size();
    return &node;
  }
  Component* Add(Node* node, const TypeInfo& type) {
    components.emplace_back(type);
    ++node->components;
    return static_cast<Component*>(components.back().get());
  }
  static void Enable(Component*, bool) {}
  // Every node, each after its parent and its elder siblings, with its parent (nullptr for a
  // root) and its name.
  template <class F>
  void ForEachNode(F&& f) {
    for (Node& node : nodes) f(node.parent, node, std::string_view(node.name));
  }
  template <class F>
  void ForEachComponent(Node* node, F&& f) {
    for (size_t i = 0; i < node->components; ++i)
      f(*static_cast<Component*>(components[node->firstComponent + i].get()));
  }
  // A draft is only checked: the slot is not set.
  static void Set(ReferenceSlot&, Node*, Component*) {}
};

bool IsPositiveZero(const Vector3& v) {
  const float zero[3] = {0, 0, 0};
  const float values[3] = {v.x, v.y, v.z};
  return std::memcmp(values, zero, sizeof values) == 0;
}

struct SceneTree {
  Scene& scene;

  using Node = SceneObject;
  Node* Make(Node* parent, const ObjectHeader& header) {
    SceneObject& object = parent ? parent->CreateChild(header.name) : scene.CreateObject(header.name);
    if (!header.label.empty()) object.label(header.label);
    object.layer = header.layer;
    object.transform().localPosition = header.position;
    // No turn is the rotation a new object has already, bit for bit: its three turns' sines and
    // cosines need not be worked out.
    if (!IsPositiveZero(header.rotation)) object.transform().localEulerDegrees(header.rotation);
    object.transform().localScale = header.scale;
    if (!header.on) object.SwitchOn(false);
    return &object;
  }
  Component* Add(Node* node, const TypeInfo& type) { return type.add(*node); }
  static void Enable(Component* component, bool on) { component->enabled(on); }
  // Objects whose destruction is pending are passed over, with what is below them.
  template <class F>
  void ForEachNode(F&& f) const {
    for (const auto& r : scene.roots())
      if (!r->destroyPending()) Visit(nullptr, *r, f);
  }
  template <class F>
  static void Visit(Node* parent, Node& node, F& f) {
    f(parent, node, std::string_view(node.name()));
    for (const auto& c : node.children())
      if (!c->destroyPending()) Visit(&node, *c, f);
  }
  template <class F>
  void ForEachComponent(Node* node, F&& f) {
    for (const auto& c : node->components())
      if (!c->destroyPending()) f(*c);
  }
  static void Set(ReferenceSlot& slot, Node* node, Component* component) {
    if (slot.wantsObject())
      slot.SetObject(node);
    else
      slot.SetComponent(component);
  }
};

// A key's hash mixed with a seed made afresh each run: content cannot be written whose keys all
// land on one slot, as it could be against a hash known in advance.
inline std::uint64_t Mixed(std::uint64_t x) {
  static const std::uint64_t seed = [] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }();
  x ^= seed;
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdu;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53u;
  return x ^ (x >> 33);
}

// Keys to values in one array, open addressed: the indexes of a whole scene, which a table of a
// node per entry made and freed a million times over for a scene of a million objects.
template <class Key, class Value, class Hash>
class FlatTable {
 public:
  void Reserve(size_t count) {
    if (count * 2 > slots_.size()) Grow(count);
  }
  // The value of `key`, set to `value` when it was not there yet; and whether it was added.
  std::pair<Value*, bool> TryEmplace(const Key& key, const Value& value) {
    if ((size_ + 1) * 2 > slots_.size()) Grow(size_ + 1);
    const size_t mask = slots_.size() - 1;
    for (size_t at = Hash()(key) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (!slot.used) {
        slot = Slot{true, key, value};
        ++size_;
        return {&slot.value, true};
      }
      if (slot.key == key) return {&slot.value, false};
    }
  }
  const Value* Find(const Key& key) const {
    if (size_ == 0) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t at = Hash()(key) & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }
  template <class F>
  void ForEach(F&& f) const {
    for (const Slot& slot : slots_)
      if (slot.used) f(slot.key, slot.value);
  }
  size_t size() const { return size_; }

 private:
  struct Slot {
    bool used = false;
    Key key{};
    Value value{};
  };
  void Grow(size_t count) {
    size_t room = 16;
    while (room < count * 2) room *= 2;
    std::vector<Slot> old(room);
    old.swap(slots_);
    size_ = 0;
    for (const Slot& slot : old)
      if (slot.used) TryEmplace(slot.key, slot.value);
  }
  std::vector<Slot> slots_;
  size_t size_ = 0;
};

struct NumberHash {
  size_t operator()(int number) const { return Mixed(static_cast<std::uint32_t>(number)); }
};

// Deeper trees than a game has are refused before they can exhaust the stack.
constexpr int kMaxDepth = 100;

template <class Tree>
class TreeReader {
 public:
  using Node = typename Tree::Node;

  TreeReader(Tree& tree, const SceneReadOptions& options, Faults& faults)
      : tree_(tree),
        options_(options),
        faults_(faults),
        context_{options.types, faults, options.file, options.findAsset, &references_} {}

  void Read(const Json& document) {
    if (!document.is_object()) {
      faults_.Add(options_.file, "", "expected a scene document (an object), got " + Shown(document));
      return;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
      bool known = it.key() == "objects";
      for (auto r : options_.reserved) known = known || r == it.key();
      if (!known) faults_.Add(options_.file, PointerTo("", it.key()), "unknown field of a scene");
    }
    auto objects = document.find("objects");
    if (objects == document.end()) return;
    path_ = "/objects";
    ReadObjects(*objects, nullptr);
    Resolve();
  }

  // Each constant ID met, with the object that has it, by number.
  template <class F>
  void ForEachNumbered(F&& f) const {
    std::vector<std::pair<int, Node*>> sorted;
    sorted.reserve(numbers_.size());
    numbers_.ForEach([&sorted](int number, const Numbered& numbered) { sorted.emplace_back(number, numbered.node); });
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, node] : sorted) f(number, *node);
  }

 private:
  struct Numbered {
    Node* node;
    size_t at, length;  // its pointer in pointers_
  };

  // The pointer of what is read now is `path_`, one text kept for the whole read: a step down
  // appends to it and the step back cuts it again, so that reading an object makes no text of
  // its own (a fault line copies it).
  void Down(std::string_view key) {
    path_ += '/';
    path_ += key;  // the keys stepped through here need no escaping
  }
  void Down(size_t index) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    path_ += '/';
    path_.append(digits, end);
  }

  void ReadObjects(const Json& list, Node* parent, int depth = 0) {
    if (depth > kMaxDepth) {
      faults_.Add(options_.file, path_, fmt::format("objects nest deeper than {} levels", kMaxDepth));
      return;
    }
    if (!list.is_array()) {
      faults_.Add(options_.file, path_, "expected a list of objects, got " + Shown(list));
      return;
    }
    const size_t back = path_.size();
    for (size_t i = 0; i < list.size(); ++i) {
      Down(i);
      const Json& object = list[i];
      ReadObject(object, parent, depth);
      if (object.is_object())
        if (const auto name = object.find("name");
            name != object.end() && name->is_string() && name->template get_ref<const std::string&>().empty())
          faults_.Add(options_.file, PointerTo(path_, "name"), "an object's name cannot be empty");
      path_.resize(back);
    }
  }

  void ReadObject(const Json& object, Node* parent, int depth) {
    if (!object.is_object()) {
      faults_.Add(options_.file, path_, "expected an object, got " + Shown(object));
      return;
    }
    ObjectHeader header;
    ReadFields(context_, object, path_, [&](FieldVisitor& v) { header.Fields(v); }, {"components", "children"});
    if (!object.contains("name")) faults_.Add(options_.file, path_, "an object needs a \"name\"");
    if (header.name.find(kPathSeparator) != std::string::npos)
      faults_.Add(options_.file, PointerTo(path_, "name"), "an object's name cannot hold \"/\"");
    Node* node = tree_.Make(parent, header);

    const size_t back = path_.size();
    if (auto components = object.find("components"); components != object.end()) {
      Down("components");
      if (!components->is_array()) {
        faults_.Add(options_.file, path_, "expected a list of components, got " + Shown(*components));
      } else {
        const size_t list = path_.size();
        for (size_t i = 0; i < components->size(); ++i) {
          Down(i);
          ReadComponent((*components)[i], node);
          path_.resize(list);
        }
      }
      path_.resize(back);
    }
    if (auto children = object.find("children"); children != object.end()) {
      Down("children");
      ReadObjects(*children, node, depth + 1);
      path_.resize(back);
    }
  }

  void ReadComponent(const Json& item, Node* node) {
    const std::string& pointer = path_;
    if (!item.is_object()) {
      faults_.Add(options_.file, pointer, "expected a component {\"type\": ...}, got " + Shown(item));
      return;
    }
    auto typeIt = item.find("type");
    if (typeIt == item.end() || !typeIt->is_string()) {
      faults_.Add(options_.file, pointer, "a component needs a \"type\"");
      return;
    }
    const std::string& name = typeIt->template get_ref<const std::string&>();
    const TypeInfo* type = options_.types.Find(name);
    if (!type) {
      faults_.Add(options_.file, PointerTo(pointer, "type"), fmt::format("unknown type {}", Shown(*typeIt)));
      return;
    }
    if (!type->isComponent()) {
      faults_.Add(options_.file, PointerTo(pointer, "type"),
                  fmt::format("{} is {}, not a component", name, WithArticle(type->familyName)));
      return;
    }
    Component* component = tree_.Add(node, *type);
    const size_t before = faults_.count();
    ReadFields(context_, item, pointer, *type, component, {"type", "enabled"});
    if (auto enabled = item.find("enabled"); enabled != item.end()) {
      if (!enabled->is_boolean())
        faults_.Add(options_.file, PointerTo(pointer, "enabled"), "expected true or false, got " + Shown(*enabled));
      else if (!enabled->template get<bool>())
        Tree::Enable(component, false);
    }
    if (options_.declared && type->check && faults_.count() == before) {
      ContentCheck check(options_.types, *options_.declared, faults_, options_.file, pointer);
      type->check(component, check);
    }
    if (options_.types.objectNumber)
      if (const int number = options_.types.objectNumber(*component); number != 0) {
        auto [first, added] = numbers_.TryEmplace(number, Numbered{node, pointers_.size(), pointer.size()});
        if (added)
          pointers_ += pointer;
        else if (first->node != node)
          faults_.Add(options_.file, pointer,
                      fmt::format("the constant ID {} is used twice (also at {})", number,
                                  std::string_view(pointers_).substr(first->at, first->length)));
      }
  }

  // Through an index of every object by its parent and name, made at the first path: a scene's
  // references are then resolved in time linear in the scene, however many roots it has.
  Node* FindPath(std::string_view path) {
    if (!indexed_) {
      indexed_ = true;
      size_t nodes = 0;
      tree_.ForEachNode([&nodes](Node*, Node&, std::string_view) { ++nodes; });
      steps_.Reserve(nodes);
      tree_.ForEachNode([this](Node* parent, Node& node, std::string_view name) {
        steps_.TryEmplace(Step{parent, name}, &node);  // the first of a name is the one a path reaches
      });
    }
    return FollowPath<Node>(path, [this](Node* node, std::string_view name) -> Node* {
      Node* const* found = steps_.Find(Step{node, name});
      return found ? *found : nullptr;
    });
  }

  void Resolve() {
    for (auto& reference : references_) {
      Node* node = nullptr;
      std::string named;
      if (reference.value.is_string()) {
        named = reference.value.template get<std::string>();
        node = FindPath(named);
        if (!node) {
          faults_.Add(options_.file, reference.pointer,
                      fmt::format("no object {} in the scene", Shown(reference.value)));
          continue;
        }
        named = Shown(reference.value);
      } else {
        const long long number = reference.value.template get<long long>();
        const Numbered* numbered =
            number >= INT32_MIN && number <= INT32_MAX ? numbers_.Find(static_cast<int>(number)) : nullptr;
        if (!numbered) {
          faults_.Add(options_.file, reference.pointer,
                      fmt::format("no object with the constant ID {} in the scene", number));
          continue;
        }
        node = numbered->node;
        named = fmt::format("the object with the constant ID {}", number);
      }
      ReferenceSlot& slot = *reference.slot;
      if (slot.wantsObject()) {
        Tree::Set(slot, node, nullptr);
        continue;
      }
      Component* found = nullptr;
      tree_.ForEachComponent(node, [&](Component& c) {
        if (!found && slot.Accepts(c)) found = &c;
      });
      if (!found) {
        faults_.Add(options_.file, reference.pointer, fmt::format("{} has no {}", named, slot.targetType()));
        continue;
      }
      Tree::Set(slot, node, found);
    }
  }

  Tree& tree_;
  const SceneReadOptions& options_;
  Faults& faults_;
  std::vector<PendingReference> references_;
  ReadContext context_;
  FlatTable<int, Numbered, NumberHash> numbers_;
  std::string path_;
  std::string pointers_;  // the pointers of the numbered components, one after another
  // A step of a path: a name below a parent (nullptr: among the roots).
  struct Step {
    const Node* parent;
    std::string_view name;
    bool operator==(const Step&) const = default;
  };
  struct StepHash {
    size_t operator()(const Step& step) const {
      return Mixed(std::hash<std::string_view>()(step.name) ^
                   (reinterpret_cast<std::uintptr_t>(step.parent) * 0x9e3779b97f4a7c15ull));
    }
  };
  FlatTable<Step, Node*, StepHash> steps_;
  bool indexed_ = false;
};

// Writes objects, and says how a reference to one is written.
class TreeWriter {
 public:
  TreeWriter(const Scene& scene, const Types& types, Faults& faults, const std::string& file)
      : scene_(scene), types_(types), faults_(faults), context_{types, &faults, file} {
    context_.referenceTo = [this](SceneObject& target, const std::string& pointer) {
      return ReferenceTo(target, pointer);
    };
  }

  Json Write() {
    Json objects = Json::array();
    for (const auto& root : scene_.roots())
      if (!root->destroyPending()) objects.push_back(WriteObject(*root, PointerTo("/objects", objects.size())));
    Json document = Json::object();
    document["objects"] = std::move(objects);
    return document;
  }

 private:
  Json WriteObject(SceneObject& object, const std::string& pointer) {
    ObjectHeader header;
    header.name = object.name();
    header.label = object.label();
    header.layer = object.layer;
    header.on = object.switchedOn();
    header.position = object.transform().localPosition;
    header.rotation = object.transform().localEulerDegrees();
    header.scale = object.transform().localScale;
    Json out = Json::object();
    WriteFields(
        context_, [&](FieldVisitor& v) { header.Fields(v); }, out, pointer);
    // Only what differs from a new object, beside the name.
    ObjectHeader fresh;
    Json plain = Json::object();
    WriteFields(
        context_, [&](FieldVisitor& v) { fresh.Fields(v); }, plain, pointer);
    for (auto it = plain.begin(); it != plain.end(); ++it)
      if (it.key() != "name" && out[it.key()] == it.value()) out.erase(it.key());

    Json components = Json::array();
    const std::string componentsAt = PointerTo(pointer, "components");
    for (const auto& c : object.components()) {
      if (c->destroyPending()) continue;
      const Component& component = *c;
      const TypeInfo* type = types_.Of(typeid(component));
      if (!type) {
        faults_.Add(context_.file, PointerTo(componentsAt, components.size()),
                    fmt::format("{} is not a registered type", ShortTypeName(typeid(component))));
        continue;
      }
      Json item = Json::object();
      item["type"] = type->name;
      if (!c->enabled()) item["enabled"] = false;
      WriteFields(context_, *type, c.get(), item, PointerTo(componentsAt, components.size()));
      components.push_back(std::move(item));
    }
    if (!components.empty()) out["components"] = std::move(components);

    Json children = Json::array();
    for (const auto& child : object.children())
      if (!child->destroyPending())
        children.push_back(WriteObject(*child, PointerTo(PointerTo(pointer, "children"), children.size())));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
  }

  Json ReferenceTo(SceneObject& target, const std::string& pointer) {
    if (target.scene() != &scene_ || target.destroyPending()) {
      faults_.Add(context_.file, pointer, fmt::format("refers to \"{}\", which is not in this scene", target.name()));
      return nullptr;
    }
    if (types_.objectNumber)
      for (const auto& c : target.components())
        if (const int number = types_.objectNumber(*c); number != 0) return number;
    const std::string path = ObjectPath(target);
    // The path must lead back to this object, not to an earlier one of the same names.
    if (FindByPath(scene_, path) != &target) {
      faults_.Add(context_.file, pointer,
                  fmt::format("refers to \"{}\", whose path another object shares; give it a constant ID", path));
      return nullptr;
    }
    return path;
  }

  const Scene& scene_;
  const Types& types_;
  Faults& faults_;
  WriteContext context_;
};

}  // namespace

void CheckSceneObjects(const Json& document, const SceneReadOptions& options, Faults& faults) {
  DraftTree tree;
  TreeReader<DraftTree> reader(tree, options, faults);
  reader.Read(document);
}

void BuildSceneObjects(Scene& scene, const Json& document, const SceneReadOptions& options, Faults& faults) {
  SceneTree tree{scene};
  TreeReader<SceneTree> reader(tree, options, faults);
  reader.Read(document);
}

std::map<int, std::string> NumberedObjects(const Json& document, const SceneReadOptions& options) {
  DraftTree tree;
  Faults faults;
  TreeReader<DraftTree> reader(tree, options, faults);
  reader.Read(document);
  std::map<int, std::string> out;
  reader.ForEachNumbered([&](int number, const DraftObject& object) {
    out.emplace(number, PathOf(
                            object, [](const DraftObject& o) -> const std::string& { return o.name; },
                            [](const DraftObject& o) -> const DraftObject* { return o.parent; }));
  });
  return out;
}

Json WriteSceneObjects(const Scene& scene, const Types& types, Faults& faults, const std::string& file) {
  TreeWriter writer(scene, types, faults, file);
  return writer.Write();
}

}  // namespace tide::engine
