#include "engine/content/scene_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <utility>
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

  // Reading and writing both go through this list, so the names are the document's keys. A field
  // added here must also be copied in SceneTree::Make and in TreeWriter::WriteObject, or it is
  // checked but lost.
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
  // An object made at run time that the first root read fits out, keeping its name and place.
  SceneObject* fitOut = nullptr;

  using Node = SceneObject;
  Node* Make(Node* parent, const ObjectHeader& header) {
    if (!parent && fitOut) {
      SceneObject* object = std::exchange(fitOut, nullptr);
      if (!header.label.empty()) object->label(header.label);
      object->layer = header.layer;
      if (!header.on) object->SwitchOn(false);
      return object;
    }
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
        context_{options.types, faults, options.file, options.findAsset, &references_},
        document_{&options.file, &faults, &context_, &path_, nullptr, false} {}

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
    ReadRoots(objects == document.end() ? nullptr : &*objects);
    Resolve();
  }

  // Reads `object` alone as a root (an object made at run time, fitted out by a template).
  void ReadRoot(const Json& object) {
    path_.clear();
    ReadObject(object, nullptr, 0, document_, nullptr, nullptr);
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

  // Through an index of every object by its parent and name, made at the first path: a scene's
  // references are then resolved in time linear in the scene, however many roots it has.
  Node* FindPath(std::string_view path) {
    Index();
    return FollowPath<Node>(path, [this](Node* node, std::string_view name) -> Node* {
      Node* const* found = steps_.Find(Step{node, name});
      return found ? *found : nullptr;
    });
  }

 private:
  struct Numbered {
    Node* node;
    size_t at, length;  // its pointer in pointers_
  };

  // Where what is being read came from: its file, where its faults go, the pointer of what is
  // read now in that file, and the object its references are relative to (nullptr: paths from
  // the scene's root).
  struct Scope {
    const std::string* file;
    Faults* out;
    ReadContext* context;
    std::string* path;
    Node* relativeTo;
    bool relativeToSelf;  // to the object about to be read, and below it to that object
  };
  // A base's scope: its file and pointer, and its faults where they are wanted (a template
  // checked on its own; the made objects, which are sound, or a template at each use would
  // repeat them).
  struct BaseScope {
    BaseScope(TreeReader& reader, const BaseObject& base, bool quiet)
        : file(base.file),
          path(base.pointer),
          context{reader.options_.types, quiet ? reader.unheard_ : reader.faults_, file, reader.options_.findAsset,
                  &reader.references_},
          scope{&file, quiet ? &reader.unheard_ : &reader.faults_, &context, &path, nullptr, true} {}
    std::string file;
    std::string path;
    ReadContext context;
    Scope scope;
  };

  // The pointer of what is read now is the scope's path, one text kept for the whole read: a
  // step down appends to it and the step back cuts it again, so that reading an object makes no
  // text of its own (a fault line copies it).
  static void Down(std::string& path, std::string_view key) {
    path += '/';
    path += key;  // the keys stepped through here need no escaping
  }
  static void Down(std::string& path, size_t index) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    path += '/';
    path.append(digits, end);
  }

  // References read from `from` on belong to `scope`.
  void Tag(size_t from, const Scope& scope) {
    if (scope.relativeTo == nullptr && scope.file == &options_.file) return;
    for (size_t i = from; i < references_.size(); ++i) origins_[i] = Origin{*scope.file, scope.out, scope.relativeTo};
  }

  void ReadRoots(const Json* list) {
    std::vector<bool> taken(list && list->is_array() ? list->size() : 0, false);
    for (const BaseObject& made : options_.madeRoots) {
      const Json& name = (*made.object)["name"];
      size_t own = taken.size();
      for (size_t i = 0; i < taken.size() && own == taken.size(); ++i)
        if ((*list)[i].is_object() && (*list)[i].contains("name") && (*list)[i]["name"] == name) own = i;
      if (own < taken.size()) {
        taken[own] = true;
        path_ = "/objects";
        Down(path_, own);
        ReadObject((*list)[own], nullptr, 0, document_, &made, nullptr);
      } else {
        BaseScope base(*this, made, true);
        ReadObject(*made.object, nullptr, 0, base.scope, nullptr, nullptr);
      }
    }
    if (!list) return;
    path_ = "/objects";
    ReadObjects(*list, nullptr, 0, document_, taken.empty() ? nullptr : &taken);
  }

  // The objects of `list` (at the scope's path) but those `taken` already.
  void ReadObjects(const Json& list, Node* parent, int depth, const Scope& scope,
                   const std::vector<bool>* taken = nullptr) {
    std::string& path = *scope.path;
    if (depth > kMaxDepth) {
      scope.out->Add(*scope.file, path, fmt::format("objects nest deeper than {} levels", kMaxDepth));
      return;
    }
    if (!list.is_array()) {
      scope.out->Add(*scope.file, path, "expected a list of objects, got " + Shown(list));
      return;
    }
    const size_t back = path.size();
    for (size_t i = 0; i < list.size(); ++i) {
      Down(path, i);
      const Json& object = list[i];
      if (!taken || !(*taken)[i]) ReadObject(object, parent, depth, scope, nullptr, nullptr);
      if (object.is_object())
        if (const auto name = object.find("name");
            name != object.end() && name->is_string() && name->template get_ref<const std::string&>().empty())
          scope.out->Add(*scope.file, PointerTo(path, "name"), "an object's name cannot be empty");
      path.resize(back);
    }
  }

  // The template an object names, or nullptr (with the fault) when it names one that is none.
  const BaseObject* TemplateOf(const Json& object, const Scope& scope) {
    const auto it = object.find("template");
    if (it == object.end()) return nullptr;
    const std::string at = PointerTo(*scope.path, "template");
    if (!it->is_string()) {
      scope.out->Add(*scope.file, at, "expected a text, got " + Shown(*it));
      return nullptr;
    }
    std::string why = fmt::format("no template named {}", Shown(*it));
    const BaseObject* found =
        options_.findTemplate ? options_.findTemplate(it->template get_ref<const std::string&>(), why) : nullptr;
    if (!found) scope.out->Add(*scope.file, at, why);
    return found;
  }

  // An object (at the scope's path), read over `base` when there is one: a base's child, read
  // in `baseScope` (at its path), or a template's or a made object's, whose scope is made here.
  void ReadObject(const Json& object, Node* parent, int depth, const Scope& given, const BaseObject* base,
                  const Scope* baseScope) {
    const std::string& path = *given.path;
    if (!object.is_object()) {
      given.out->Add(*given.file, path, "expected an object, got " + Shown(object));
      return;
    }
    if (depth > kMaxDepth) {
      given.out->Add(*given.file, path, fmt::format("objects nest deeper than {} levels", kMaxDepth));
      return;
    }
    // An object that names a template is read over it, whatever else it would be read over;
    // but not within that template's own reading, which would never end (and with two such
    // children would double at every level).
    const BaseObject* named = TemplateOf(object, given);
    if (named && std::find(readingTemplates_.begin(), readingTemplates_.end(), named->object) != readingTemplates_.end()) {
      given.out->Add(*given.file, PointerTo(path, "template"),
                     fmt::format("template {} is named within itself", Shown(object["template"])));
      named = nullptr;
    }
    if (named) {
      base = named;
      baseScope = nullptr;
      readingTemplates_.push_back(named->object);
    }
    struct Done {
      std::vector<const Json*>* reading;
      ~Done() {
        if (reading) reading->pop_back();
      }
    } done{named ? &readingTemplates_ : nullptr};
    std::unique_ptr<BaseScope> made;
    if (base && !baseScope) {
      made = std::make_unique<BaseScope>(*this, *base, !base->reportFaults);
      baseScope = &made->scope;
    }

    ObjectHeader header;
    if (base) {
      const size_t from = references_.size();
      ReadFields(*baseScope->context, *base->object, *baseScope->path, [&](FieldVisitor& v) { header.Fields(v); },
                 {"*"});
      Tag(from, *baseScope);
    }
    ReadFields(*given.context, object, path, [&](FieldVisitor& v) { header.Fields(v); },
               {"components", "children", "template"});
    if (!object.contains("name")) given.out->Add(*given.file, path, "an object needs a \"name\"");
    if (header.name.find(kPathSeparator) != std::string::npos)
      given.out->Add(*given.file, PointerTo(path, "name"), "an object's name cannot hold \"/\"");
    Node* node = tree_.Make(parent, header);

    Scope own = given;
    if (own.relativeToSelf) {
      own.relativeTo = node;
      own.relativeToSelf = false;
    }
    Scope under = base ? *baseScope : own;
    if (base && under.relativeToSelf) {
      under.relativeTo = node;
      under.relativeToSelf = false;
    }
    ReadComponents(base, under, object, own, node);
    ReadChildren(base, under, object, own, node, depth);
  }

  struct Part {
    Component* component;
    const TypeInfo* type;
    std::string pointer;
    const Scope* scope;
    bool clean;
    bool merged;
    size_t referencesFrom, referencesTo;  // the references read for it, in references_
  };

  // The components of `base` (in `under`) and of `object` (in `own`), each at its scope's path.
  void ReadComponents(const BaseObject* base, const Scope& under, const Json& object, const Scope& own, Node* node) {
    // Over a base, the components are finished once all are read, since the object's may merge
    // into the base's; otherwise each as it is read.
    std::vector<Part> parts;
    std::vector<Part>* merging = base ? &parts : nullptr;
    if (base)
      if (auto list = base->object->find("components"); list != base->object->end() && list->is_array()) {
        std::string& path = *under.path;
        const size_t back = path.size();
        Down(path, "components");
        const size_t at = path.size();
        for (size_t i = 0; i < list->size(); ++i) {
          Down(path, i);
          ReadComponent((*list)[i], node, under, merging);
          path.resize(at);
        }
        path.resize(back);
      }
    const size_t inherited = parts.size();
    if (auto components = object.find("components"); components != object.end()) {
      std::string& path = *own.path;
      const size_t back = path.size();
      Down(path, "components");
      if (!components->is_array()) {
        own.out->Add(*own.file, path, "expected a list of components, got " + Shown(*components));
      } else {
        const size_t at = path.size();
        for (size_t i = 0; i < components->size(); ++i) {
          Down(path, i);
          ReadComponent((*components)[i], node, own, merging, inherited);
          path.resize(at);
        }
      }
      path.resize(back);
    }
    for (Part& part : parts) Finish(part.component, *part.type, part.pointer, *part.scope, part.clean, node);
  }

  // The children of `object` (in `own`); over a base, the base's child of each name is read over
  // by the object's child of that name, if any, and the object's others come after.
  void ReadChildren(const BaseObject* base, const Scope& under, const Json& object, const Scope& own, Node* node,
                    int depth) {
    const auto children = object.find("children");
    const Json* mine = children == object.end() ? nullptr : &*children;
    std::string& path = *own.path;
    const size_t back = path.size();
    const auto inherited = base ? base->object->find("children") : object.end();
    if (!base || inherited == base->object->end() || !inherited->is_array()) {
      if (mine) {
        Down(path, "children");
        ReadObjects(*mine, node, depth + 1, own);
        path.resize(back);
      }
      return;
    }
    std::vector<bool> taken(mine && mine->is_array() ? mine->size() : 0, false);
    std::string& basePath = *under.path;
    const size_t baseBack = basePath.size();
    Down(basePath, "children");
    const size_t baseAt = basePath.size();
    for (size_t i = 0; i < inherited->size(); ++i) {
      const Json& child = (*inherited)[i];
      Down(basePath, i);
      size_t match = taken.size();
      if (child.is_object() && child.contains("name"))
        for (size_t j = 0; j < taken.size() && match == taken.size(); ++j)
          if (!taken[j] && (*mine)[j].is_object() && (*mine)[j].contains("name") && (*mine)[j]["name"] == child["name"])
            match = j;
      if (match == taken.size()) {
        ReadObject(child, node, depth + 1, under, nullptr, nullptr);
      } else {
        taken[match] = true;
        const BaseObject below{&child, *under.file, basePath};
        Down(path, "children");
        Down(path, match);
        ReadObject((*mine)[match], node, depth + 1, own, &below, &under);
        path.resize(back);
      }
      basePath.resize(baseAt);
    }
    basePath.resize(baseBack);
    if (mine) {
      Down(path, "children");
      ReadObjects(*mine, node, depth + 1, own, &taken);
      path.resize(back);
    }
  }

  // Reads one component (at the scope's path): a new one, finished at once when there are no
  // `parts` to keep it in; else kept there, or, from the object over a base, read into the
  // base's first not yet merged component of its type (among the first `inherited` parts).
  void ReadComponent(const Json& item, Node* node, const Scope& scope, std::vector<Part>* parts,
                     size_t inherited = 0) {
    const std::string& pointer = *scope.path;
    if (!item.is_object()) {
      scope.out->Add(*scope.file, pointer, "expected a component {\"type\": ...}, got " + Shown(item));
      return;
    }
    auto typeIt = item.find("type");
    if (typeIt == item.end() || !typeIt->is_string()) {
      scope.out->Add(*scope.file, pointer, "a component needs a \"type\"");
      return;
    }
    const std::string& name = typeIt->template get_ref<const std::string&>();
    const TypeInfo* type = options_.types.Find(name);
    if (!type) {
      scope.out->Add(*scope.file, PointerTo(pointer, "type"), fmt::format("unknown type {}", Shown(*typeIt)));
      return;
    }
    if (!type->isComponent()) {
      scope.out->Add(*scope.file, PointerTo(pointer, "type"),
                     fmt::format("{} is {}, not a component", name, WithArticle(type->familyName)));
      return;
    }
    Part* into = nullptr;
    for (size_t i = 0; parts && i < inherited && !into; ++i)
      if ((*parts)[i].type == type && !(*parts)[i].merged) into = &(*parts)[i];
    const bool merged = into != nullptr;
    // A field the object writes replaces the base's whole: a reference of the base's there is
    // not resolved (it would set the field after the object's own value, or into a list the
    // object's has replaced).
    if (merged)
      for (size_t i = into->referencesFrom; i < into->referencesTo; ++i) {
        const std::string_view below = std::string_view(references_[i].pointer).substr(into->pointer.size() + 1);
        if (item.contains(below.substr(0, below.find('/')))) origins_[i].dropped = true;
      }
    Component* component = merged ? into->component : tree_.Add(node, *type);
    const size_t before = scope.out->count();
    const size_t from = references_.size();
    ReadFields(*scope.context, item, pointer, *type, component, {"type", "enabled"});
    Tag(from, scope);
    if (auto enabled = item.find("enabled"); enabled != item.end()) {
      if (!enabled->is_boolean())
        scope.out->Add(*scope.file, PointerTo(pointer, "enabled"), "expected true or false, got " + Shown(*enabled));
      else if (!enabled->template get<bool>() || merged)
        Tree::Enable(component, enabled->template get<bool>());
    }
    const bool clean = scope.out->count() == before;
    if (!parts) {
      Finish(component, *type, pointer, scope, clean, node);
    } else if (merged) {
      into->merged = true;
      into->pointer = pointer;
      into->scope = &scope;
      into->clean = into->clean && clean;
    } else {
      parts->push_back(Part{component, type, pointer, &scope, clean, false, from, references_.size()});
    }
  }

  // Once a component is read whole: what it names is checked, and its constant ID counted.
  void Finish(Component* component, const TypeInfo& type, const std::string& pointer, const Scope& scope, bool clean,
              Node* node) {
    if (options_.declared && type.check && clean) {
      ContentCheck check(options_.types, *options_.declared, *scope.out, *scope.file, pointer);
      type.check(component, check);
    }
    if (options_.types.objectNumber)
      if (const int number = options_.types.objectNumber(*component); number != 0) {
        auto [first, added] = numbers_.TryEmplace(number, Numbered{node, pointers_.size(), pointer.size()});
        if (added)
          pointers_ += pointer;
        else if (first->node != node)
          scope.out->Add(*scope.file, pointer,
                         fmt::format("the constant ID {} is used twice (also at {})", number,
                                     std::string_view(pointers_).substr(first->at, first->length)));
      }
  }

  void Index() {
    if (indexed_) return;
    indexed_ = true;
    size_t nodes = 0;
    tree_.ForEachNode([&nodes](Node*, Node&, std::string_view) { ++nodes; });
    steps_.Reserve(nodes);
    tree_.ForEachNode([this](Node* parent, Node& node, std::string_view name) {
      steps_.TryEmplace(Step{parent, name}, &node);  // the first of a name is the one a path reaches
    });
  }

  // A path below `from` ("." for `from` itself).
  Node* FindBelow(Node* from, std::string_view path) {
    if (path == ".") return from;
    Index();
    Node* node = from;
    size_t start = 0;
    while (node) {
      const size_t end = path.find(kPathSeparator, start);
      const std::string_view name = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
      Node* const* found = steps_.Find(Step{node, name});
      node = found ? *found : nullptr;
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    return node;
  }

  void Resolve() {
    for (size_t i = 0; i < references_.size(); ++i) {
      PendingReference& reference = references_[i];
      const auto origin = origins_.find(i);
      if (origin != origins_.end() && origin->second.dropped) continue;
      const std::string& file = origin == origins_.end() ? options_.file : origin->second.file;
      Faults& out = origin == origins_.end() ? faults_ : *origin->second.out;
      Node* relativeTo = origin == origins_.end() ? nullptr : origin->second.relativeTo;
      Node* node = nullptr;
      std::string named;
      if (reference.value.is_string()) {
        named = reference.value.template get<std::string>();
        node = relativeTo ? FindBelow(relativeTo, named) : FindPath(named);
        if (!node) {
          out.Add(file, reference.pointer,
                  fmt::format("no object {} in the {}", Shown(reference.value), relativeTo ? "template" : "scene"));
          continue;
        }
        named = Shown(reference.value);
      } else {
        const long long number = reference.value.template get<long long>();
        const Numbered* numbered =
            number >= INT32_MIN && number <= INT32_MAX ? numbers_.Find(static_cast<int>(number)) : nullptr;
        if (!numbered) {
          out.Add(file, reference.pointer, fmt::format("no object with the constant ID {} in the scene", number));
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
        out.Add(file, reference.pointer, fmt::format("{} has no {}", named, slot.targetType()));
        continue;
      }
      Tree::Set(slot, node, found);
    }
    references_.clear();
    origins_.clear();
  }

  Tree& tree_;
  const SceneReadOptions& options_;
  Faults& faults_;
  std::vector<PendingReference> references_;
  ReadContext context_;
  std::string path_;
  Scope document_;
  // Where the references read from a base came from, by their index in references_.
  struct Origin {
    std::string file;
    Faults* out;
    Node* relativeTo;
    bool dropped = false;  // a field the object read over its base writes itself
  };
  std::map<size_t, Origin> origins_;
  // The faults of bases read where they are not told; kept until the references are resolved.
  Faults unheard_;
  // The templates whose objects are being read, outermost first.
  std::vector<const Json*> readingTemplates_;
  FlatTable<int, Numbered, NumberHash> numbers_;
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
    // The callback holds `this`, so the writer must stay where it is while `context_` is in use.
    context_.referenceTo = [this](SceneObject& target, const std::string& pointer) {
      return ReferenceTo(target, pointer);
    };
  }

  Json Write() {
    Json objects = Json::array();
    // The index in the pointer counts the objects written, not the scene's roots: if the first of
    // two roots is being destroyed, the second is "/objects/0", which matches its place in the
    // output.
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

// Types, fields, assets and references are all checked as in a real build, but on drafts that are
// dropped on return.
void CheckSceneObjects(const Json& document, const SceneReadOptions& options, Faults& faults) {
  DraftTree tree;
  TreeReader<DraftTree> reader(tree, options, faults);
  reader.Read(document);
}

// Nothing is undone on a fault: objects made before it stay in the scene. Paths are looked up
// among all of the scene's roots, so they can also match objects that were there before the call.
void BuildSceneObjects(Scene& scene, const Json& document, const SceneReadOptions& options, Faults& faults) {
  SceneTree tree{scene};
  TreeReader<SceneTree> reader(tree, options, faults);
  reader.Read(document);
}

bool HasObjectAt(const Json& document, const SceneReadOptions& options, std::string_view path) {
  DraftTree tree;
  Faults faults;
  TreeReader<DraftTree> reader(tree, options, faults);
  reader.Read(document);
  return reader.FindPath(path) != nullptr;
}

void BuildFromTemplate(SceneObject& object, std::string_view templateName, const SceneReadOptions& options,
                       Faults& faults) {
  if (!object.scene()) return;
  SceneTree tree{*object.scene(), &object};
  TreeReader<SceneTree> reader(tree, options, faults);
  Json own = Json::object();
  own["name"] = object.name();
  own["template"] = std::string(templateName);
  reader.ReadRoot(own);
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
