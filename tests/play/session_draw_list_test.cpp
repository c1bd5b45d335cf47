// A pointer at a screen position finds what the last frame drew there: the session's draw list
// is built when it is read, but always from the world as the frame left it.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "framework/actions/hotspot.h"
#include "play/host_driver.h"
#include "play/session.h"
#include "play/trace.h"

namespace tide::play {
namespace {

class NoHost : public HostDriver {
 public:
  void AdComplete() override {}
  void Volume(float, float) override {}
  void Review(bool) override {}
  void Experiment(const std::string&, const std::string&) override {}
};

struct Case {
  const char* what;
  bool movedBeforeTheFrame;   // the crate leaves the screen before the last frame runs
  bool movedByAnEarlierEvent;  // it leaves after the frame, between two events of the next
  bool found;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class SessionDrawListTest : public testing::TestWithParam<Case> {};

TEST_P(SessionDrawListTest, APointerFindsWhatTheLastFrameDrewThere) {
  const Case& c = GetParam();
  engine::World world(engine::WorldOptions{.consoleLog = false});
  Trace trace(TraceFormat::Text, engine::LogLevel::Error);
  NoHost host;
  Session session(world, *ContentTypes(), trace, host, nullptr);
  auto& eye = world.CreateObject("Eye");
  eye.Add<engine::Camera>().orthographic = true;
  eye.transform().position(engine::Vector3(0, 0, -10));
  auto& crate = world.CreateObject("Crate");
  crate.Add<engine::SpriteRenderer>().spriteSize = engine::Vector2(2, 2);
  crate.Add<framework::Hotspot>();
  int frames = 0;
  auto frame = [&] {
    session.BeginFrame(frames++);
    world.Step(1.0f / 60);
    session.EndFrame();
  };
  const engine::Vector3 away(100, 0, 0);  // far off the screen
  frame();
  if (c.movedBeforeTheFrame) crate.transform().position(away);
  frame();
  session.BeginFrame(frames);
  session.Enter(TimelineEvent{frames, {"inspect", "Eye"}});
  if (c.movedByAnEarlierEvent) crate.transform().position(away);
  // The screen is 1280 by 720: its middle is where the camera looks.
  session.Enter(TimelineEvent{frames, {"move", "640", "360"}});
  EXPECT_EQ(world.pointer().over(), c.found ? &crate : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionDrawListTest,
                         testing::Values(Case{"drawn where it stands", false, false, true},
                                         Case{"moved before the frame", true, false, false},
                                         Case{"moved between two events after the frame", false, true, true}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
}  // namespace tide::play
