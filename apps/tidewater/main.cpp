// The Tidewater runner: boots a world on the chosen back-end and plays what a session of the
// game goes through with the publisher, printing the engine log as it goes: host volumes, a
// gamepad, a scene switch with its interstitial, a sub-scene added and promoted, story events,
// a 2D view panned by a drag, a conversation whose options are clicked through menu links, and
// a game saved to a slot and loaded again.

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "actions/action_analytics_send_event.h"
#include "actions/action_orvana_event.h"
#include "actions/action_scene.h"
#include "actions/action_scene_add.h"
#include "actions/orvana_event_action.h"
#include "engine/analytics/analytics.h"
#include "engine/analytics/json_lines_analytics_sink.h"
#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/input/pointer_input.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/java/java_vm.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/render/camera.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/actions/hotspot.h"
#include "framework/camera/main_camera.h"
#include "framework/conversations/conversation.h"
#include "framework/menus/player_menus.h"
#include "framework/save/save_system.h"
#include "framework/services/persistent_services.h"
#include "motion/moveable.h"
#include "motion/remember_moveable.h"
#include "presentation/game_camera_2d_drag.h"
#include "publisher/gamepad/orv_joypad_state.h"
#include "publisher/ios/ios_host.h"
#include "publisher/orvana.h"
#include "publisher/orvana_settings.h"
#include "publisher/platform.h"
#include "scenes/framework_scene.h"
#include "scenes/orvana_host_services.h"
#include "ui/button_dialog.h"
#include "ui/menu_link.h"

namespace {

using namespace tide;
using engine::RunningPlatform;

constexpr float kFrame = 1.0f / 60.0f;

struct Options {
  RunningPlatform platform = RunningPlatform::Desktop;
};

// Saved games go beside the preference store, in "saves"; none without a place for it.
std::filesystem::path SaveFolder(const std::filesystem::path& preferencesFile) {
  return preferencesFile.empty() ? std::filesystem::path() : preferencesFile.parent_path() / "saves";
}

// On standard output when asked for (--help), on standard error after a mistake.
void Usage(std::FILE* to) {
  fmt::print(to,
             "usage: tidewater [--platform desktop|android|ios]\n"
             "Boots a world and plays the publisher flow: volumes, a gamepad, a scene switch with its\n"
             "interstitial ad, a sub-scene added and promoted, story events, a 2D view panned by\n"
             "dragging, a conversation, and a game saved to a slot and loaded again.\n");
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--platform") {
      if (i + 1 >= argc) {
        fmt::print(stderr, "missing value for '--platform' (desktop, android or ios)\n");
        return false;
      }
      std::string_view value = argv[++i];
      if (value == "desktop") {
        options.platform = RunningPlatform::Desktop;
      } else if (value == "android") {
        options.platform = RunningPlatform::Android;
      } else if (value == "ios") {
        options.platform = RunningPlatform::IPhone;
      } else {
        fmt::print(stderr, "unknown platform '{}'\n", value);
        return false;
      }
    } else if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      std::exit(0);
    } else {
      fmt::print(stderr, "unknown argument '{}'\n", arg);
      return false;
    }
  }
  return true;
}

void AddPublisherSettings(engine::World& world) {
  auto mixer = std::make_shared<engine::AudioMixer>();
  mixer->Expose("GameMusicAttn");
  mixer->Expose("GameSoundFxAttn");
  auto settings = std::make_shared<OrvanaSettings>();
  settings->mixer = mixer;
  world.resources().Add("OrvanaSettings", settings);
}

// The game's three scenes: the harbour, whose exit door switches to the cellar, and the
// lighthouse, which is opened beside the cellar.
void RegisterScenes(engine::World& world) {
  world.sceneRegistry().Register("Harbour", 1, [](engine::Scene& scene) {
    BuildFrameworkScene(scene);
    auto& door = scene.CreateObject("ExitDoor");
    auto& list = door.Add<framework::ActionList>();
    list.AddStep<ActionScene>().sceneNumber = 2;
    door.Add<framework::Hotspot>().useList = engine::Handle<framework::ActionList>(list);
  });
  world.sceneRegistry().Register("Cellar", 2, [](engine::Scene& scene) { BuildFrameworkScene(scene); });
  world.sceneRegistry().Register("Lighthouse", 4, [](engine::Scene& scene) { BuildFrameworkScene(scene); });
}

