#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/capture_log_sink.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/template.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"
#include "framework/content/game_content.h"
#include "framework/scenes/scene_changer.h"
#include "framework/services/persistent_services.h"
#include "framework/variables/local_variables.h"
#include "scenes/orvana_host_services.h"

namespace tide {
namespace {

using engine::Json;
using testing::AllTypes;

// One line per object, its children nested in braces: "Name [label] layer N: Type Type(off) ...".
std::string Describe(const engine::SceneObject& object) {
  std::string out = object.name();
  if (!object.label().empty()) out += " [" + object.label() + "]";
  if (object.layer != 0) out += " layer " + std::to_string(object.layer);
  out += ":";
  for (const auto& c : object.components()) {
    const engine::Component& component = *c;
    const engine::TypeInfo* type = AllTypes()->Of(typeid(component));
    out += " " + (type ? type->name : std::string("?")) + (c->enabled() ? "" : "(off)");
  }
  for (const auto& child : object.children()) out += " {" + Describe(*child) + "}";
  return out;
}

std::vector<std::string> Roots(const engine::Scene& scene) {
  std::vector<std::string> out;
  for (const auto& root : scene.roots()) out.push_back(Describe(*root));
  return out;
}

const std::string kServices =
    "ServiceLocator SceneSettings LocalVariables PlayerInput QuickTimeEvents Dialogue Navigation ActionListManager "
    "PlayerMovement MultiSceneChecker";

// A game of two scenes, Quay (1) and Cellar (2), with the publisher settings, the template
// Lamp (an action list its hotspot uses, a sprite, the children Glass and Wick) and the given
// scene documents.
std::map<std::string, std::string> Game(const Json& quay, const Json& cellar = Json::parse(R"({"objects": []})"),
                                        const Json& lamp = Json()) {
  Json game = Json::parse(R"({"firstScene": "Quay", "scenes": [
      {"name": "Quay", "buildNumber": 1, "file": "scenes/quay.json"},
      {"name": "Cellar", "buildNumber": 2, "file": "scenes/cellar.json"}]})");
  game["assets"] = testing::PublisherSettingsAssets();
  game["assets"].push_back(lamp.is_null() ? Json::parse(R"({"name": "Lamp", "type": "Template", "objectName": "Lamp",
      "label": "Light", "layer": 3, "components": [
        {"type": "ActionList", "actions": [{"type": "ActionOrvanaEvent", "_toTrigger": 84}]},
        {"type": "Hotspot", "useList": "."},
        {"type": "SpriteRenderer", "colour": [1, 1, 1, 1]}],
      "children": [{"name": "Glass", "components": [{"type": "SpriteRenderer"}]}, {"name": "Wick"}]})")
                                          : lamp);
  return {{"game.json", game.dump()}, {"scenes/quay.json", quay.dump()}, {"scenes/cellar.json", cellar.dump()}};
}

std::shared_ptr<const framework::GameContent> Read(const std::map<std::string, std::string>& files,
                                                   std::vector<std::string>& faults) {
  return framework::GameContent::Read(framework::MemorySource(files), AllTypes(), faults);
}

struct Played {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  std::shared_ptr<const framework::GameContent> content;
  engine::Scene* quay = nullptr;

  explicit Played(const std::map<std::string, std::string>& files) {
    world.log().AddSink(log);
    world.log().alwaysOn(true);  // the service locator switches it off, and the warnings are wanted
    InstallOrvanaHostServices(world);
    std::vector<std::string> faults;
    content = Read(files, faults);
    EXPECT_EQ(faults, std::vector<std::string>{});
    if (!content) return;
    content->Install(world);
    quay = world.OpenScene("Quay");
    world.Step(0.1f);
  }
};

