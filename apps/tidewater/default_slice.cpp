/*
 * Builds the built-in scenes in code and shows their conversation menu. RegisterDefaultScenes
 * hands the world one builder per scene; each builder lays down the framework scene first and then
 * adds its own objects. Most of what can be used is a hotspot tied to an action list, and the
 * list's steps say what happens. The steps name other scenes by number, so those numbers and the
 * registered ones have to agree.
 */
#include "default_slice.h"

#include <memory>
#include <string>

#include "actions/action_analytics_send_event.h"
#include "actions/action_orvana_event.h"
#include "actions/action_scene.h"
#include "actions/action_scene_add.h"
#include "actions/orvana_event_action.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"
#include "framework/actions/transform_step.h"
#include "framework/camera/main_camera.h"
#include "framework/conversations/conversation.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"
#include "motion/moveable.h"
#include "motion/remember_moveable.h"
#include "presentation/game_camera_2d_drag.h"
#include "scenes/framework_scene.h"
#include "ui/button_dialog.h"
#include "ui/menu_link.h"

namespace tidewater {

namespace {

using namespace tide;
namespace framework = tide::framework;

// What a line of dialogue says, through the world's log.
struct Say : framework::ActionStep {
  std::string line;
  explicit Say(std::string text) : line(std::move(text)) {}
  float Run() override {
    world().log().Info(line);
    return 0;
  }
};

// Makes an object whose hotspot uses an action list, and returns that list still empty so the
// caller can add steps. It serves for anything usable, the parrot included.
framework::ActionList& Door(engine::Scene& scene, std::string name) {
  auto& door = scene.CreateObject(std::move(name));
  auto& list = door.Add<framework::ActionList>();
  door.Add<framework::Hotspot>().useList = engine::Handle<framework::ActionList>(list);
  return list;
}

void BuildHarbour(engine::Scene& scene) {
  BuildFrameworkScene(scene);
  // 2 is the number the Cellar is registered under below.
  Door(scene, "ExitDoor").AddStep<ActionScene>().sceneNumber = 2;
}

void BuildCellar(engine::Scene& scene) {
  BuildFrameworkScene(scene);
  // Leaves sceneAddRemove at its default, unlike the hatch of the lighthouse, which sets Remove; 4
  // is the Lighthouse.
  Door(scene, "Stairs").AddStep<ActionSceneAdd>().sceneNumber = 4;
}

void AddStoryEvents(engine::Scene& scene) {
  auto& list = Door(scene, "Parrot");
  list.AddStep<ActionOrvanaEvent>()._toTrigger = 12;  // getparrot
  list.AddStep<ActionOrvanaEvent>()._toTrigger = 84;  // talk
  auto& milestone = list.AddStep<OrvanaEventAction>();
  milestone._toTrigger = 2;
  milestone._arg = 1;
  auto& analytics = list.AddStep<ActionAnalyticsSendEvent>();
  analytics.analyticsID = "chapter_complete";
  // The lists below run parallel by index. Parameter 0 is "chapter", an Int whose value 1 stands
  // first among the integers; parameter 1 is "location", a String whose value "Lighthouse" stands
  // second among the strings. Adding a parameter means a new entry in each list and a higher
  // count.
  analytics.numParameters = 2;
  analytics.parameterNames = {"chapter", "location"};
  analytics.parameterTypes = {ActionAnalyticsSendEvent::AnalyticsParameterType::Int,
                              ActionAnalyticsSendEvent::AnalyticsParameterType::String};
  analytics.parameterIntegers = {1, 0};
  analytics.parameterStrings = {"", "Lighthouse"};
}

void AddDragView(engine::Scene& scene) {
  auto& view = scene.CreateObject("LighthouseView");
  view.transform().localPosition = engine::Vector3(0, 1, -10);
  view.Add<engine::Camera>().orthographic = true;
  auto& drag = view.Add<GameCamera2DDrag>();
  // The view may pan sideways between -12 and 12, and its vertical axis is locked.
  drag.xLock = framework::AxisLock::Limited;
  drag.minX = -12;
  drag.maxX = 12;
  drag.yLock = framework::AxisLock::Locked;
  // The main camera is looked up in this scene, so it has to exist by now; without one the view is
  // made but not selected here.
  if (auto* main = scene.FindComponent<framework::MainCamera>()) main->SetGameCamera(&drag);
}

void AddKeeper(engine::Scene& scene) {
  auto& keeper = scene.CreateObject("Keeper");
  auto& conversation = keeper.Add<framework::Conversation>();
  // The list sits on the same object as the conversation, whose first option points to it.
  auto& answer = keeper.Add<framework::ActionList>();
  answer.AddStep<Say>("The keeper: The lamp has burned every night since my grandfather's day.");
  conversation.options.push_back(std::make_unique<ButtonDialog>(1, "Ask about the lamp", true, &answer, false));
  // Built from the IDs already in the conversation, so the first option has to be pushed before
  // this line.
  auto parrot = std::make_unique<ButtonDialog>(conversation.GetIDArray());
  parrot->label = "Show the parrot";
  parrot->linkToInventory = true;  // hidden: the parrot is not in the inventory
  parrot->linkedInventoryID = 7;
  conversation.options.push_back(std::move(parrot));
  conversation.options.push_back(std::make_unique<ButtonDialog>(3, "Goodbye", true));
  // Two links suffice for three options, as the parrot's is hidden. Slots count from 0 and the
  // object names from 1: OptionButton1 is linked to slot 0.
  for (int slot = 0; slot < 2; ++slot) {
    auto& link = scene.CreateObject("OptionButton" + std::to_string(slot + 1)).Add<MenuLink>();
    link.menuName = "Conversation";
    link.elementName = "DialogList";
    link.slot = slot;
  }
}

// A crate on the quay: using it pushes it three units along over two seconds.
void AddCrate(engine::Scene& scene) {
  auto& quay = scene.CreateObject("Quay");
  auto& crate = scene.CreateObject("Crate");
  crate.MoveUnder(&quay);
  crate.Add<Moveable>();
  crate.Add<RememberMoveable>().constantID = 101;
  auto& list = crate.Add<framework::ActionList>();
  crate.Add<framework::Hotspot>().useList = engine::Handle<framework::ActionList>(list);
  auto& push = list.AddStep<framework::TransformStep>();
  push.obToMove = engine::Handle<engine::SceneObject>(crate);
  push.newVector = engine::Vector3(3, 0, 0);
  // The crate is a child of the quay, so the vector has to be marked as world space and not
  // relative to its parent.
  push.inWorldSpace = true;
  push.transitionTime = 2;
}

void BuildLighthouse(engine::Scene& scene) {
  // Comes before the helpers below, because AddDragView searches the scene for its main camera.
  BuildFrameworkScene(scene);
  auto& hatch = Door(scene, "CellarHatch").AddStep<ActionSceneAdd>();
  hatch.sceneAddRemove = ActionSceneAdd::SceneAddRemove::Remove;
  hatch.sceneNumber = 2;
  AddStoryEvents(scene);
  AddDragView(scene);
  AddKeeper(scene);
  AddCrate(scene);
}

}  // namespace

// The numbers are what the scene steps refer to: the exit door's 2 leads to the Cellar and the
// stairs' 4 to the Lighthouse. Change a number here and the steps that use it must follow.
void RegisterDefaultScenes(engine::World& world) {
  world.sceneRegistry().Register("Harbour", 1, BuildHarbour);
  world.sceneRegistry().Register("Cellar", 2, BuildCellar);
  world.sceneRegistry().Register("Lighthouse", 4, BuildLighthouse);
}

// Finds the active conversation, fills the menu from its options and logs them if they differ from
// the last call. When none is active it hides the menu and logs the end once, since the remembered
// text is then cleared.
void ShowConversationMenu(engine::World& world) {
  auto& menus = framework::PersistentServices::Get(world).playerMenus();
  framework::Menu* menu = menus.GetMenuWithName("Conversation");
  if (!menu) {
    menu = &menus.AddMenu("Conversation");
    menu->AddElement("DialogList");
  }
  framework::MenuElement* list = menus.GetElementWithName("Conversation", "DialogList");
  framework::Conversation* on = nullptr;
  for (auto* conversation : world.FindAllComponents<framework::Conversation>())
    if (conversation->isActive()) on = conversation;
  // Static, so that it lasts from one frame's call to the next.
  static thread_local std::string shownBefore;
  if (!on) {
    menu->isVisible = false;
    if (!shownBefore.empty()) world.log().Info("The conversation is over");
    shownBefore.clear();
    return;
  }
  menu->isVisible = true;
  list->onClick = [conversation = engine::Handle<framework::Conversation>(*on)](int slot, framework::ClickKind) {
    if (conversation) conversation->RunOption(slot);
  };
  std::string shown;
  // GetCount() counts the options on show, options.size() all of them. For the keeper with the
  // parrot hidden, the slots give " [Ask about the lamp] [Goodbye]" and the log line starts
  // "Dialogue options (2 of 3):".
  for (int slot = 0; slot < on->GetCount(); ++slot) {
    list->SetLabel(slot, 0, on->GetOptionAtSlot(slot)->optionLabel());
    shown += " [" + list->GetLabel(slot, 0) + "]";
  }
  if (shown == shownBefore) return;
  shownBefore = shown;
  world.log().Info("Dialogue options (" + std::to_string(on->GetCount()) + " of " + std::to_string(on->options.size()) +
                   "):" + shown);
}

}  // namespace tidewater
