// Every registered type survives being written out as content and read back: each field is set
// to a value other than its default, the scene is written, read into a new scene and written
// again, and the two documents agree field by field. Types registered later are covered as
// they come.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "content_fixture.h"
#include "engine/content/field_json.h"
#include "engine/content/scene_content.h"
#include "engine/scene.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/conversations/conversation.h"

namespace tide {
namespace {

using engine::FieldKind;
using engine::Json;
using testing::AllTypes;

using AssetMap = std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>>;

// Sets every field it visits to a value other than the one it has.
class Filler final : public engine::FieldVisitor {
 public:
  Filler(const engine::Types& types, engine::Scene& scene, AssetMap& assets, std::set<std::string>& unset)
      : types_(types), scene_(scene), assets_(assets), unset_(unset) {}

  void Scalar(std::string_view, FieldKind kind, void* value) override { Change(kind, value); }
  void ScalarList(std::string_view, FieldKind kind, void* list) override {
    switch (kind) {
      case FieldKind::Bool: static_cast<std::vector<bool>*>(list)->assign({true, false}); return;
      case FieldKind::Int: Append<int>(list, kind); return;
      case FieldKind::Float: Append<float>(list, kind); return;
      case FieldKind::Text: Append<std::string>(list, kind); return;
      case FieldKind::Vector2: Append<engine::Vector2>(list, kind); return;
      case FieldKind::Vector3: Append<engine::Vector3>(list, kind); return;
      default: return;
    }
  }
  void Enum(std::string_view name, int& value, const engine::EnumNames& names) override {
    for (size_t i = 0; i < names.size(); ++i)
      if (names.value(i) != value) {
        value = names.value(i);
        return;
      }
    unset_.emplace(name);
  }
  void EnumList(std::string_view, std::vector<int>& values, const engine::EnumNames& names) override {
    values.push_back(names.value(names.size() - 1));
  }
  void Reference(std::string_view name, engine::ReferenceSlot& slot) override {
    if (!Point(slot)) unset_.emplace(name);
  }
  void ReferenceList(std::string_view name, engine::ReferenceListSlot& list) override {
    list.Resize(1);
    if (!Point(*list.At(0))) unset_.emplace(name);
  }
  void AssetReference(std::string_view name, engine::AssetSlot& slot) override {
    if (!Supply(slot)) unset_.emplace(name);
  }
  void AssetList(std::string_view name, engine::AssetListSlot& list) override {
    list.Resize(list.size() + 1);
    if (!Supply(*list.At(list.size() - 1))) unset_.emplace(name);
  }
  // One item of the family's first type, at its defaults: its own fields are filled where it
  // is the type under test.
  void Items(std::string_view name, engine::ItemsSlot& items) override {
    for (const auto& type : types_.all())
      if (*type->family == items.family()) {
        items.Append(engine::MadeItem(*type).release());
        return;
      }
    unset_.emplace(name);
  }
  void Record(std::string_view, engine::RecordSlot& record) override {
    std::set<std::string> ignored;
    Filler inner(types_, scene_, assets_, ignored);
    record.Visit(inner);
  }
  void RecordList(std::string_view, engine::RecordListSlot& list) override {
    list.Resize(list.size() + 1);
    std::set<std::string> ignored;
    Filler inner(types_, scene_, assets_, ignored);
    list.Visit(list.size() - 1, inner);
  }

