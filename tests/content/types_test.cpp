/*
 * Registers types in a fresh engine::Types and looks their descriptions up again by name, by field
 * and by C++ type. The first test fills it through RegisterAllTypes and samples kinds, defaults
 * and targets; the second adds classes directly and expects a clash to throw.
 */
#include "engine/content/types.h"

#include <gtest/gtest.h>

#include "actions/action_scene.h"
#include "content/system_types.h"
#include "engine/render/camera.h"

namespace tide {
namespace {

TEST(Types, EveryFloorRegistersWithItsFieldsDescribed) {
  engine::Types types;
  RegisterAllTypes(types);

  const engine::TypeInfo* scene = types.Find("ActionScene");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->familyName, "step");
  // A derived class lists its base's fields first.
  ASSERT_FALSE(scene->fieldInfo.empty());
  EXPECT_EQ(scene->fieldInfo.front().name, "willWait");
  const engine::FieldInfo* by = scene->Field("chooseSceneBy");
  ASSERT_NE(by, nullptr);
  EXPECT_EQ(by->kind, engine::FieldKind::Enum);
  EXPECT_EQ(by->defaultValue, "Number");
  EXPECT_EQ(scene->Field("sceneNumber")->defaultValue, 0);
  EXPECT_EQ(scene->Field("relativeMarker")->target, "Marker");

  const engine::TypeInfo* list = types.Find("ActionList");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isComponent());
  EXPECT_EQ(list->Field("actions")->kind, engine::FieldKind::Items);
  EXPECT_EQ(list->Field("actions")->target, "step");
  EXPECT_EQ(list->Field("parameters")->fields.front().name, "ID");

  // Both lookups must give the same entry, not an equal copy: the pointers are compared.
  EXPECT_EQ(types.Of(typeid(ActionScene)), scene);
  EXPECT_EQ(types.Find("NoSuchType"), nullptr);
}

// Declares no name of its own, so registering it would reuse Camera's.
struct Inherits : engine::Camera {};

TEST(Types, RefusesATypeRegisteredTwiceOrUnderItsBasesName) {
  engine::Types types;
  types.AddComponentType<engine::Camera>();
  EXPECT_THROW(types.AddComponentType<engine::Camera>(), std::logic_error);
  EXPECT_THROW(types.AddComponentType<Inherits>(), std::logic_error);
}

}  // namespace
}  // namespace tide
