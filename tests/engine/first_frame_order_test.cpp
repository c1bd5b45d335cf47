// First frames run in the order the components were added, whatever order they became live in.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

class Starter : public Component {
 public:
  Starter(std::vector<int>& journal, int number) : journal_(journal), number_(number) {}

 protected:
  void OnFirstFrame() override { journal_.push_back(number_); }

 private:
  std::vector<int>& journal_;
  int number_;
};

struct Case {
  const char* what;
  int count;
  // The order the components are switched on in (each is added on an object switched off).
  std::vector<int> switchedOn;
};

std::vector<int> Reversed(int count) {
  std::vector<int> order;
  for (int i = count - 1; i >= 0; --i) order.push_back(i);
  return order;
}

// `count` components switched on in runs of the given lengths, each run in order, the runs
// from the last numbers to the first: {2, 3} over 5 is 3 4, then 0 1 2.
std::vector<int> Runs(std::vector<int> lengths) {
  std::vector<int> order;
  int end = 0;
  for (int length : lengths) end += length;
  for (int length : lengths) {
    for (int i = end - length; i < end; ++i) order.push_back(i);
    end -= length;
  }
  return order;
}

// The persistent services' pattern: a few switched on first, then a short run of the last
// numbers, then all the rest.
std::vector<int> ShortRunInside(int count, int front, int inside) {
  std::vector<int> order;
  for (int i = 0; i < front; ++i) order.push_back(i);
  for (int i = count - inside; i < count; ++i) order.push_back(i);
  for (int i = front; i < count - inside; ++i) order.push_back(i);
  return order;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class FirstFrameOrderTest : public testing::TestWithParam<Case> {};

TEST_P(FirstFrameOrderTest, RunInTheOrderAdded) {
  const Case& c = GetParam();
  World world(WorldOptions{.consoleLog = false});
  std::vector<int> journal;
  std::vector<SceneObject*> objects;
  for (int i = 0; i < c.count; ++i) {
    SceneObject& o = world.CreateObject("o" + std::to_string(i));
    o.SwitchOn(false);
    o.Add<Starter>(journal, i);
    objects.push_back(&o);
  }
  for (int i : c.switchedOn) objects[static_cast<size_t>(i)]->SwitchOn(true);
  world.Step(0.02f);
  std::vector<int> expected = c.switchedOn;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFrameOrderTest,
    testing::Values(Case{"InOrder", 5, {0, 1, 2, 3, 4}}, Case{"TwoRuns", 6, {0, 1, 4, 5, 2, 3}},
                    Case{"ThreeRuns", 7, {5, 6, 3, 4, 0, 1, 2}}, Case{"FiveRunsOfUnequalLength", 9, {8, 2, 3, 0, 6, 7, 1, 4, 5}},
                    Case{"ManyRuns", 40, Reversed(40)}, Case{"SomeNeverLive", 6, {4, 1, 5}},
                    // Runs past the length merged by a search for each entry.
                    Case{"AShortRunInsideALongOne", 10000, ShortRunInside(10000, 2, 20)},
                    Case{"ALongRunThenAShortOne", 10000, Runs({9900, 100})},
                    Case{"AShortRunThenALongOne", 10000, Runs({100, 9900})},
                    Case{"TwoLongRuns", 10000, Runs({5000, 5000})},
                    Case{"LongAndShortRunsMixed", 20000, Runs({5000, 3, 6000, 1, 8996})}),
    [](const auto& info) { return std::string(info.param.what); });

// Components switched on during a frame, some of them destroyed in it: the destroyed leave
// the start list before the next frame's first frames, which still run in the order added.
class Switcher : public Component {
 public:
  Switcher(std::vector<SceneObject*>& objects, const std::vector<int>& on, const std::vector<int>& destroyed)
      : objects_(objects), on_(on), destroyed_(destroyed) {}

 protected:
  void OnFrame() override {
    if (done_) return;
    done_ = true;
    for (int i : on_) objects_[static_cast<size_t>(i)]->SwitchOn(true);
    for (int i : destroyed_) world().Destroy(*objects_[static_cast<size_t>(i)]);
  }

 private:
  std::vector<SceneObject*>& objects_;
  const std::vector<int>& on_;
  const std::vector<int>& destroyed_;
  bool done_ = false;
};

struct GoingCase {
  const char* what;
  int count;
  std::vector<int> switchedOn;
  std::vector<int> destroyed;
};
void PrintTo(const GoingCase& c, std::ostream* out) { *out << c.what; }

class FirstFrameOrderWithGoingTest : public testing::TestWithParam<GoingCase> {};

TEST_P(FirstFrameOrderWithGoingTest, RunInTheOrderAdded) {
  const GoingCase& c = GetParam();
  World world(WorldOptions{.consoleLog = false});
  std::vector<int> journal;
  std::vector<SceneObject*> objects;
  world.CreateObject("switcher").Add<Switcher>(objects, c.switchedOn, c.destroyed);
  for (int i = 0; i < c.count; ++i) {
    SceneObject& o = world.CreateObject("o" + std::to_string(i));
    o.SwitchOn(false);
    o.Add<Starter>(journal, i);
    objects.push_back(&o);
  }
  world.Run(2, 0.02f);
  std::vector<int> expected;
  for (int i : c.switchedOn)
    if (std::find(c.destroyed.begin(), c.destroyed.end(), i) == c.destroyed.end()) expected.push_back(i);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFrameOrderWithGoingTest,
    testing::Values(GoingCase{"TheFirstOfARunGoes", 7, {4, 5, 6, 0, 1, 2, 3}, {0}},
                    GoingCase{"AWholeRunGoes", 7, {4, 5, 0, 1, 6, 2, 3}, {0, 1}},
                    GoingCase{"TheLastGo", 7, {4, 5, 6, 0, 1, 2, 3}, {2, 3}},
                    GoingCase{"AShortRunInsideALongOneLosesSome", 10000, ShortRunInside(10000, 2, 20),
                              {2, 9985, 9999, 1}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tide::engine