// The one-line set-up makes the game-engine object, the main camera and the player before the
// scene's own objects, unless the scene gives its own: a root of the same name is read over the
// made one in its place; an object of another name in that part means the made one is left out.
TEST(SceneSetup, MakesTheFrameworksObjectsUnlessTheSceneGivesItsOwn) {
  const std::string camera = "MainCamera [MainCamera]: Camera MainCamera";
  struct Case {
    const char* what;
    const char* quay;
    std::vector<std::string> roots;
  };
  const Case cases[] = {
      {"no set-up", R"({"objects": [{"name": "Door"}]})", {"Door:"}},
      {"the set-up alone",
       R"({"setup": "Adventure", "objects": [{"name": "Door"}]})",
       {"GameEngine: " + kServices, camera, "Player: Player", "Door:"}},
      {"its number",
       R"({"setup": 1})",
       {"GameEngine: " + kServices, camera, "Player: Player"}},
      {"a game-engine object of the scene's own, read over the made one",
       R"({"setup": "Adventure", "objects": [{"name": "Door"}, {"name": "GameEngine", "components": [
           {"type": "ServiceLocator", "enabled": false}, {"type": "ConstantId", "constantID": 5}]}]})",
       {"GameEngine: ServiceLocator(off) SceneSettings LocalVariables PlayerInput QuickTimeEvents Dialogue Navigation "
        "ActionListManager PlayerMovement MultiSceneChecker ConstantId",
        camera, "Player: Player", "Door:"}},
      {"a main camera of the scene's own further down",
       R"({"setup": "Adventure", "objects": [{"name": "Rig", "children": [
           {"name": "View", "label": "MainCamera", "components": [{"type": "MainCamera"}]}]}]})",
       {"GameEngine: " + kServices, "Player: Player", "Rig: {View [MainCamera]: MainCamera}"}},
      {"a player of another name",
       R"({"setup": "Adventure", "objects": [{"name": "Hero", "components": [{"type": "Player"}]}]})",
       {"GameEngine: " + kServices, camera, "Hero: Player"}},
      {"a service locator of the scene's own",
       R"({"setup": "Adventure", "objects": [{"name": "Services", "components": [{"type": "ServiceLocator"}]}]})",
       {camera, "Player: Player", "Services: ServiceLocator"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Played played(Game(Json::parse(c.quay)));
    ASSERT_NE(played.quay, nullptr);
    EXPECT_EQ(Roots(*played.quay), c.roots);
    // What a timeline may name is what the scene is built with.
    for (const auto& root : played.quay->roots()) EXPECT_TRUE(played.content->HasObject(root->name())) << root->name();
    bool camera = false;
    for (const std::string& root : c.roots) camera = camera || root.starts_with("MainCamera ");
    EXPECT_EQ(played.content->HasObject("MainCamera"), camera);
  }
}

// A scene added beside the main one is managed as a sub-scene when it has the set-up, where
// without it (or its objects written out) the step warns that it has none.
TEST(SceneSetup, ASceneAddedBesideTheMainOneIsManaged) {
  const Json quay = Json::parse(R"({"setup": "Adventure", "objects": [{"name": "Door", "components": [
      {"type": "ActionList", "actions": [{"type": "ActionSceneAdd", "sceneNumber": 2}]}]}]})");
  struct Case {
    const char* what;
    const char* cellar;
    size_t subScenes;
  };
  const Case cases[] = {
      {"with the set-up", R"({"setup": "Adventure", "objects": [{"name": "Barrel"}]})", 1},
      {"without it", R"({"objects": [{"name": "Barrel"}]})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Played played(Game(quay, Json::parse(c.cellar)));
    ASSERT_NE(played.quay, nullptr);
    played.quay->FindObject("Door")->Find<framework::ActionList>()->Interact();
    for (int i = 0; i < 10; ++i) played.world.Step(0.1f);
    auto& changer = framework::PersistentServices::Get(played.world).sceneChanger();
    EXPECT_EQ(changer.GetSubScenes().size(), c.subScenes);
    bool warned = false;
    for (const std::string& line : played.log->Messages(engine::LogLevel::Warning))
      warned = warned || line.find("added additively without the framework's set-up") != std::string::npos;
    EXPECT_EQ(warned, c.subScenes == 0);
  }
}

