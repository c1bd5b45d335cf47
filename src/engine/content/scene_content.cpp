#include "engine/content/scene_content.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <unordered_map>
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
  std::vector<MadeItem> components;
  std::vector<std::unique_ptr<DraftObject>> children;
};

// How the reader makes objects and components: as drafts, or in a scene.
struct DraftTree {
  std::vector<std::unique_ptr<DraftObject>> roots;

  using Node = DraftObject;
  Node* Make(Node* parent, const ObjectHeader& header) {
    auto made = std::make_unique<DraftObject>();
    made->name = header.name;
    made->parent = parent;
    Node* node = made.get();
    (parent ? parent->children : roots).push_back(std::move(made));
    return node;
  }
  static Component* Add(Node* node, const TypeInfo& type) {
    node->components.emplace_back(type);
    return static_cast<Component*>(node->components.back().get());
  }
  static void Enable(Component*, bool) {}
  // Every node, each after its parent and its elder siblings, with its parent (nullptr for a
  // root) and its name.
  template <class F>
  void ForEachNode(F&& f) const {
    for (const auto& r : roots) Visit(nullptr, *r, f);
  }
  template <class F>
  static void Visit(Node* parent, Node& node, F& f) {
    f(parent, node, std::string_view(node.name));
    for (const auto& c : node.children) Visit(&node, *c, f);
  }
  template <class F>
  static void ForEachComponent(Node* node, F&& f) {
    for (auto& c : node->components) f(*static_cast<Component*>(c.get()));
  }
  // A draft is only checked: the slot is not set.
  static void Set(ReferenceSlot&, Node*, Component*) {}
};

struct SceneTree {
  Scene& scene;
  // An object made at run time that the first root read fits out, keeping its name and place.
  SceneObject* fitOut = nullptr;