 private:
  template <class T>
  static void Append(void* list, FieldKind kind) {
    auto& values = *static_cast<std::vector<T>*>(list);
    T value{};
    Change(kind, &value);
    values.push_back(value);
    Change(kind, &value);
    values.push_back(value);
  }
  static int IntStep() {
    static int step = 7;
    return step++;
  }
  static void Change(FieldKind kind, void* value) {
    switch (kind) {
      case FieldKind::Bool: *static_cast<bool*>(value) = !*static_cast<bool*>(value); return;
      // Each int moves by a step of its own: several types carry a constant ID, which must not be
      // the same on two objects of a scene.
      case FieldKind::Int: *static_cast<int*>(value) += IntStep(); return;
      case FieldKind::Float: *static_cast<float*>(value) += 1.25f; return;
      case FieldKind::Text: *static_cast<std::string*>(value) += "x"; return;
      case FieldKind::Vector2: *static_cast<engine::Vector2*>(value) += engine::Vector2(0.5f, -2); return;
      case FieldKind::Vector3: *static_cast<engine::Vector3*>(value) += engine::Vector3(0.5f, -2, 3); return;
      case FieldKind::Vector4: *static_cast<engine::Vector4*>(value) += engine::Vector4(0.5f, -2, 3, 0.25f); return;
      case FieldKind::Quaternion: {
        auto& q = *static_cast<engine::Quaternion*>(value);
        const auto turned = engine::QuaternionXYZW(0, 0.6f, 0, 0.8f);
        q = q == turned ? engine::QuaternionXYZW(0.6f, 0, 0, 0.8f) : turned;
        return;
      }
      case FieldKind::Colour: {
        auto& c = *static_cast<engine::Colour*>(value);
        c = engine::Colour{c.r / 2, c.g / 4, c.b / 8 + 0.5f, c.a - 0.25f};
        return;
      }
      case FieldKind::Curve: {
        auto& curve = *static_cast<engine::AnimationCurve*>(value);
        curve.AddKey(0.5f, 2);
        curve.AddKey(1.5f, -1);
        return;
      }
      default: return;
    }
  }

  // A new object for the reference to name, with the component it wants.
  bool Point(engine::ReferenceSlot& slot) {
    engine::SceneObject& target = scene_.CreateObject(fmt::format("Target{}", scene_.roots().size()));
    if (slot.wantsObject()) {
      slot.SetObject(&target);
      return true;
    }
    const engine::TypeInfo* type = types_.Find(slot.targetType() == "Component" ? "Marker" : slot.targetType());
    if (!type || !type->isComponent()) return false;
    slot.SetComponent(type->add(target));
    return slot.targetObject() == &target;
  }
  // An asset of a registered type that the slot takes.
  bool Supply(engine::AssetSlot& slot) {
    for (const auto& type : types_.all()) {
      if (*type->family != typeid(engine::Asset)) continue;
      std::shared_ptr<engine::Asset> asset(static_cast<engine::Asset*>(engine::MadeItem(*type).release()));
      if (!slot.Accepts(*asset)) continue;
      asset->name(fmt::format("Asset{}", assets_.size()));
      assets_.emplace(asset->name(), asset);
      slot.Set(asset);
      return true;
    }
    return false;
  }