// Runs frames in real time until `done` holds, for at most `limit` frames (ten seconds): the
// Android host finishes its ads on its own clock.
template <class Done>
bool RunUntil(engine::World& world, Done done, int limit = 600) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    world.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
  }
  return done();
}

bool Fail(engine::World& world, std::string_view why) {
  world.log().Error(std::string(why));
  return false;
}

// The iOS app stand-in: it "shows" the interstitial it is asked for; the runner plays its
// answer, the AdComplete message, once the ad has been up for a while.
void InstallIOSApp(engine::World& world) {
  const TideIOSHost app{
      &world, [](void* context, const char* tag) {
        static_cast<engine::World*>(context)->log().Info(fmt::format("The iOS app shows the interstitial {}", tag));
      }};
  TideIOSSetHost(&app);
}

// Finishes the interstitial that is on screen the way its back-end's host would.
bool CompleteAd(engine::World& world) {
  if (world.platform() == RunningPlatform::Android) {
    // The Java host finishes the ad by itself, on one of its own threads, after its delay.
    world.log().Info("Waiting for the Android host to finish the ad on its own thread");
    return true;
  }
  if (world.platform() == RunningPlatform::IPhone) {
    world.log().Info("The iOS app sends AdComplete to OrvanaSDK");
    TideIOSSendMessage("OrvanaSDK", "AdComplete", nullptr);
    return true;
  }
  // The desktop back-end shows the ad as a full-screen button: click it.
  auto* gui = world.gui().headless();
  if (!gui || gui->drawn().empty()) return Fail(world, "No ad button was drawn");
  std::string caption = gui->drawn().front().caption;
  for (auto at = caption.find('\n'); at != std::string::npos; at = caption.find('\n')) caption.replace(at, 1, " ");
  world.log().Info("On screen: [" + caption + "]; clicking it");
  gui->ClickFirst();
  return true;
}

