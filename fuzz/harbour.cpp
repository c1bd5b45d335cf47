/*
 * Sets up a world without console logging, registers two scenes in it and opens the first, which
 * BuildHarbour fills with objects that carry record-keeping components. The accessors and Disturb
 * find those objects again by name in the active scene, so the names used for building and for
 * looking up have to agree. Disturb works on the same objects and then steps the world once.
 */
#include "harbour.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/scene_registry.h"
#include "framework/inventory/container.h"
#include "framework/navigation/nav_mesh_2d.h"
#include "framework/save/save_system.h"
#include "framework/scenes/constant_id.h"
#include "framework/services/persistent_services.h"
#include "framework/sprites/sprite_fader.h"
#include "framework/variables/local_variables.h"
#include "motion/drag_track.h"
#include "motion/draggable.h"
#include "motion/moveable.h"
#include "motion/remember_container.h"
#include "motion/remember_moveable.h"
#include "motion/remember_nav_mesh_2d.h"
#include "motion/remember_visibility.h"
#include "presentation/limit_visibility.h"

namespace tide::fuzz {

namespace {

// The constantID values of the remembering components run from 1 to 6 without a repeat, and the
// rocks take 11 and 12, so no two objects here share an ID.
void BuildHarbour(engine::Scene& scene) {
  auto& engineObject = scene.CreateObject("GameEngine");
  auto& variables = engineObject.Add<framework::LocalVariables>();
  variables.Add(framework::Variable{.id = 1, .type = framework::VariableType::Integer, .intValue = 3});
  variables.Add(framework::Variable{.id = 2, .type = framework::VariableType::String, .textValue = "tide out"});

  auto& crate = scene.CreateObject("Crate");
  crate.Add<Moveable>();
  crate.Add<RememberMoveable>().constantID = 1;

  auto& track = scene.CreateObject("Rail").Add<DragTrack>();
  auto& drawer = scene.CreateObject("Drawer");
  // The handle is made from the track component itself, so the rail has to be created before the
  // drawer.
  drawer.Add<Draggable>().track = engine::Handle<DragTrack>(track);
  drawer.Add<RememberMoveable>().constantID = 6;

  auto& chest = scene.CreateObject("Chest");
  chest.Add<framework::Container>().AddSlot(1, 1, 0);
  chest.Add<RememberContainer>().constantID = 2;

  // Both rocks get a collider, but only Rock11 is cut into the floor below; Rock12 is kept for
  // Disturb to add as a further hole.
  for (int id : {11, 12}) {
    auto& rock = scene.CreateObject("Rock" + std::to_string(id));
    rock.Add<framework::ConstantId>(id);
    rock.Add<engine::PolygonCollider2D>();
  }
  auto& floor = scene.CreateObject("Floor");
  floor.Add<RememberNavMesh2D>().constantID = 3;
  // Both lookups are dereferenced unchecked, so the rocks must already be in the scene when the
  // floor is built.
  floor.Add<framework::NavMesh2D>().AddHole(*scene.FindObject("Rock11")->Find<engine::PolygonCollider2D>());

  auto& ghost = scene.CreateObject("Ghost");
  ghost.Add<engine::SpriteRenderer>();
  ghost.Add<framework::SpriteFader>();
  ghost.Add<RememberVisibility>().constantID = 4;

  auto& lamp = scene.CreateObject("Lamp");
  lamp.Add<engine::SpriteRenderer>();
  lamp.Add<LimitVisibility>();
  lamp.Add<RememberVisibility>().constantID = 5;
}

// Needs an active scene that holds the named object with a T on it, as neither lookup is checked.
// T appears only in the return type, so callers must spell it out.
template <class T>
T& Only(engine::World& world, const char* object) {
  return *world.activeScene()->FindObject(object)->Find<T>();
}

}  // namespace

Harbour::Harbour() : world_(std::make_unique<engine::World>(engine::WorldOptions{.consoleLog = false})) {
  // Registration comes before OpenScene, which asks for the scene by this name.
  world_->sceneRegistry().Register("Harbour", 1, BuildHarbour);
  world_->sceneRegistry().Register("Town", 2, [](engine::Scene& s) { s.CreateObject("Square"); });
  world_->OpenScene("Harbour");
}

Harbour::~Harbour() = default;

framework::SaveSystem& Harbour::saves() { return framework::PersistentServices::Get(*world_).saveSystem(); }
RememberMoveable& Harbour::crate() { return Only<RememberMoveable>(*world_, "Crate"); }
RememberMoveable& Harbour::drawer() { return Only<RememberMoveable>(*world_, "Drawer"); }
RememberContainer& Harbour::chest() { return Only<RememberContainer>(*world_, "Chest"); }
RememberNavMesh2D& Harbour::floor() { return Only<RememberNavMesh2D>(*world_, "Floor"); }
RememberVisibility& Harbour::ghost() { return Only<RememberVisibility>(*world_, "Ghost"); }

void Harbour::Disturb() {
  engine::Scene& scene = *world_->activeScene();
  scene.FindObject("Crate")->Find<Moveable>()->Move(engine::Vector3(10, 0, 0), framework::MoveMethod::Linear, true, 2,
                                                    framework::TransformType::Translate, false, nullptr, false);
  scene.FindObject("Crate")->transform().localScale = engine::Vector3(1.5f, 2, 1);
  scene.FindObject("Chest")->Find<framework::Container>()->AddSlot(7, 2, 1);
  // Rock11 went in while the scene was built, so this changes the floor's holes from their
  // starting state.
  scene.FindObject("Floor")->Find<framework::NavMesh2D>()->AddHole(
      *scene.FindObject("Rock12")->Find<engine::PolygonCollider2D>());
  scene.FindObject("Ghost")->Find<framework::SpriteFader>()->Fade(framework::SpriteFader::FadeType::FadeOut, 2, 1);
  scene.FindObject("Lamp")->Find<LimitVisibility>()->isLockedOff = true;
  auto* variables = scene.FindComponent<framework::LocalVariables>(true);
  // IDs 1 and 2 are the ones BuildHarbour added; the integer goes from 3 to 4.
  variables->Get(1)->intValue = 4;
  // Quotes, a tab and the control byte 0x1f can stand in a JSON string only when escaped, so this
  // text exercises the escaping as well as the change.
  variables->Get(2)->textValue = "a \"quoted\"\ttext\x1f";
  // Stepping comes last so that the move and the fade started above have time to progress before a
  // caller looks at the world.
  world_->Step(1.0f);
}

}  // namespace tide::fuzz
