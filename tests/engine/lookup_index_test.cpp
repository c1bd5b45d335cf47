// Lookups by kind and by label answer from the lists the engine keeps, and must give what a
// walk of the open scenes (then the kept-across-loads one) would: depth first, an object's
// components before its children, switched-off and going objects left out.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/scene_registry.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

class Marker : public Component {
 public:
  static constexpr bool kLookedUp = true;
};
class FinerMarker : public Marker {};

// Adds a marker and gives the object the label the lookups by label ask for.
Marker& Mark(SceneObject& object) {
  object.label("Mark");
  return object.Add<Marker>();
}

template <class T>
std::vector<std::string> Names(const std::vector<T*>& found) {
  std::vector<std::string> names;
  for (const T* t : found) names.push_back(t->sceneObject().name());
  return names;
}

struct Case {
  const char* what;
  std::function<void(World&)> build;
  std::vector<std::string> active;    // what lookups of active objects find, in order
  std::vector<std::string> anywhere;  // the same with switched-off objects searched too
};

const std::vector<Case> kCases = {
    {"a child made after a later root comes before it",
     [](World& w) {
       auto& a = w.CreateObject("A");
       Mark(w.CreateObject("B"));
       Mark(a.CreateChild("a1"));
     },
     {"a1", "B"},
     {"a1", "B"}},
    {"a root moved under a later one follows it",
     [](World& w) {
       auto& a = w.CreateObject("A");
       Mark(a);
       auto& b = w.CreateObject("B");
       Mark(b);
       // Read once in order first, so the move itself must put the lists out of it.
       ASSERT_EQ(w.FindComponent<Marker>(), a.Find<Marker>());
       ASSERT_EQ(w.FindLabelled("Mark"), &a);
       a.MoveUnder(&b);
     },
     {"B", "A"},
     {"B", "A"}},
    {"a component added after its object's child comes before the child's",
     [](World& w) {
       auto& a = w.CreateObject("A");
       Mark(a.CreateChild("a1"));
       Mark(a);
     },
     {"A", "a1"},
     {"A", "a1"}},
    {"below a switched-off object only when asked",
     [](World& w) {
       auto& a = w.CreateObject("A");
       Mark(a.CreateChild("a1"));
       a.SwitchOn(false);
       Mark(w.CreateObject("B"));
     },
     {"B"},
     {"a1", "B"}},
    {"an object going at the end of the frame is not found",
     [](World& w) {
       auto& a = w.CreateObject("A");
       Mark(a);
       Mark(w.CreateObject("B"));
       w.Destroy(a);
     },
     {"B"},
     {"B"}},
    {"freed objects leave the lists",
     [](World& w) {
       auto& a = w.CreateObject("A");
       Mark(a);
       Mark(a.CreateChild("a1"));
       Mark(w.CreateObject("B"));
       w.Destroy(a);
       w.Step(0.016f);
       Mark(w.CreateObject("C"));
     },
     {"B", "C"},
     {"B", "C"}},
    {"kept across loads comes after every open scene",
     [](World& w) {
       auto& kept = w.CreateObject("Kept");
       Mark(kept);
       w.KeepAcrossLoads(kept);
       Mark(w.CreateObject("Open"));
       Mark(w.CreateScene("Beside").CreateObject("Other"));
     },
     {"Open", "Other", "Kept"},
     {"Open", "Other", "Kept"}},
    {"a closed scene is not searched",
     [](World& w) {
       Scene& first = w.CreateScene("First");
       Mark(first.CreateObject("Gone"));
       Mark(w.CreateScene("Second").CreateObject("Stays"));
       w.CloseScene(first);
     },
     {"Stays"},
     {"Stays"}},
    {"two on one object in the order they were added",
     [](World& w) {
       auto& a = w.CreateObject("A");
       a.Add<FinerMarker>();
       Mark(a);
       Mark(w.CreateObject("B")).enabled(false);
     },
     {"A", "A", "B"},
     {"A", "A", "B"}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class LookupIndexTest : public testing::TestWithParam<Case> {};

TEST_P(LookupIndexTest, FindsWhatAWalkOfTheScenesFinds) {
  const Case& c = GetParam();
  World world(WorldOptions{.consoleLog = false});
  c.build(world);
  EXPECT_EQ(Names(world.FindAllComponents<Marker>()), c.active);
  EXPECT_EQ(Names(world.FindAllComponents<Marker>(true)), c.anywhere);
  // Asked again, with nothing changed between, the same.
  EXPECT_EQ(Names(world.FindAllComponents<Marker>()), c.active);

  Marker* first = world.FindComponent<Marker>();
  ASSERT_EQ(first != nullptr, !c.active.empty());
  if (first) {
    EXPECT_EQ(first->sceneObject().name(), c.active.front());
  }
  SceneObject* labelled = world.FindLabelled("Mark");
  ASSERT_EQ(labelled != nullptr, !c.active.empty());
  if (labelled) {
    EXPECT_EQ(labelled->name(), c.active.front());
  }
  EXPECT_EQ(world.FindLabelled("Nothing"), nullptr);

  // One scene alone: the same, less what other scenes hold.
  std::vector<Marker*> inActive;
  world.activeScene()->FindAllComponents<Marker>(inActive, true);
  std::vector<std::string> expected;
  for (Marker* m : world.FindAllComponents<Marker>(true))
    if (m->sceneObject().scene() == world.activeScene()) expected.push_back(m->sceneObject().name());
  EXPECT_EQ(Names(inActive), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LookupIndexTest, testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
});

TEST(LookupIndex, AKindFindsOnlyItsOwnClassAndThoseDerivedFromIt) {
  World world(WorldOptions{.consoleLog = false});
  world.CreateObject("Plain").Add<Marker>();
  world.CreateObject("Finer").Add<FinerMarker>();
  EXPECT_EQ(Names(world.FindAllComponents<FinerMarker>()), std::vector<std::string>{"Finer"});
  EXPECT_EQ(Names(world.FindAllComponents<Marker>()), (std::vector<std::string>{"Plain", "Finer"}));
}

// Kinds that are not looked up by kind are walked for, except when no class of component the
// world holds is of the kind; the answers must be a walk's all the same, as classes come and go.
class Plain : public Component {};
class DerivedPlain : public Plain {};
struct Interface {
  virtual ~Interface() = default;
};
class WithInterface : public Component, public Interface {};
class Unrelated : public Component {};

TEST(LookupIndex, AKindNoComponentIsFindsNothingUntilOneIsAdded) {
  World world(WorldOptions{.consoleLog = false});
  world.CreateObject("u").Add<Unrelated>();
  EXPECT_EQ(world.FindComponent<Plain>(), nullptr);
  EXPECT_EQ(world.FindComponent<Interface>(), nullptr);
  // Classes first held after those answers, never asked about.
  auto& derived = world.CreateObject("d").Add<DerivedPlain>();
  EXPECT_EQ(world.FindComponent<Plain>(), &derived);
  EXPECT_EQ(world.activeScene()->FindComponent<Plain>(), &derived);
  auto& with = world.CreateObject("w").Add<WithInterface>();
  EXPECT_EQ(world.FindComponent<Interface>(), static_cast<Interface*>(&with));
  with.sceneObject().SwitchOn(false);
  EXPECT_EQ(world.FindComponent<Interface>(), nullptr);
  EXPECT_EQ(world.FindComponent<Interface>(true), static_cast<Interface*>(&with));
  // Once the last of them is freed, absent again.
  world.Destroy(derived.sceneObject());
  world.Step(0.02f);
  EXPECT_EQ(world.FindComponent<Plain>(), nullptr);
  EXPECT_TRUE(world.FindAllComponents<Plain>().empty());
  std::vector<Plain*> found;
  world.activeScene()->FindAllComponents<Plain>(found);
  EXPECT_TRUE(found.empty());
}

// The component that stands for its class goes with its scene while another of the class is
// already in the next: a lookup still finds that one, though the class was never asked about.
class Fresh : public Component {};
class FreshDerived : public Fresh {};

TEST(LookupIndex, AClassWhoseFirstComponentIsGoingIsStillFound) {
  World world(WorldOptions{.consoleLog = false});
  world.sceneRegistry().Register("A", 1, [](Scene& scene) { scene.CreateObject("a").Add<FreshDerived>(); });
  world.sceneRegistry().Register("B", 2, [](Scene& scene) { scene.CreateObject("b").Add<FreshDerived>(); });
  world.OpenScene("A");
  world.Step(0.02f);
  world.OpenScene("B");  // A is closing, its objects going at the end of the frame
  Fresh* found = world.FindComponent<Fresh>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->sceneObject().name(), "b");
  world.Step(0.02f);
  ASSERT_NE(world.FindComponent<Fresh>(), nullptr);
  EXPECT_EQ(world.FindComponent<Fresh>()->sceneObject().name(), "b");
}

}  // namespace
}  // namespace tide::engine