  using Node = SceneObject;
  Node* Make(Node* parent, const ObjectHeader& header) {
    if (!parent && fitOut) {
      SceneObject* object = std::exchange(fitOut, nullptr);
      object->label(header.label);
      object->layer = header.layer;
      if (!header.on) object->SwitchOn(false);
      return object;
    }
    SceneObject& object = parent ? parent->CreateChild(header.name) : scene.CreateObject(header.name);
    object.label(header.label);
    object.layer = header.layer;
    object.transform().localPosition = header.position;
    object.transform().localEulerDegrees(header.rotation);
    object.transform().localScale = header.scale;
    if (!header.on) object.SwitchOn(false);
    return &object;
  }
  static Component* Add(Node* node, const TypeInfo& type) { return type.add(*node); }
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
  static void ForEachComponent(Node* node, F&& f) {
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
        document_{&options.file, &faults, &context_, nullptr, false} {}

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
  void ReadRoot(const Json& object, const std::string& pointer) {
    ReadObject(object, pointer, nullptr, 0, document_, nullptr, nullptr);
    Resolve();
  }

  // Each constant ID met, with the object that has it.
  template <class F>
  void ForEachNumbered(F&& f) const {
    for (const auto& [number, numbered] : numbers_) f(number, *numbered.node);
  }

  Node* FindPath(std::string_view path) {
    Index();
    return FollowPath<Node>(path, [this](Node* node, std::string_view name) -> Node* {
      const auto it = steps_.find(Step{node, name});
      return it == steps_.end() ? nullptr : it->second;
    });
  }

 private:
  struct Numbered {
    Node* node;
    std::string pointer;
  };

  // Where what is being read came from: its file, where its faults go, and the object its
  // references are relative to (nullptr: paths from the scene's root).
  struct Scope {
    const std::string* file;
    Faults* out;
    ReadContext* context;
    Node* relativeTo;
    bool relativeToSelf;  // to the object about to be read, and below it to that object
  };
  // A base's scope: its file, and its faults where they are wanted (a template checked on its
  // own, or the made objects, which are sound, would repeat them at every use).
  struct BaseScope {
    BaseScope(TreeReader& reader, const BaseObject& base, Node* relativeTo, bool quiet)
        : file(base.file),
          context{reader.options_.types, quiet ? reader.unheard_ : reader.faults_, file, reader.options_.findAsset,
                  &reader.references_},
          scope{&file, quiet ? &reader.unheard_ : &reader.faults_, &context, relativeTo, relativeTo == nullptr} {}
    std::string file;
    ReadContext context;
    Scope scope;
  };

  // References read in [from, end) belong to `scope`.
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
        ReadObject((*list)[own], PointerTo("/objects", own), nullptr, 0, document_, &made, nullptr);
      } else {
        BaseScope base(*this, made, nullptr, true);
        ReadObject(*made.object, made.pointer, nullptr, 0, base.scope, nullptr, nullptr);
      }
    }
    if (list) ReadObjects(*list, "/objects", nullptr, 0, document_, &taken);
  }

  void ReadObjects(const Json& list, const std::string& pointer, Node* parent, int depth, const Scope& scope,
                   const std::vector<bool>* taken = nullptr) {
    if (depth > kMaxDepth) {
      scope.out->Add(*scope.file, pointer, fmt::format("objects nest deeper than {} levels", kMaxDepth));
      return;
    }
    if (!list.is_array()) {
      scope.out->Add(*scope.file, pointer, "expected a list of objects, got " + Shown(list));
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = PointerTo(pointer, i);
      if (!taken || !(*taken)[i]) ReadObject(list[i], at, parent, depth, scope, nullptr, nullptr);
      const Json* name = list[i].is_object() && list[i].contains("name") ? &list[i]["name"] : nullptr;
      if (name && name->is_string() && name->template get_ref<const std::string&>().empty())
        scope.out->Add(*scope.file, PointerTo(at, "name"), "an object's name cannot be empty");
    }
  }

  // The template an object names, or nullptr (with the fault) when it names one that is none.
  const BaseObject* TemplateOf(const Json& object, const std::string& pointer, const Scope& scope) {
    const auto it = object.find("template");
    if (it == object.end()) return nullptr;
    const std::string at = PointerTo(pointer, "template");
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

  // An object, read over `base` when there is one (whose scope, for a base's child, is
  // `baseScope`; a template's or a made object's own scope is made here).
  void ReadObject(const Json& object, const std::string& pointer, Node* parent, int depth, const Scope& given,
                  const BaseObject* base, const Scope* baseScope) {
    if (!object.is_object()) {
      given.out->Add(*given.file, pointer, "expected an object, got " + Shown(object));
      return;
    }
    if (depth > kMaxDepth) {
      given.out->Add(*given.file, pointer, fmt::format("objects nest deeper than {} levels", kMaxDepth));
      return;
    }
    // An object that names a template is read over it, whatever else it would be read over.
    if (const BaseObject* named = TemplateOf(object, pointer, given)) {
      base = named;
      baseScope = nullptr;
    }
    std::unique_ptr<BaseScope> made;
    if (base && !baseScope) {
      made = std::make_unique<BaseScope>(*this, *base, nullptr, !base->reportFaults);
      baseScope = &made->scope;
    }

    ObjectHeader header;
    if (base) {
      const size_t from = references_.size();
      ReadFields(*baseScope->context, *base->object, base->pointer, [&](FieldVisitor& v) { header.Fields(v); },
                 {"*"});
      Tag(from, *baseScope);
    }
    ReadFields(*given.context, object, pointer, [&](FieldVisitor& v) { header.Fields(v); },
               {"components", "children", "template"});
    if (!object.contains("name")) given.out->Add(*given.file, pointer, "an object needs a \"name\"");
    if (header.name.find(kPathSeparator) != std::string::npos)
      given.out->Add(*given.file, PointerTo(pointer, "name"), "an object's name cannot hold \"/\"");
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

    ReadComponents(base, under, object, pointer, own, node);
    ReadChildren(base, under, object, pointer, own, node, depth);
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

  void ReadComponents(const BaseObject* base, const Scope& under, const Json& object, const std::string& pointer,
                      const Scope& own, Node* node) {
    // Over a base, the components are finished once all are read, since the object's may merge
    // into the base's; otherwise each as it is read.
    std::vector<Part> parts;
    std::vector<Part>* merging = base ? &parts : nullptr;
    if (base)
      if (auto list = base->object->find("components"); list != base->object->end() && list->is_array())
        for (size_t i = 0; i < list->size(); ++i)
          ReadComponent((*list)[i], PointerTo(PointerTo(base->pointer, "components"), i), node, under, merging);
    const size_t inherited = parts.size();
    if (auto components = object.find("components"); components != object.end()) {
      const std::string at = PointerTo(pointer, "components");
      if (!components->is_array()) {
        own.out->Add(*own.file, at, "expected a list of components, got " + Shown(*components));
      } else {
        for (size_t i = 0; i < components->size(); ++i)
          ReadComponent((*components)[i], PointerTo(at, i), node, own, merging, inherited);
      }
    }
    for (Part& part : parts) Finish(part.component, *part.type, part.pointer, *part.scope, part.clean, node);
  }

  // The base's child of each name is read over by the object's child of that name, if any.
  void ReadChildren(const BaseObject* base, const Scope& under, const Json& object, const std::string& pointer,
                    const Scope& own, Node* node, int depth) {
    const auto children = object.find("children");
    const Json* mine = children == object.end() ? nullptr : &*children;
    const auto inherited = base ? base->object->find("children") : object.end();
    if (!base || inherited == base->object->end() || !inherited->is_array()) {
      if (mine) ReadObjects(*mine, PointerTo(pointer, "children"), node, depth + 1, own);
      return;
    }
    std::vector<bool> taken(mine && mine->is_array() ? mine->size() : 0, false);
    const std::string baseAt = PointerTo(base->pointer, "children");
    for (size_t i = 0; i < inherited->size(); ++i) {
      const Json& child = (*inherited)[i];
      const std::string at = PointerTo(baseAt, i);
      size_t match = taken.size();
      if (child.is_object() && child.contains("name"))
        for (size_t j = 0; j < taken.size() && match == taken.size(); ++j)
          if (!taken[j] && (*mine)[j].is_object() && (*mine)[j].contains("name") && (*mine)[j]["name"] == child["name"])
            match = j;
      if (match == taken.size()) {
        ReadObject(child, at, node, depth + 1, under, nullptr, nullptr);
        continue;
      }
      taken[match] = true;
      const BaseObject below{&child, base->file, at};
      ReadObject((*mine)[match], PointerTo(PointerTo(pointer, "children"), match), node, depth + 1, own, &below,
                 &under);
    }
    if (mine) ReadObjects(*mine, PointerTo(pointer, "children"), node, depth + 1, own, &taken);
  }

  // Reads one component: a new one, finished at once when there are no `parts` to keep it in;
  // else kept there, or, from the object over a base, read into the base's first not yet merged
  // component of its type (among the first `inherited` parts).
  void ReadComponent(const Json& item, const std::string& pointer, Node* node, const Scope& scope,
                     std::vector<Part>* parts, size_t inherited = 0) {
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
    Component* component = merged ? into->component : Tree::Add(node, *type);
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
        auto [it, added] = numbers_.emplace(number, Numbered{node, pointer});
        if (!added && it->second.node != node)
          scope.out->Add(*scope.file, pointer,
                         fmt::format("the constant ID {} is used twice (also at {})", number, it->second.pointer));
      }
  }

  // Through an index of every object by its parent and name, made at the first path: a scene's
  // references are then resolved in time linear in the scene, however many roots it has.
  void Index() {
    if (indexed_) return;
    indexed_ = true;
    size_t nodes = 0;
    tree_.ForEachNode([&nodes](Node*, Node&, std::string_view) { ++nodes; });
    steps_.reserve(nodes);
    tree_.ForEachNode([this](Node* parent, Node& node, std::string_view name) {
      steps_.emplace(Step{parent, name}, &node);  // the first of a name is the one a path reaches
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
      const auto it = steps_.find(Step{node, name});
      node = it == steps_.end() ? nullptr : it->second;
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
        auto it = number >= INT32_MIN && number <= INT32_MAX ? numbers_.find(static_cast<int>(number)) : numbers_.end();
        if (it == numbers_.end()) {
          out.Add(file, reference.pointer, fmt::format("no object with the constant ID {} in the scene", number));
          continue;
        }
        node = it->second.node;
        named = fmt::format("the object with the constant ID {}", number);
      }
      ReferenceSlot& slot = *reference.slot;
      if (slot.wantsObject()) {
        Tree::Set(slot, node, nullptr);
        continue;
      }
      Component* found = nullptr;
      Tree::ForEachComponent(node, [&](Component& c) {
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
  std::map<int, Numbered> numbers_;
  // A step of a path: a name below a parent (nullptr: among the roots).
  struct Step {
    const Node* parent;
    std::string_view name;
    bool operator==(const Step&) const = default;
  };
  struct StepHash {
    size_t operator()(const Step& step) const {
      return std::hash<std::string_view>()(step.name) ^ (std::hash<const void*>()(step.parent) * 0x9e3779b97f4a7c15ull);
    }
  };
  std::unordered_map<Step, Node*, StepHash> steps_;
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
  reader.ReadRoot(own, "");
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
