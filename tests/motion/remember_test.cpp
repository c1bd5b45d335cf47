/*
 * Checks how the state of containers, navigation mesh holes, moveables and sprite visibility is
 * written to a JSON text by SaveData and put back by LoadData. A typical round trip builds objects
 * in a live world, saves, disturbs the state so that a leftover value cannot pass for a restored
 * one, then loads and compares. Other tests feed in hand-written records that are damaged, partial
 * or marked as save-prevented. The fixtures share one world and one capturing log sink, through
 * which warnings are counted. Where a component has a creation step, the order of settings, record
 * and that step decides the outcome.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/capture_log_sink.h"
#include "engine/layers.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/inventory/container.h"
#include "framework/navigation/nav_mesh_2d.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_records.h"
#include "framework/scenes/marker.h"
#include "framework/sprites/sprite_fader.h"
#include "framework/tint/follow_tint_map.h"
#include "motion/draggable.h"
#include "motion/moveable.h"
#include "motion/remember_container.h"
#include "motion/remember_moveable.h"
#include "motion/remember_nav_mesh_2d.h"
#include "motion/remember_visibility.h"
#include "presentation/limit_visibility.h"

namespace tide {
namespace {

using engine::Vector3;
using framework::MoveMethod;
using framework::RecordSerialiser;
using framework::TransformType;
using Slot = framework::Container::Slot;

struct RememberTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  RememberTest() { world.log().AddSink(log); }

  // A component whose settings are in place before its creation step, as when a scene loads.
  template <class T, class Set>
  T& AddBuilt(engine::SceneObject& object, Set&& set) {
    // The object has to be off before the component is added. Otherwise the creation step would
    // run inside Add, with default settings, and what the callback sets would come too late.
    object.SwitchOn(false);
    T& t = object.Add<T>();
    set(t);
    // Switching the object on is what lets the creation step run, now with the settings from the
    // callback.
    object.SwitchOn(true);
    return t;
  }
  // Counts the warnings held by the sink since the test began or since the last log->Clear(). The
  // cast lets the tests compare with plain int literals without mixing signed and unsigned.
  int Warnings() const { return static_cast<int>(log->Messages(engine::LogLevel::Warning).size()); }
};

// --- containers ---

TEST_F(RememberTest, ContainerSlotsRoundTripAsIdLists) {
  auto& chest = world.CreateObject("Chest");
  auto& container = chest.Add<framework::Container>();
  auto& remember = chest.Add<RememberContainer>();
  remember.constantID = 20;

  // This record of an empty container is kept for the end of the round trip, where loading it has
  // to remove the slots that are there by then.
  const std::string empty = remember.SaveData();
  auto emptyRecord = RecordSerialiser::Read<framework::ContainerData>(empty);
  EXPECT_EQ(emptyRecord->linkedIDs, "");
  EXPECT_EQ(emptyRecord->counts, "");
  EXPECT_EQ(emptyRecord->IDs, "");

  container.AddSlot(3, 1, 0);
  container.AddSlot(7, 2, 1);
  const std::string two = remember.SaveData();
  // The three lists run in parallel: position i in each belongs to slot i. Slot {7, 2, 1}
  // therefore supplies the second entry of each list: 7, 2 and 1. The whole text is compared, so
  // field names and field order are fixed here too.
  EXPECT_EQ(two, R"({"objectID":20,"savePrevented":false,"_linkedIDs":"3|7","_counts":"1|2","_IDs":"0|1"})");

  // A slot that is in neither record shows that loading replaces the contents instead of adding to
  // them.
  container.slots = {Slot{9, 9, 9}};
  remember.LoadData(two);
  EXPECT_EQ(container.slots, (std::vector<Slot>{{3, 1, 0}, {7, 2, 1}}));
  remember.LoadData(empty);
  EXPECT_TRUE(container.slots.empty());

  // No container on the object: the lists stay absent.
  auto& bare = world.CreateObject("Bare").Add<RememberContainer>();
  EXPECT_EQ(bare.SaveData(), R"({"objectID":0,"savePrevented":false})");
}

// Feeds in records that must leave the slots alone. A save-prevented record and a text that is not
// JSON are passed over without a warning, while lists that cannot be read or do not match give
// exactly one.
TEST_F(RememberTest, ContainerRecordsThatChangeNothing) {
  auto& chest = world.CreateObject("Chest");
  auto& container = chest.Add<framework::Container>();
  auto& remember = chest.Add<RememberContainer>();
  const std::vector<Slot> before{{5, 1, 0}};
  struct Case {
    const char* record;
    int warnings;
  };
  // In the fourth case 99999999999 is made of digits only but exceeds the 32-bit maximum of
  // 2147483647, so it is refused just like the "x" in the third. The last two cases have readable
  // numbers but lists of unequal length.
  const Case cases[] = {
      {R"({"objectID":1,"savePrevented":true,"_linkedIDs":"3","_counts":"1","_IDs":"0"})", 0},
      {"{broken", 0},
      {R"({"objectID":1,"_linkedIDs":"3|x","_counts":"1|2","_IDs":"0|1"})", 1},
      {R"({"objectID":1,"_linkedIDs":"3","_counts":"1","_IDs":"0|99999999999"})", 1},
      {R"({"objectID":1,"_linkedIDs":"3|7","_counts":"1","_IDs":"0|1"})", 1},
      {R"({"objectID":1,"_linkedIDs":"3","_counts":"1|2","_IDs":"0|1"})", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    container.slots = before;
    // The first case leaves this flag set on the component, so it is reset to start each case from
    // the same state.
    remember.savePrevented = false;
    log->Clear();
    remember.LoadData(c.record);
    EXPECT_EQ(container.slots, before);
    EXPECT_EQ(Warnings(), c.warnings);
    if (c.warnings) {
      // Read only when a warning is expected, since the log was just cleared and back() needs an
      // entry to return.
      EXPECT_EQ(log->entries.back().context, "Chest");
    }
  }
  // The log was cleared before the last case, so this message comes from its lists: one item
  // against two counts and two slots.
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning).back(),
            framework::DebugLog::Line(
                "Cannot restore the container of Chest: its saved lists of items, counts and slots differ in length."));
  // Run again on its own because the loop has cleared the message it gave there. The "x" in "3|x"
  // is reported as a bad number before any comparison of lengths.
  remember.LoadData(cases[2].record);
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning).back(),
            framework::DebugLog::Line(
                "Cannot restore the container of Chest: its saved record holds an ID list that is not whole numbers."));
  // The save-prevented flag is kept, and written from then on.
  remember.LoadData(cases[0].record);
  EXPECT_TRUE(remember.savePrevented);
  EXPECT_TRUE(RecordSerialiser::Read<framework::ContainerData>(remember.SaveData())->savePrevented);
}

// A record without the slot ID list counts as a container with no slots, even though it names an
// item. This differs from lists that are present but unequal in length, which are refused and
// change nothing.
TEST_F(RememberTest, ContainerRecordWithoutSlotIdsEmptiesTheContainer) {
  auto& chest = world.CreateObject("Chest");
  auto& container = chest.Add<framework::Container>();
  auto& remember = chest.Add<RememberContainer>();
  container.AddSlot(5, 1, 0);
  remember.LoadData(R"({"objectID":1,"_linkedIDs":"3"})");
  EXPECT_TRUE(container.slots.empty());
}

// --- navigation meshes ---

struct NavMeshTest : RememberTest {
  // The base fixture's world is complete before these members are initialised, and they are
  // initialised in the order written. The floor must therefore stay above the two components that
  // are added to it.
  engine::SceneObject& floor = world.CreateObject("Floor");
  framework::NavMesh2D& mesh = floor.Add<framework::NavMesh2D>();
  RememberNavMesh2D& remember = floor.Add<RememberNavMesh2D>();
  // Creates an object with a collider that can serve as a hole. An id of 0 means the object gets
  // no ConstantId, so a record has no way to refer to it.
  engine::PolygonCollider2D& Hole(const char* name, int id) {
    auto& object = world.CreateObject(name);
    if (id) object.Add<framework::ConstantId>(id);
    return object.Add<engine::PolygonCollider2D>();
  }
};

TEST_F(NavMeshTest, HolesWithoutAConstantIdAreLeftOutWithAWarning) {
  auto& a = Hole("A", 12);
  auto& b = Hole("B", 0);
  auto& c = Hole("C", 15);
  for (auto* h : {&a, &b, &c}) mesh.AddHole(*h);
  EXPECT_EQ(Warnings(), 0);  // the mesh has its keeper
  const std::string record = remember.SaveData();
  // B is dropped and the remaining IDs keep the order in which the holes were added.
  EXPECT_EQ(RecordSerialiser::Read<framework::NavMesh2DData>(record)->linkedIDs, "12|15");
  ASSERT_EQ(Warnings(), 1);
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning)[0],
            framework::DebugLog::Line("Cannot save Floor's holes because B has no Constant ID!"));
  EXPECT_EQ(log->entries.back().context, "");

  mesh.ClearHoles();
  remember.LoadData(record);
  ASSERT_EQ(mesh.holes().size(), 2u);
  // Compared by address: the load has to find the same colliders again through IDs 12 and 15, not
  // make new ones.
  EXPECT_EQ(mesh.holes()[0].get(), &a);
  EXPECT_EQ(mesh.holes()[1].get(), &c);
}

TEST_F(NavMeshTest, LoadingReplacesTheHoles) {
  auto& a = Hole("A", 12);
  // C exists in the scene but is not added to the mesh, so the load below can reach it only by
  // looking up ID 15.
  Hole("C", 15);
  mesh.AddHole(a);
  remember.LoadData(R"({"objectID":3,"_linkedIDs":""})");
  EXPECT_TRUE(mesh.holes().empty());
  remember.LoadData(R"({"objectID":3,"_linkedIDs":"15|404|15"})");  // unknown IDs skipped, no repeats
  ASSERT_EQ(mesh.holes().size(), 1u);
  EXPECT_EQ(mesh.holes()[0]->sceneObject().name(), "C");
  EXPECT_EQ(Warnings(), 0);

  // "1e3" does not count as a whole number. The valid 12 before it is not applied either: the list
  // is refused as a whole, so the mesh still has its one hole, C.
  remember.LoadData(R"({"objectID":3,"_linkedIDs":"12|1e3"})");  // damaged: nothing changes
  EXPECT_EQ(mesh.holes().size(), 1u);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(log->entries.back().context, "Floor");
}

// Yard has a mesh but no RememberNavMesh2D. The hole does have a constant ID, so the warning is
// about the mesh and not about the hole.
TEST_F(NavMeshTest, AddingAHoleToAMeshNobodySavesWarns) {
  auto& other = world.CreateObject("Yard").Add<framework::NavMesh2D>();
  other.AddHole(Hole("A", 12));
  EXPECT_EQ(Warnings(), 1);
}

// --- moveables ---

struct MoveableRecordTest : RememberTest {
  engine::SceneObject& crate = world.CreateObject("Crate");
  Moveable& moveable = crate.Add<Moveable>();
  RememberMoveable& remember = crate.Add<RememberMoveable>();
};

TEST_F(MoveableRecordTest, HalfWayTranslateLoadsAtItsEnd) {
  // The move takes two seconds and the save comes after one, so the crate is under way when the
  // record is written. The record must hold the target (10, 0, 0), not the point reached so far.
  moveable.Move(Vector3(10, 0, 0), MoveMethod::Linear, true, 2, TransformType::Translate, false, nullptr, false);
  world.Step(1.0f);
  const std::string record = remember.SaveData();
  crate.transform().localPosition = Vector3(-1);
  remember.LoadData(record);
  EXPECT_EQ(crate.transform().position(), Vector3(10, 0, 0));
  EXPECT_FALSE(moveable.IsMoving(TransformType::Translate));
  EXPECT_TRUE(remember.loadedData);
  // One more step would show any remainder of the old move pushing the crate on from its target.
  world.Step(1.0f);
  EXPECT_EQ(crate.transform().position(), Vector3(10, 0, 0));
}

TEST_F(MoveableRecordTest, MarkerRotationLoadsExactly) {
  auto& marker = world.CreateObject("Marker").Add<framework::Marker>();
  marker.sceneObject().transform().localRotation = engine::Euler(Vector3(10, 70, 5));
  // Moving to a marker takes over its rotation. The save comes after 0.5 of 2 seconds, and the
  // loaded rotation is compared with the marker's own quaternion, not with angles within a
  // tolerance.
  moveable.Move(marker, MoveMethod::Smooth, true, 2, nullptr);
  world.Step(0.5f);
  const std::string record = remember.SaveData();
  crate.transform().localRotation = engine::QuaternionIdentity();
  remember.LoadData(record);
  EXPECT_EQ(crate.transform().rotation(), marker.sceneObject().transform().localRotation);
}

TEST_F(MoveableRecordTest, EulerRotationLoadsItsEndAnglesAndTheSavedPosition) {
  crate.transform().localPosition = Vector3(1, 2, 3);
  moveable.Move(Vector3(0, 90, 0), MoveMethod::Linear, true, 2, TransformType::Rotate, true, nullptr, false);
  world.Step(1.0f);
  const std::string record = remember.SaveData();
  const auto data = RecordSerialiser::Read<framework::MoveableData>(record);
  EXPECT_TRUE(data->doEulerRotation);
  // The record holds the end angle of 90 degrees, not the angle reached half way. No translation
  // is running, so the position saved with it is simply the current one.
  EXPECT_EQ(data->RotY, 90);
  crate.transform().localPosition = Vector3(0);
  remember.LoadData(record);
  EXPECT_EQ(crate.transform().position(), Vector3(1, 2, 3));
  // The angle is read back from the stored rotation, and that conversion rounds, hence the
  // tolerance.
  EXPECT_NEAR(crate.transform().eulerDegrees().y, 90, 1e-3f);
}

TEST_F(MoveableRecordTest, DeactivatedLayerSavesOffAndTurnsTheDragOff) {
  auto& lever = world.CreateObject("Lever");
  auto& drag = lever.Add<Draggable>();
  auto& rememberLever = lever.Add<RememberMoveable>();
  // Only the layer is changed here, and the drag is not told. The save reads the off state from
  // the layer alone.
  lever.layer = world.layers().NumberOf("Ignore Raycast");
  const std::string record = rememberLever.SaveData();
  EXPECT_FALSE(RecordSerialiser::Read<framework::MoveableData>(record)->isOn);
  // Layer and drag are both put back to on, so the load has to change each of them itself.
  lever.layer = 0;
  drag.TurnOn();
  rememberLever.LoadData(record);
  EXPECT_EQ(lever.layer, 2);
  EXPECT_FALSE(drag.isOn());
}

TEST_F(MoveableRecordTest, CreationStepFollowsTheStartStateUnlessARecordCameFirst) {
  auto& lever = world.CreateObject("Lever");
  auto& drag = lever.Add<Draggable>();
  AddBuilt<RememberMoveable>(lever, [](RememberMoveable& r) { r.startState = RememberMoveable::StartState::Off; });
  EXPECT_EQ(lever.layer, 2);
  EXPECT_FALSE(drag.isOn());

  auto& door = world.CreateObject("Door");
  // Layer 5 differs from layer 2, which the off state uses, so a start state applied by mistake
  // would show.
  door.layer = 5;
  AddBuilt<RememberMoveable>(door, [](RememberMoveable& r) {
    r.startState = RememberMoveable::StartState::Off;
    // Stands in for a record applied before the creation step. The flag keeps the start state from
    // overwriting what that record restored.
    r.loadedData = true;
  });
  EXPECT_EQ(door.layer, 5);
}

TEST_F(MoveableRecordTest, TrackPositionIsRestoredForALockedDraggable) {
  auto& lever = world.CreateObject("Lever");
  auto& track = world.CreateObject("Track").Add<DragTrack>();
  track.endPoint = Vector3(10, 0, 0);
  auto& drag = lever.Add<Draggable>();
  drag.track = track;
  auto& rememberLever = lever.Add<RememberMoveable>();
  drag.trackValue = 0.25f;
  drag.revolutions = 2;
  const std::string record = rememberLever.SaveData();
  drag.trackValue = 0.9f;
  drag.revolutions = 0;
  // The lever is held and moving by itself when the record arrives. The load must end both, or
  // they would carry the track value away from the restored one.
  drag.isHeld = true;
  drag.AutoMoveAlongTrack(1, 0.1f);
  rememberLever.LoadData(record);
  EXPECT_EQ(drag.trackValue, 0.25f);
  EXPECT_EQ(drag.revolutions, 2);
  EXPECT_FALSE(drag.isHeld);
  EXPECT_FALSE(drag.isAutoMoving());
  // The position follows from the track value: 0.25 of the way to the end point at x = 10 is 2.5.
  EXPECT_EQ(lever.transform().position(), Vector3(2.5f, 0, 0));
}

TEST_F(MoveableRecordTest, UnreadableRecordClearsLoadedDataAndChangesNothing) {
  remember.loadedData = true;
  crate.transform().localPosition = Vector3(4, 5, 6);
  // Three ways to be unreadable: no text, a number given as a string, and a fraction where
  // revolutions needs a whole number.
  for (const char* bad : {"", R"({"LocX":"1"})", R"({"revolutions":1.5})"}) {
    remember.LoadData(bad);
    EXPECT_FALSE(remember.loadedData);
    EXPECT_EQ(crate.transform().position(), Vector3(4, 5, 6));
  }
  // This record can be read, but it is marked as save-prevented: the flag is taken over and LocX
  // is ignored.
  remember.LoadData(R"({"savePrevented":true,"LocX":1})");
  EXPECT_EQ(crate.transform().position(), Vector3(4, 5, 6));
  EXPECT_TRUE(remember.savePrevented);
}

TEST_F(MoveableRecordTest, ChildSavedMidLocalMoveLoadsInPlaceInAFreshWorld) {
  // A crate on a boat moving along the boat's deck, in the boat's space.
  auto build = [](engine::World& w) {
    auto& boat = w.CreateObject("Boat");
    // The boat is both shifted and turned, so local and world values differ and a mix-up of the
    // two spaces cannot pass unnoticed.
    boat.transform().localPosition = Vector3(100, 0, 50);
    boat.transform().localRotation = engine::Euler(Vector3(0, 90, 0));
    auto& crate = boat.CreateChild("Crate");
    crate.Add<Moveable>();
    crate.Add<RememberMoveable>().constantID = 7;
    return &crate;
  };
  engine::World first{engine::WorldOptions{.consoleLog = false}};
  engine::SceneObject* saved = build(first);
  saved->Find<Moveable>()->Move(Vector3(0, 0, 10), MoveMethod::Linear, false, 2, TransformType::Translate, false,
                                nullptr, false);
  // The turn runs alongside the translation, so one record has to carry the end of both.
  saved->Find<Moveable>()->Move(Vector3(0, 30, 0), MoveMethod::Linear, false, 2, TransformType::Rotate, true, nullptr,
                                false);
  first.Step(1.0f);
  const std::string record = saved->Find<RememberMoveable>()->SaveData();

  // The second world shares nothing with the first except the record text, so the boat must stand
  // in the same place for the local values to mean the same.
  engine::World fresh{engine::WorldOptions{.consoleLog = false}};
  engine::SceneObject* loaded = build(fresh);
  loaded->Find<RememberMoveable>()->LoadData(record);
  // Where the move would have ended: local (0, 0, 10) on the boat, turned 30 degrees on it.
  const Vector3 p = loaded->transform().localPosition;
  EXPECT_NEAR(p.x, 0, 1e-3f);
  EXPECT_NEAR(p.z, 10, 1e-3f);
  EXPECT_NEAR(loaded->transform().localEulerDegrees().y, 30, 1e-3f);
  // Without this flag set to false, a load would take (0, 0, 10) and 30 degrees as world values
  // and put the crate off its place on the boat.
  EXPECT_FALSE(RecordSerialiser::Read<framework::MoveableData>(record)->inWorldSpace);
}

// --- visibility ---

TEST_F(RememberTest, StartStateOffHidesTheRendererUnlessARecordCameFirst) {
  auto& a = world.CreateObject("A");
  auto& spriteA = a.Add<engine::SpriteRenderer>();
  AddBuilt<RememberVisibility>(a, [](RememberVisibility& r) { r.startState = RememberVisibility::StartState::Off; });
  EXPECT_FALSE(spriteA.enabled());

  // A record applied before the creation step (an inactive object): the creation step does
  // nothing and the limiter stays unknown, so the renderer is switched directly from then on.
  auto& b = world.CreateObject("B");
  auto& spriteB = b.Add<engine::SpriteRenderer>();
  auto& limit = b.Add<LimitVisibility>();
  b.SwitchOn(false);
  auto& remember = b.Add<RememberVisibility>();
  remember.startState = RememberVisibility::StartState::Off;
  remember.LoadData(R"({"objectID":4,"isOn":true})");
  EXPECT_TRUE(remember.loadedData);
  b.SwitchOn(true);
  // The creation step is what finds the limiter, as the next test shows. It did nothing here, so
  // the reference stays unset and even the off record below leaves the limiter unlocked.
  EXPECT_FALSE(remember.limitVisibility);
  EXPECT_FALSE(limit.isLockedOff);
  EXPECT_TRUE(spriteB.enabled());
  remember.LoadData(R"({"objectID":4,"isOn":false})");
  EXPECT_FALSE(spriteB.enabled());
  EXPECT_FALSE(limit.isLockedOff);
}

TEST_F(RememberTest, StartStateLocksALimiterAndChildrenFollow) {
  auto& a = world.CreateObject("A");
  auto& limit = a.Add<LimitVisibility>();
  // The parent has no renderer of its own, so the effect is checked on the child, which follows
  // because affectChildren is set.
  auto& child = a.CreateChild("Child").Add<engine::SpriteRenderer>();
  auto& remember = AddBuilt<RememberVisibility>(a, [](RememberVisibility& r) {
    r.startState = RememberVisibility::StartState::Off;
    r.affectChildren = true;
  });
  EXPECT_TRUE(limit.isLockedOff);
  EXPECT_EQ(remember.limitVisibility.get(), &limit);
  EXPECT_FALSE(child.enabled());
  EXPECT_FALSE(RecordSerialiser::Read<framework::VisibilityData>(remember.SaveData())->isOn);
  remember.LoadData(R"({"isOn":true})");
  EXPECT_FALSE(limit.isLockedOff);
  EXPECT_TRUE(child.enabled());
}

TEST_F(RememberTest, HalfWayFadeResumesFromItsAlpha) {
  auto& ghost = world.CreateObject("Ghost");
  auto& sprite = ghost.Add<engine::SpriteRenderer>();
  auto& fader = ghost.Add<framework::SpriteFader>();
  auto& remember = ghost.Add<RememberVisibility>();
  // The fade starts before the world's first step, which is why the record gives 0 as its start
  // time. After one of the two seconds alpha has gone from 1 to 0.5.
  fader.Fade(framework::SpriteFader::FadeType::FadeOut, 2, 1);
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(sprite.colour.a, 0.5f);
  const std::string record = remember.SaveData();
  const auto data = RecordSerialiser::Read<framework::VisibilityData>(record);
  EXPECT_TRUE(data->isFading);
  EXPECT_FALSE(data->isFadingIn);
  EXPECT_EQ(data->fadeTime, 2);
  EXPECT_EQ(data->fadeStartTime, 0);
  EXPECT_FLOAT_EQ(data->fadeAlpha, 0.5f);

  // The fade is ended and alpha reset, so both the running fade and the 0.5 must come from the
  // record.
  fader.EndFade();
  sprite.colour.a = 1;
  remember.LoadData(record);
  EXPECT_TRUE(fader.isFading());
  EXPECT_EQ(fader.fadeTime(), 2);
  EXPECT_FLOAT_EQ(sprite.colour.a, 0.5f);
  // The resumed fade starts at the saved alpha and again takes the full two seconds: 0.5 falls to
  // 0.25 after one second and to 0 after two.
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(sprite.colour.a, 0.25f);
  world.Step(1.0f);
  EXPECT_FLOAT_EQ(sprite.colour.a, 0.0f);

  // With isFading false the record's alpha is set directly and no fade is started.
  remember.LoadData(R"({"isOn":true,"isFading":false,"fadeAlpha":0.75})");
  EXPECT_FALSE(fader.isFading());
  EXPECT_FLOAT_EQ(sprite.colour.a, 0.75f);
}

TEST_F(RememberTest, ColourAndTintAreKept) {
  auto& sign = world.CreateObject("Sign");
  auto& sprite = sign.Add<engine::SpriteRenderer>();
  auto& tint = sign.Add<framework::FollowTintMap>();
  auto& remember = sign.Add<RememberVisibility>();
  remember.saveColour = true;
  auto& mapObject = world.CreateObject("Dusk");
  // The record refers to the tint map by this ID, and the load finds the map again through it
  // after the reference has been reset.
  mapObject.Add<framework::ConstantId>(31);
  auto& map = mapObject.Add<framework::TintMap>();
  sprite.colour = engine::Colour{0.1f, 0.2f, 0.3f, 0.4f};
  tint.useDefaultTintMap = false;
  tint.tintMap = map;
  // No world step runs between this call and the save, yet the record holds the full 0.6.
  tint.SetIntensity(0.6f, 5);
  const std::string record = remember.SaveData();
  const auto data = RecordSerialiser::Read<framework::VisibilityData>(record);
  EXPECT_EQ(data->colourG, 0.2f);
  EXPECT_EQ(data->tintMapID, 31);
  EXPECT_EQ(data->tintIntensity, 0.6f);
  EXPECT_FALSE(data->useDefaultTintMap);
  EXPECT_TRUE(data->isOn);

  sprite.colour = engine::Colour{};
  tint.useDefaultTintMap = true;
  tint.tintMap.reset();
  remember.LoadData(record);
  EXPECT_EQ(sprite.colour, (engine::Colour{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_FALSE(tint.useDefaultTintMap);
  EXPECT_EQ(tint.tintMap.get(), &map);
  EXPECT_EQ(tint.intensity(), 0.6f);
}

TEST_F(RememberTest, UnreadableVisibilityRecordClearsLoadedData) {
  auto& sign = world.CreateObject("Sign");
  auto& sprite = sign.Add<engine::SpriteRenderer>();
  auto& remember = sign.Add<RememberVisibility>();
  remember.loadedData = true;
  // A string in place of the boolean makes the record unreadable. The renderer stays on, and
  // loadedData falls back to false although it was set before.
  remember.LoadData(R"({"isOn":"no"})");
  EXPECT_FALSE(remember.loadedData);
  EXPECT_TRUE(sprite.enabled());
}

}  // namespace
}  // namespace tide