std::string_view SourceName(OrvJoypadEventSource source) {
  static constexpr std::string_view kNames[] = {
      "Analogue",         "Connected",       "Disconnected",      "ButtonADown",      "ButtonAUp",
      "ButtonXDown",      "ButtonXUp",       "ButtonYDown",       "ButtonYUp",        "ButtonBDown",
      "ButtonBUp",        "LeftThumbstick",  "RightThumbstick",   "DpadNorthUp",      "DpadNorthDown",
      "DpadSouthUp",      "DpadSouthDown",   "DpadWestUp",        "DpadWestDown",     "DpadEastUp",
      "DpadEastDown",     "LeftTriggerDown", "LeftTriggerUp",     "RightTriggerDown", "RightTriggerUp",
      "LeftShoulderDown", "LeftShoulderUp",  "RightShoulderDown", "RightShoulderUp"};
  auto index = static_cast<size_t>(source);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

bool PlayVolumes(engine::World& world) {
  Orvana::GameMusicVolume(0.8f);
  Orvana::GameSoundFxVolume(0.6f);
  world.log().Info(
      fmt::format("Host volumes: music {}, sound effects {}", Orvana::GameMusicVolume(), Orvana::GameSoundFxVolume()));
  return true;
}

bool PlayGamepad(engine::World& world) {
  Orvana::RegisterJoypadCallback(
      [&](const OrvJoypadEvent& e) {
        world.log().Info(
            fmt::format("Joypad {}: {} ({})", e.joypad.index, SourceName(e.source), static_cast<int>(e.source)));
      },
      "runner");
  engine::VirtualGamepad pad;
  if (!pad.attached()) return Fail(world, "No virtual gamepad: " + pad.error());
  world.Step(kFrame);
  pad.Press(engine::GamepadButton::A);
  world.Step(kFrame);
  pad.Release(engine::GamepadButton::A);
  world.Step(kFrame);
  Orvana::UnregisterJoypadCallback("runner");
  return true;
}

std::string ActiveSceneName(engine::World& world) {
  return world.activeScene() ? world.activeScene()->name() : std::string("(none)");
}

bool PlaySceneSwitch(engine::World& world) {
  auto* door = world.activeScene()->FindComponent<framework::Hotspot>();
  if (!door) return Fail(world, "The harbour has no exit door");
  world.log().Info("The player uses the exit door");
  door->Use();
  world.Run(2, kFrame);  // the list reaches the switch; the interstitial goes up
  if (ActiveSceneName(world) != "Harbour") return Fail(world, "The scene changed before the ad was over");
  if (!CompleteAd(world)) return false;
  if (!RunUntil(world, [&] { return ActiveSceneName(world) == "Cellar"; }))
    return Fail(world, "The scene never changed after the ad");
  world.log().Info("Now in scene " + ActiveSceneName(world));
  return true;
}

bool PlaySubScene(engine::World& world) {
  auto& object = world.activeScene()->CreateObject("LighthouseView");
  auto& list = object.Add<framework::ActionList>();
  list.AddStep<ActionSceneAdd>().sceneNumber = 4;
  world.log().Info("Opening the lighthouse beside the cellar");
  list.Interact();
  if (!RunUntil(world, [&] {
        engine::Scene* lighthouse = world.FindScene("Lighthouse");
        return lighthouse && lighthouse->FindObject("SubScene 4") && !list.IsRunning();
      }))
    return Fail(world, "The lighthouse did not come up as a sub-scene");
  world.log().Info(fmt::format("Open scenes: {}, active {}; the lighthouse has its record \"SubScene 4\"",
                               world.scenes().size(), ActiveSceneName(world)));

  auto& close = object.Add<framework::ActionList>();
  auto& remove = close.AddStep<ActionSceneAdd>();
  remove.sceneAddRemove = ActionSceneAdd::SceneAddRemove::Remove;
  remove.sceneNumber = 2;
  world.log().Info("Closing the cellar");
  close.Interact();
  if (!RunUntil(world, [&] { return ActiveSceneName(world) == "Lighthouse"; }))
    return Fail(world, "The lighthouse was not promoted");
  world.Step(kFrame);
  world.log().Info(fmt::format("The lighthouse is the main scene now; open scenes: {}", world.scenes().size()));
  return true;
}

// The player picks up the parrot and talks to someone: two story events, the old-style
// milestone and an analytics event, whose sink prints one JSON line.
bool PlayStoryEvents(engine::World& world) {
  auto& list = world.activeScene()->CreateObject("StoryEvents").Add<framework::ActionList>();
  list.AddStep<ActionOrvanaEvent>()._toTrigger = 12;  // getparrot
  list.AddStep<ActionOrvanaEvent>()._toTrigger = 84;  // talk
  auto& milestone = list.AddStep<OrvanaEventAction>();
  milestone._toTrigger = 2;
  milestone._arg = 1;
  auto& analytics = list.AddStep<ActionAnalyticsSendEvent>();
  analytics.analyticsID = "chapter_complete";
  analytics.numParameters = 2;
  analytics.parameterNames = {"chapter", "location"};
  analytics.parameterTypes = {ActionAnalyticsSendEvent::AnalyticsParameterType::Int,
                              ActionAnalyticsSendEvent::AnalyticsParameterType::String};
  analytics.parameterIntegers = {1, 0};
  analytics.parameterStrings = {"", ActiveSceneName(world)};
  world.analytics().AddSink(std::make_shared<engine::JsonLinesAnalyticsSink>(std::cout));
  world.log().Info("The player collects the parrot and talks to the lighthouse keeper");
  list.Interact();
  if (!RunUntil(world, [&] { return !list.IsRunning(); })) return Fail(world, "The story events did not finish");
  return true;
}

// The lighthouse's 2D view pans by dragging: the player drags to the right for half a second
// and lets go, and the pan coasts to a stop.
bool PlayDragCamera(engine::World& world) {
  engine::Scene& scene = *world.activeScene();
  auto* main = scene.FindComponent<framework::MainCamera>();
  if (!main) return Fail(world, "The lighthouse has no main camera");
  auto& view = scene.CreateObject("LighthouseView");
  view.transform().localPosition = engine::Vector3(0, 1, -10);
  view.Add<engine::Camera>().orthographic = true;
  auto& drag = view.Add<GameCamera2DDrag>();
  drag.xLock = framework::AxisLock::Limited;
  drag.minX = -12;
  drag.maxX = 12;
  drag.yLock = framework::AxisLock::Locked;
  main->SetGameCamera(&drag);
  world.Step(kFrame);
  world.log().Info("The lighthouse view is a 2D drag camera; the player drags it 360 pixels to the right");

  engine::PointerInput& pointer = world.pointer();
  pointer.PointAt(nullptr);  // over the scene, not a menu
  engine::Vector2 at{400, 300};
  pointer.MoveTo(at);
  pointer.Press();
  for (int i = 0; i < 30; ++i) {
    at.x += 12;
    pointer.MoveTo(at);
    world.Step(kFrame);
  }
  world.log().Info(fmt::format("While dragging: velocity {:.2f}, pan position {:.2f}", drag.deltaX, drag.xPos));
  pointer.Release();
  world.Run(120, kFrame);
  const engine::Vector3 p = view.transform().position();
  world.log().Info(fmt::format("Let go: the pan coasts to {:.2f}; the camera stands at ({:.2f}, {:.2f}, {:.2f})",
                               drag.xPos, p.x, p.y, p.z));
  if (!(drag.xPos < 0)) return Fail(world, "The drag did not pan the view");
  return true;
}

// What an option's actions say, through the world's log.
struct Say : framework::ActionStep {
  std::string line;
  explicit Say(std::string text) : line(std::move(text)) {}
  float Run() override {
    world().log().Info(line);
    return 0;
  }
};

// The lighthouse keeper's conversation. Its options show on the framework's menu
// "Conversation", and two objects in the scene stand in for its first two buttons.
bool PlayConversation(engine::World& world) {
  engine::Scene& scene = *world.activeScene();
  auto& keeper = scene.CreateObject("Keeper");
  auto& conversation = keeper.Add<framework::Conversation>();
  auto& answer = keeper.Add<framework::ActionList>();
  answer.AddStep<Say>("The keeper: The lamp has burned every night since my grandfather's day.");
  conversation.options.push_back(std::make_unique<ButtonDialog>(1, "Ask about the lamp", true, &answer, false));
  auto parrot = std::make_unique<ButtonDialog>(conversation.GetIDArray());
  parrot->label = "Show the parrot";
  parrot->linkToInventory = true;  // hidden: the parrot is not in the inventory
  parrot->linkedInventoryID = 7;
  conversation.options.push_back(std::move(parrot));
  conversation.options.push_back(std::make_unique<ButtonDialog>(3, "Goodbye", true));

  auto& menus = framework::PersistentServices::Get(world).playerMenus();
  auto& menu = menus.AddMenu("Conversation");
  auto& list = menu.AddElement("DialogList");
  list.onClick = [&conversation](int slot, framework::ClickKind) { conversation.RunOption(slot); };
  auto button = [&](const char* name, int slot) -> MenuLink& {
    auto& link = scene.CreateObject(name).Add<MenuLink>();
    link.menuName = "Conversation";
    link.elementName = "DialogList";
    link.slot = slot;
    return link;
  };
  MenuLink& first = button("OptionButton1", 0);
  MenuLink& second = button("OptionButton2", 1);
  // The framework's conversation menu: one slot per option that can show.
  auto showOptions = [&] {
    menu.isVisible = conversation.isActive();
    std::string shown;
    for (int slot = 0; slot < conversation.GetCount(); ++slot) {
      list.SetLabel(slot, 0, conversation.GetOptionAtSlot(slot)->optionLabel());
      shown += " [" + list.GetLabel(slot, 0) + "]";
    }
    return shown;
  };

  world.log().Info("The player talks to the lighthouse keeper");
  conversation.Interact();
  world.Step(kFrame);
  world.log().Info(fmt::format("Dialogue options ({} of {}):{}", conversation.GetCount(), conversation.options.size(),
                               showOptions()));
  if (!first.IsVisible()) return Fail(world, "The first option's button is not visible");
  world.log().Info("The player clicks \"" + first.GetLabel(0) + "\"");
  first.Interact();
  if (!RunUntil(world, [&] { return conversation.isActive(); })) return Fail(world, "The conversation did not return");
  world.log().Info(fmt::format("Back to the options:{}", showOptions()));
  world.log().Info("The player clicks \"" + second.GetLabel(0) + "\"");
  second.Interact();
  world.Step(kFrame);
  const bool normal =
      framework::PersistentServices::Get(world).stateHandler().gameState() == framework::GameState::Normal;
  if (conversation.isActive() || !normal) return Fail(world, "The conversation did not end");
  menu.isVisible = false;
  world.log().Info("The conversation is over; the game is back to normal play");
  return true;
}

// A crate on the lighthouse's quay is half way along a push when the player saves; pushed
// elsewhere afterwards, it comes back with the load at the end of the push it was making, since
// an unfinished move is kept as if it had finished.
bool PlaySaveAndLoad(engine::World& world, const std::filesystem::path& saveFolder) {
  auto& saves = framework::PersistentServices::Get(world).saveSystem();
  if (saveFolder.empty()) {
    world.log().Info("No folder for saved games; the game is not saved to disk");
    return true;
  }
  saves.saveFolder = saveFolder;
  auto& crate = world.activeScene()->CreateObject("Crate");
  auto& moveable = crate.Add<Moveable>();
  crate.Add<RememberMoveable>().constantID = 101;
  world.Step(kFrame);
  moveable.Move(engine::Vector3(3, 0, 0), framework::MoveMethod::Linear, true, 2, framework::TransformType::Translate,
                false, nullptr, false);
  world.Run(60, kFrame);
  auto x = [&] { return crate.transform().position().x; };
  world.log().Info(fmt::format("The player pushes a crate along the quay: half way, at x {:.2f}", x()));
  if (!saves.SaveGame(1)) return Fail(world, "The game could not be saved");
  world.log().Info("Saved the game in " + saves.SlotFile(1).string());
  moveable.StopMoving();
  crate.transform().position(engine::Vector3(-5, 0, 0));
  world.log().Info(fmt::format("The player drags the crate back to x {:.2f} and loads the game", x()));
  if (!saves.LoadGame(1)) return Fail(world, "The saved game could not be loaded");
  world.Step(kFrame);
  world.log().Info(fmt::format("After the load the crate stands at x {:.2f}, where its push was taking it", x()));
  if (x() != 3.0f) return Fail(world, "The crate did not come back with the load");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage(stderr);
    return 2;
  }

  if (options.platform == RunningPlatform::Android) {
    // The one thing the Android back-end needs from the machine: a JDK and the host's jar.
    try {
      engine::JavaVm::Create();
    } catch (const std::exception& e) {
      fmt::print(stderr, "tidewater: cannot start the Android back-end: {}\n", e.what());
      return 1;
    }
  }

  std::string preferencesProblem;
  const auto preferencesFile = engine::PreferenceStore::DefaultFile(&preferencesProblem);
  engine::World world{engine::WorldOptions{.preferencesFile = preferencesFile, .platform = options.platform}};
  if (!preferencesProblem.empty()) world.log().Error(preferencesProblem);
  if (options.platform == RunningPlatform::IPhone) InstallIOSApp(world);
  // The framework's service locator switches the engine log off as each scene starts, as the
  // game wants; the runner is here to show the flow, so it keeps the log on.
  world.log().alwaysOn(true);
  AddPublisherSettings(world);
  InstallOrvanaHostServices(world);
  RegisterScenes(world);

  // The first facade call builds the holder and the back-end.
  world.log().Info(fmt::format("Cheat mode is {}", Orvana::CheatMode() ? "on" : "off"));

  world.OpenScene("Harbour");
  world.Step(kFrame);
  world.log().Info("Now in scene " + ActiveSceneName(world));

  bool ok = PlayVolumes(world) && PlayGamepad(world) && PlaySceneSwitch(world) && PlaySubScene(world) &&
            PlayStoryEvents(world) && PlayDragCamera(world) && PlayConversation(world) &&
            PlaySaveAndLoad(world, SaveFolder(preferencesFile));
  if (!ok) return 1;
  world.log().Info("Done");
  return 0;
}
