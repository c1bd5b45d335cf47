/*
 * These tests cover the trip from a scene built in code to a JSON document and back. A scene is
 * built inside a registry callback and written there as a document, with problems gathered in a
 * list of strings. The first test feeds that document through the game content reader, builds a
 * scene from it, writes it a second time and compares the two. The others pin down the text
 * layout, how a reference to another object is written, and which scenes produce faults.
 */
#include <gtest/gtest.h>

#include "actions/action_scene.h"
#include "content_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"
#include "framework/content/content_text.h"
#include "framework/content/game_content.h"
#include "framework/scenes/constant_id.h"
#include "framework/variables/local_variables.h"
#include "scenes/framework_scene.h"

namespace tide {
namespace {

using engine::Json;
using testing::AllTypes;

// The harbour as the runner builds it in code, with a few objects that use what a document can
// say about an object: a label, a layer, a switch, a placement, a disabled component, nesting.
void BuildHarbour(engine::Scene& scene) {
  // The returned object must carry LocalVariables, since the result of Find is dereferenced with
  // no check.
  engine::SceneObject& engineObject = BuildFrameworkScene(scene);
  engineObject.Find<framework::LocalVariables>()->vars.push_back(
      framework::Variable{.id = 3, .label = "Visits", .intValue = 2});
  auto& quay = scene.CreateObject("Quay");
  quay.layer = 4;
  quay.transform().localEulerDegrees(engine::Vector3(0, 90, 0));
  auto& crate = quay.CreateChild("Crate");
  // With the parent turned 90 degrees about Y, local (1.5, 0, -2) lands at world x = -2 and z =
  // -1.5, which the first test checks after reading back. The crate's own scale does not move it.
  crate.transform().localPosition = engine::Vector3(1.5f, 0, -2);
  crate.transform().localScale = engine::Vector3(2, 2, 1);
  crate.Add<framework::ConstantId>().constantID = 101;
  crate.Add<engine::SpriteRenderer>().enabled(false);
  auto& hidden = scene.CreateObject("Hidden");
  hidden.label("Secret");
  hidden.SwitchOn(false);
  auto& door = scene.CreateObject("ExitDoor");
  auto& list = door.Add<framework::ActionList>();
  list.AddStep<ActionScene>().sceneNumber = 1;
  // The hotspot points at a list on its own object. ExitDoor has no constant ID, so this covers a
  // reference to an object without one.
  door.Add<framework::Hotspot>().useList = engine::Handle<framework::ActionList>(list);
}

// Builds a scene with the given function and returns its document, adding any faults to the
// caller's list. The parameter is a plain function pointer, so a lambda passed here must capture
// nothing.
Json WriteHarbour(void (*build)(engine::Scene&), std::vector<std::string>& faults) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  Json document;
  world.sceneRegistry().Register("Harbour", 1, [&](engine::Scene& scene) {
    build(scene);
    document = framework::WriteSceneDocument(scene, *AllTypes(), faults, "scenes/harbour.json");
  });
  // Opening the scene runs the callback, which fills the local document through its reference
  // capture; until then the document is null.
  world.OpenScene("Harbour");
  return document;
}

TEST(SceneContent, ASceneBuiltInCodeIsWrittenAndReadBackAsTheSameScene) {
  std::vector<std::string> faults;
  const Json written = WriteHarbour(BuildHarbour, faults);
  ASSERT_EQ(faults, std::vector<std::string>{});
  EXPECT_EQ(written["localVariables"][0]["label"], "Visits");

  const std::string game = R"({"firstScene": "Harbour",
    "scenes": [{"name": "Harbour", "buildNumber": 1, "file": "scenes/harbour.json"}], "assets": )" +
                           testing::PublisherSettingsAssets().dump() + "}";
  // The source's keys must match the paths used inside: game.json names scenes/harbour.json as the
  // scene's file.
  auto content = framework::GameContent::Read(
      framework::MemorySource({{"game.json", game}, {"scenes/harbour.json", framework::ContentText(written)}}),
      AllTypes(), faults);
  ASSERT_NE(content, nullptr) << ::testing::PrintToString(faults);