  const engine::Types& types_;
  engine::Scene& scene_;
  AssetMap& assets_;
  std::set<std::string>& unset_;
};

// Where an item of a family sits in a scene: a step in an action list, a dialogue option in a
// conversation.
engine::ItemsSlot* Holder(engine::SceneObject& object, const std::type_info& family,
                          std::vector<std::unique_ptr<engine::ItemsSlot>>& keep) {
  if (family == typeid(framework::ActionStep)) {
    auto& list = object.Add<framework::ActionList>();
    keep.push_back(std::make_unique<engine::OwnedItemsSlot<framework::ActionStep>>(list.actions));
  } else if (family == typeid(framework::DialogueOption)) {
    auto& conversation = object.Add<framework::Conversation>();
    keep.push_back(std::make_unique<engine::OwnedItemsSlot<framework::DialogueOption>>(conversation.options));
  } else {
    return nullptr;
  }
  return keep.back().get();
}

// The written document's entry for the object named `name`: its first component, or the first
// item of its holder.
const Json* Written(const Json& document, const std::string& name, bool item) {
  for (const Json& object : document["objects"])
    if (object["name"] == name) {
      const Json& component = object["components"][0];
      if (!item) return &component;
      for (auto it = component.begin(); it != component.end(); ++it)
        if (it.value().is_array() && !it.value().empty() && it.value()[0].is_object()) return &it.value()[0];
    }
  return nullptr;
}

TEST(RoundTrip, EveryRegisteredTypeComesBackFieldByField) {
  const auto types = AllTypes();
  AssetMap assets;
  std::map<std::string, std::set<std::string>> unset;
  std::vector<std::string> tested;
  Json first, second;
  {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    world.sceneRegistry().Register("Source", 1, [&](engine::Scene& scene) {
      std::vector<std::unique_ptr<engine::ItemsSlot>> holders;
      for (const auto& type : types->all()) {
        if (*type->family == typeid(engine::Asset)) continue;
        engine::SceneObject& object = scene.CreateObject("Of" + type->name);
        Filler filler(*types, scene, assets, unset[type->name]);
        if (type->isComponent()) {
          type->fields(type->add(object), filler);
        } else if (engine::ItemsSlot* holder = Holder(object, *type->family, holders)) {
          engine::MadeItem item(*type);
          type->fields(item.get(), filler);
          holder->Clear();
          holder->Append(item.release());
        } else {
          ADD_FAILURE() << type->name << " is of a family this test has no holder for: " << type->familyName;
          continue;
        }
        tested.push_back(type->name);
      }
      // Written inside the build, before any component's hooks run.
      engine::Faults faults;
      first = engine::WriteSceneObjects(scene, *types, faults);
      EXPECT_EQ(faults.lines(), std::vector<std::string>{});
    });
    ASSERT_NE(world.OpenScene("Source"), nullptr);
  }
  {
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    world.sceneRegistry().Register("Copy", 1, [&](engine::Scene& scene) {
      engine::Faults faults;
      engine::BuildSceneObjects(scene, first,
                                {*types, "copy.json",
                                 [&](std::string_view name) -> std::shared_ptr<engine::Asset> {
                                   auto it = assets.find(name);
                                   return it == assets.end() ? nullptr : it->second;
                                 }},
                                faults);
      EXPECT_EQ(faults.lines(), std::vector<std::string>{});
      second = engine::WriteSceneObjects(scene, *types, faults);
      EXPECT_EQ(faults.lines(), std::vector<std::string>{});
    });
    ASSERT_NE(world.OpenScene("Copy"), nullptr);
  }

  EXPECT_GT(tested.size(), 40u);
  for (const std::string& name : tested) {
    SCOPED_TRACE(name);
    const engine::TypeInfo& type = *types->Find(name);
    const Json* before = Written(first, "Of" + name, !type.isComponent());
    const Json* after = Written(second, "Of" + name, !type.isComponent());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ((*before)["type"], name);
    // Every field can be given a value other than its default: what it names (an object, an
    // asset) is of a type content can name.
    EXPECT_EQ(unset[name], std::set<std::string>{});
    for (const engine::FieldInfo& field : type.fieldInfo) {
      SCOPED_TRACE(field.name);
      if (unset[name].count(field.name)) continue;
      // Set to something else, the field is written ...
      ASSERT_TRUE(before->contains(field.name));
      // ... and reads back to the same.
      ASSERT_TRUE(after->contains(field.name));
      EXPECT_EQ((*before)[field.name], (*after)[field.name]);
    }
    EXPECT_EQ(*before, *after);
  }
}

// Assets are written and read as items of the index, by themselves.
TEST(RoundTrip, EveryRegisteredAssetTypeComesBack) {
  const auto types = AllTypes();
  for (const auto& type : types->all()) {
    if (*type->family != typeid(engine::Asset)) continue;
    SCOPED_TRACE(type->name);
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    engine::Scene& scene = world.CreateScene("Unused");
    AssetMap assets;
    std::set<std::string> unset;
    engine::MadeItem made(*type);
    Filler filler(*types, scene, assets, unset);
    // An asset names no scene objects; its lists of steps stay at their defaults.
    type->fields(made.get(), filler);
    engine::Faults faults;
    engine::WriteContext write{*types, &faults, "game.json"};
    const Json before = engine::WriteItem(write, *type, made.get(), "/assets/0");
    engine::ReadContext read{*types, faults, "game.json", [&](std::string_view name) -> std::shared_ptr<engine::Asset> {
                               auto it = assets.find(name);
                               return it == assets.end() ? nullptr : it->second;
                             }};
    engine::MadeItem back = engine::ReadItem(read, before, "/assets/0", typeid(engine::Asset));
    ASSERT_NE(back.get(), nullptr) << ::testing::PrintToString(faults.lines());
    EXPECT_EQ(engine::WriteItem(write, *type, back.get(), "/assets/0"), before);
    EXPECT_EQ(unset, std::set<std::string>{});
    for (const auto& field : type->fieldInfo) {
      if (!unset.count(field.name)) {
        EXPECT_TRUE(before.contains(field.name)) << field.name;
      }
    }
  }
}

}  // namespace
}  // namespace tide