// An object made from a template gets its keys, components and children; what the object writes
// wins field by field, a component of a type the template has merges into it, others come after,
// and a child of a template child's name merges into that child. The template's references are
// the object's own.
TEST(SceneTemplates, AnObjectIsReadOverItsTemplate) {
  Played played(Game(Json::parse(R"({"objects": [
      {"name": "Plain", "template": "Lamp"},
      {"name": "Red", "template": "Lamp", "label": "", "position": [2, 0, 0], "components": [
        {"type": "SpriteRenderer", "colour": [1, 0, 0, 1]}, {"type": "ConstantId", "constantID": 7}],
       "children": [{"name": "Glass", "components": [{"type": "Hotspot"}]}, {"name": "Smoke"}]},
      {"name": "Dark", "template": "Lamp", "components": [{"type": "Hotspot", "useList": null}]}]})")));
  ASSERT_NE(played.quay, nullptr);
  EXPECT_EQ(Roots(*played.quay),
            (std::vector<std::string>{
                "Plain [Light] layer 3: ActionList Hotspot SpriteRenderer {Glass: SpriteRenderer} {Wick:}",
                "Red layer 3: ActionList Hotspot SpriteRenderer ConstantId {Glass: SpriteRenderer Hotspot} {Wick:} "
                "{Smoke:}",
                "Dark [Light] layer 3: ActionList Hotspot SpriteRenderer {Glass: SpriteRenderer} {Wick:}"}));
  // A reference the object writes replaces the template's, null included.
  EXPECT_EQ(played.quay->FindObject("Dark")->Find<framework::Hotspot>()->useList.get(), nullptr);
  for (const char* name : {"Plain", "Red"}) {
    SCOPED_TRACE(name);
    engine::SceneObject* lamp = played.quay->FindObject(name);
    EXPECT_EQ(lamp->Find<framework::Hotspot>()->useList.get(), lamp->Find<framework::ActionList>());
    EXPECT_EQ(lamp->Find<framework::ActionList>()->actions.size(), 1u);
  }
  const engine::SceneObject* red = played.quay->FindObject("Red");
  EXPECT_FLOAT_EQ(red->Find<engine::SpriteRenderer>()->colour.g, 0.0f);
  EXPECT_FLOAT_EQ(red->transform().localPosition.x, 2.0f);
  EXPECT_FLOAT_EQ(played.quay->FindObject("Plain")->Find<engine::SpriteRenderer>()->colour.g, 1.0f);
  EXPECT_TRUE(played.content->HasObject("Red/Smoke"));
  EXPECT_TRUE(played.content->HasObject("Plain/Wick"));
  EXPECT_FALSE(played.content->HasObject("Plain/Smoke"));
}

// A copy made while the game runs is fitted out as an object made from the template would be.
TEST(SceneTemplates, ACopyMadeAtRunTimeCarriesTheTemplatesParts) {
  Played played(Game(Json::parse(R"({"objects": []})")));
  ASSERT_NE(played.quay, nullptr);
  auto lamp = played.world.resources().Find<engine::Template>("Lamp");
  ASSERT_NE(lamp, nullptr);
  engine::SceneObject& copy = engine::MakeCopy(played.world, *lamp, engine::Vector3{4, 5, 0});
  EXPECT_EQ(Describe(copy), "Lamp [Light] layer 3: ActionList Hotspot SpriteRenderer {Glass: SpriteRenderer} {Wick:}");
  EXPECT_EQ(copy.Find<framework::Hotspot>()->useList.get(), copy.Find<framework::ActionList>());
  EXPECT_FLOAT_EQ(copy.transform().localPosition.x, 4.0f);
  EXPECT_EQ(played.log->Messages(engine::LogLevel::Error), std::vector<std::string>{});
}