  engine::World world{engine::WorldOptions{.consoleLog = false}};
  content->Install(world);
  Json again;
  // Written again inside the build, before the components' hooks have run.
  world.sceneRegistry().Register("Again", 9, [&](engine::Scene& scene) {
    // Runs the builder that Install registered for Harbour on the scene being opened as Again, so
    // the wrapper can write the result straight after it.
    world.sceneRegistry().Find("Harbour")->build(scene);
    again = framework::WriteSceneDocument(scene, *AllTypes(), faults, "scenes/harbour.json");
  });
  engine::Scene* scene = world.OpenScene("Again");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(again, written);

  // Equal documents would not reveal something the writer drops both times, so the live objects
  // are checked as well.
  engine::SceneObject* crate = scene->FindObject("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->parent()->layer, 4);
  EXPECT_NEAR(crate->transform().position().x, -2, 1e-5);  // the quay is turned a quarter about Y
  EXPECT_NEAR(crate->transform().position().z, -1.5f, 1e-5);
  EXPECT_FALSE(crate->Find<engine::SpriteRenderer>()->enabled());
  EXPECT_FALSE(scene->FindObject("Hidden")->switchedOn());
  EXPECT_EQ(scene->FindObject("Hidden")->label(), "Secret");
  auto* door = scene->FindObject("ExitDoor");
  // The handle must resolve to the very list on the new door, not just to some list.
  EXPECT_EQ(door->Find<framework::Hotspot>()->useList.get(), door->Find<framework::ActionList>());
}

TEST(SceneContent, FilesAreWrittenForAPersonToRead) {
  const Json document = Json::parse(R"({"objects": [
    {"name": "Quay", "position": [0, -2, 0], "components": [{"type": "Hotspot", "useList": "ExitDoor"}],
     "children": [{"name": "Crate"}]}]})");
  // Keys are expected in the order they were given, not alphabetically. The outer objects are
  // spread over lines, while the position, components and children each stay on one.
  EXPECT_EQ(framework::ContentText(document),
            "{\n"
            "  \"objects\": [\n"
            "    {\n"
            "      \"name\": \"Quay\",\n"
            "      \"position\": [0, -2, 0],\n"
            "      \"components\": [{\"type\": \"Hotspot\", \"useList\": \"ExitDoor\"}],\n"
            "      \"children\": [{\"name\": \"Crate\"}]\n"
            "    }\n"
            "  ]\n"
            "}\n");
  EXPECT_EQ(Json::parse(framework::ContentText(document)), document);
}

TEST(SceneContent, AReferenceToAnObjectWithAConstantIdIsWrittenAsTheId) {
  std::vector<std::string> faults;
  const Json written = WriteHarbour(
      [](engine::Scene& scene) {
        auto& crate = scene.CreateObject("Crate");
        crate.Add<framework::ConstantId>().constantID = 101;
        auto& list = crate.Add<framework::ActionList>();
        scene.CreateObject("Door").Add<framework::Hotspot>().useList = engine::Handle<framework::ActionList>(list);
      },
      faults);
  EXPECT_EQ(faults, std::vector<std::string>{});
  // Crate is object 0 and Door is object 1, whose first component is the hotspot. The reference is
  // the number 101, not the path "Crate".
  EXPECT_EQ(written["objects"][1]["components"][0]["useList"], 101);
}

TEST(SceneContent, WhatCannotBeWrittenIsAFault) {
  std::vector<std::string> faults;
  WriteHarbour(
      [](engine::Scene& scene) {
        // Two objects of one path: a reference to the second cannot be written by path.
        scene.CreateObject("Crate");
        auto& second = scene.CreateObject("Crate");
        auto& list = second.Add<framework::ActionList>();
        scene.CreateObject("Door").Add<framework::Hotspot>().useList = engine::Handle<framework::ActionList>(list);
        // A component class nobody registered.
        struct Unlisted : engine::Component {};
        scene.CreateObject("Odd").Add<Unlisted>();
      },
      faults);
  // The indices follow creation order: the two crates are 0 and 1, Door is 2 and Odd is 3. Both
  // faults are expected, so the first must not stop the writing.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "scenes/harbour.json: /objects/2/components/0/useList: refers to \"Crate\", whose path another "
                        "object shares; give it a constant ID",
                        "scenes/harbour.json: /objects/3/components/0: Unlisted is not a registered type"}));
}

}  // namespace
}  // namespace tide
