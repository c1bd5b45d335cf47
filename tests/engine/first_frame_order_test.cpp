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
                    Case{"ManyRuns", 40, Reversed(40)}, Case{"SomeNeverLive", 6, {4, 1, 5}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tide::engine