// Each fault of a template is told once, at its place in game.json, however many objects are
// made from it; what an object writes over it is told at the object's place.
TEST(SceneTemplates, FaultsAreToldWhereTheyAreWritten) {
  const Json lamp = Json::parse(R"({"name": "Lamp", "type": "Template", "components": [
      {"type": "ActionList"}, {"type": "Hotspot", "useList": "."}]})");
  auto withLamp = [&](const char* key, const Json& value) {
    Json changed = lamp;
    changed[key] = value;
    return changed;
  };
  struct Case {
    const char* what;
    const char* quay;
    Json lamp;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"a template no asset is", R"({"objects": [{"name": "A", "template": "Lamb"}]})", lamp,
       {"scenes/quay.json: /objects/0/template: no template named \"Lamb\""}},
      {"an asset that is no template", R"({"objects": [{"name": "A", "template": "Mixer"}]})", lamp,
       {"scenes/quay.json: /objects/0/template: asset \"Mixer\" is an AudioMixer, not a Template"}},
      {"a fault of the template, used twice",
       R"({"objects": [{"name": "A", "template": "Lamp"}, {"name": "B", "template": "Lamp"}]})",
       withLamp("components", Json::parse(R"([{"type": "SpriteRenderer", "colour": "red"}])")),
       {"game.json: /assets/2/components/0/colour: expected [r, g, b, a], got \"red\""}},
      {"a reference to no part of the template", R"({"objects": [{"name": "A", "template": "Lamp"}]})",
       withLamp("components", Json::parse(R"([{"type": "ActionList"}, {"type": "Hotspot", "useList": "Glas"}])")),
       {"game.json: /assets/2/components/1/useList: no object \"Glas\" in the template"}},
      {"a fault of what the object writes over it",
       R"({"objects": [{"name": "A", "template": "Lamp", "components": [{"type": "Hotspot", "useLis": "."}]}]})", lamp,
       {"scenes/quay.json: /objects/0/components/0/useLis: unknown field of Hotspot"}},
      {"a template within itself", R"({"objects": []})",
       withLamp("children", Json::parse(R"([{"name": "Again", "template": "Lamp"}])")),
       {"game.json: /assets/2/children/0/template: template \"Lamp\" is named within itself"}},
      // Read over it at every level, these would double at each: no end in sight.
      {"a template twice within itself, used", R"({"objects": [{"name": "A", "template": "Lamp"}]})",
       withLamp("children",
                Json::parse(R"([{"name": "Again", "template": "Lamp"}, {"name": "More", "template": "Lamp"}])")),
       {"game.json: /assets/2/children/0/template: template \"Lamp\" is named within itself",
        "game.json: /assets/2/children/1/template: template \"Lamp\" is named within itself"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> faults;
    EXPECT_EQ(Read(Game(Json::parse(c.quay), Json::parse(R"({"objects": []})"), c.lamp), faults), nullptr);
    EXPECT_EQ(faults, c.faults);
  }
}

// Faults of what a scene writes over a made object are told at the scene's place.
TEST(SceneSetup, FaultsOfAnObjectReadOverAMadeOneAreTheScenes) {
  std::vector<std::string> faults;
  EXPECT_EQ(Read(Game(Json::parse(R"({"setup": "Adventure", "objects": [
      {"name": "GameEngine", "components": [{"type": "ServiceLocator", "bogus": 1}]}]})")),
                 faults),
            nullptr);
  EXPECT_EQ(faults,
            std::vector<std::string>{"scenes/quay.json: /objects/0/components/0/bogus: unknown field of ServiceLocator"});
}

// The scene's local variables go to the made game-engine object's LocalVariables; with that
// object left out (the scene has a service locator of its own) they need one of the scene's.
TEST(SceneSetup, LocalVariablesNeedTheMadeObjectOrOneOfTheScenes) {
  const char* locals = R"("localVariables": [{"id": 0, "label": "Visits", "type": "Integer", "intValue": 3}])";
  struct Case {
    const char* what;
    std::string quay;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"the set-up's", std::string(R"({"setup": "Adventure", )") + locals + "}", {}},
      {"none, the game-engine object left out",
       std::string(R"({"setup": "Adventure", )") + locals +
           R"(, "objects": [{"name": "Services", "components": [{"type": "ServiceLocator"}]}]})",
       {"scenes/quay.json: /localVariables: local variables need a LocalVariables component in the scene"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> faults;
    auto content = Read(Game(Json::parse(c.quay)), faults);
    EXPECT_EQ(faults, c.faults);
    if (!content) continue;
    engine::World world{engine::WorldOptions{.consoleLog = false}};
    content->Install(world);
    engine::Scene* quay = world.OpenScene("Quay");
    ASSERT_NE(quay, nullptr);
    engine::SceneObject* gameEngine = quay->FindObject("GameEngine");
    ASSERT_NE(gameEngine, nullptr);
    auto* variables = gameEngine->Find<framework::LocalVariables>();
    ASSERT_NE(variables, nullptr);
    ASSERT_EQ(variables->vars.size(), 1u);
    EXPECT_EQ(variables->vars[0].intValue, 3);
  }
}

}  // namespace
}  // namespace tide
