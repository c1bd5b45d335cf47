/*
 * Exercises BackgroundImage together with the BackgroundDisplay of its world, which shows the
 * texture and carries the shake. Turning an image on moves its object to the background layer and
 * hands its texture to the display; turning it off moves the object away and clears the display
 * only if the texture shown is its own. During a shake the image's intensity falls linearly with
 * time, while the display gets a varying intensity, offset and scale bounded by it, so the tests
 * check bounds there instead of exact values. The display outlives the images, which is why
 * several tests check that it returns to rest.
 */
#include "presentation/background_image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/capture_log_sink.h"
#include "engine/layers.h"
#include "engine/random.h"
#include "engine/world.h"
#include "framework/camera/background_camera.h"
#include "framework/camera/background_display.h"
#include "framework/camera/game_camera_25d.h"
#include "framework/camera/main_camera.h"
#include "framework/debug_log.h"

namespace tide {
namespace {

using framework::BackgroundDisplay;
using framework::DebugLog;

constexpr int kBackgroundLayer = 8;

// The layer is named and the background camera exists before any image is made, because turning an
// image on looks both up and logs a warning for whichever is absent. The capture sink lets tests
// compare those warnings exactly.
struct BackgroundImageTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
  engine::Camera* backgroundCamera = nullptr;
  BackgroundImageTest() {
    world.log().AddSink(log);
    world.layers().Name(kBackgroundLayer, "BackgroundImage");
    auto& cameraObject = world.CreateObject("BackgroundCamera");
    backgroundCamera = &cameraObject.Add<engine::Camera>();
    cameraObject.Add<framework::BackgroundCamera>();
  }
  BackgroundImage& Make(std::string name = "Backdrop") {
    auto& image = world.CreateObject(std::move(name)).Add<BackgroundImage>();
    // Each image gets a texture object of its own, so comparing pointers tells whose texture the
    // display holds.
    image.backgroundTexture = std::make_shared<engine::Texture2D>();
    return image;
  }
  BackgroundDisplay& display() { return BackgroundDisplay::Get(world); }
};

TEST_F(BackgroundImageTest, TurningOnPutsItOnTheBackgroundLayerAndShowsItsTexture) {
  auto& image = Make();
  for (int i = 0; i < 2; ++i) {  // twice changes nothing
    image.TurnOn();
    EXPECT_EQ(image.sceneObject().layer, kBackgroundLayer);
    EXPECT_EQ(backgroundCamera->farClip, 501);
    EXPECT_EQ(display().texture(), image.backgroundTexture);
  }
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(BackgroundImageTest, TurningOffMovesItToTheDeactivatedLayerAndClearsOnlyItsOwnTexture) {
  auto& shown = Make("Shown");
  auto& other = Make("Other");
  shown.TurnOn();
  // This image was never shown: the display holds a texture that is not its own and has to keep
  // it.
  other.TurnOff();
  EXPECT_EQ(other.sceneObject().layer, world.layers().NumberOf("Ignore Raycast"));
  EXPECT_EQ(display().texture(), shown.backgroundTexture);
  shown.TurnOff();
  EXPECT_EQ(display().texture(), display().emptyTexture);
}

TEST_F(BackgroundImageTest, AMissingLayerOrCameraIsWarnedAndTheRestStillHappens) {
  world.layers().Name(kBackgroundLayer, "");
  world.Destroy(backgroundCamera->sceneObject());
  // Lets the destruction take effect, so the camera is really gone when the image looks for it.
  world.Step(0.1f);
  auto& image = Make();
  // A value other than the background layer's 8: if it is still 3 afterwards, the failed lookup
  // left the layer alone.
  image.sceneObject().layer = 3;
  image.TurnOn();
  EXPECT_EQ(image.sceneObject().layer, 3);
  EXPECT_EQ(display().texture(), image.backgroundTexture);
  EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
            (std::vector<std::string>{
                DebugLog::Line("No 'BackgroundImage' layer exists - please define one in the Tags Manager."),
                DebugLog::Line("Cannot find BackgroundCamera")}));
}

TEST_F(BackgroundImageTest, TurningOnWithoutATextureLeavesTheDisplayAsItWas) {
  auto& first = Make("First");
  first.TurnOn();
  auto& bare = Make("Bare");
  bare.backgroundTexture = nullptr;
  bare.TurnOn();
  EXPECT_EQ(display().texture(), first.backgroundTexture);
}

TEST_F(BackgroundImageTest, SettingTheImageWaitsForTheNextTurnOn) {
  auto& image = Make();
  image.TurnOn();
  auto before = image.backgroundTexture;
  auto next = std::make_shared<engine::Texture2D>();
  // Only stores the texture; the display keeps the old one until TurnOn hands over the new one.
  image.SetImage(next);
  EXPECT_EQ(image.GetBackgroundTexture(), next);
  EXPECT_EQ(display().texture(), before);
  image.TurnOn();
  EXPECT_EQ(display().texture(), next);
}

TEST_F(BackgroundImageTest, TheShakeFallsLinearlyAndStaysInsideItsBound) {
  auto& image = Make();
  // Moves the clock off zero, so the fall has to be measured from the shake's own start and not
  // from the start of the world.
  world.Step(0.1f);
  image.Shake(10, 1);
  // The first step runs at once, at the shake's start: its full intensity.
  EXPECT_FLOAT_EQ(image.shakeIntensity, 10);
  // The display's share is at most a fifth of the intensity: 0.2 * 10 = 2.
  EXPECT_LE(display().shakeIntensity(), 2);
  for (int frame = 1; frame <= 12; ++frame) {
    // The display is driven from the intensity as it stood before the frame lowers it. In frame 1
    // that is 10, so the display may show up to 2, an offset up to 4 on each axis and a scale up
    // to 1.04, while the image's own value drops to 9.
    const float before = image.shakeIntensity;
    world.Step(0.1f);
    const float shown = display().shakeIntensity();
    EXPECT_LE(shown, 0.2f * before + 1e-6f);
    EXPECT_LE(std::fabs(display().offset().x), 2 * shown + 1e-6f);
    EXPECT_LE(std::fabs(display().offset().y), 2 * shown + 1e-6f);
    EXPECT_FLOAT_EQ(display().scale(), 1 + shown / 50);
    EXPECT_NEAR(image.shakeIntensity, std::max(0.0f, 10 * (1 - 0.1f * frame)), 1e-4) << frame;
  }
  // The fall reaches zero at frame 10; the two frames after it show that the value neither goes
  // negative nor leaves the display moving.
  EXPECT_EQ(image.shakeIntensity, 0);
  EXPECT_EQ(display().shakeIntensity(), 0);
  EXPECT_EQ(display().offset(), engine::Vector2(0, 0));
}

TEST_F(BackgroundImageTest, ADisplayOffsetNeverPassesTwiceAFifthOfTheStartingIntensity) {
  auto& image = Make();
  float largest = 0;
  for (int i = 0; i < 200; ++i) {
    // Shake applies its first step at once, so every call draws a new offset without stepping the
    // world.
    image.Shake(5, 10);
    largest = std::max({largest, std::fabs(display().offset().x), std::fabs(display().offset().y)});
  }
  EXPECT_LE(largest, 2 * 0.2f * 5);
  EXPECT_GT(largest, 0.5f);  // and it does move
}

TEST_F(BackgroundImageTest, AZeroDurationJoltsForOneFrameAndAZeroIntensityStopsAtOnce) {
  auto& image = Make();
  // A fixed seed makes the check for a display intensity above zero repeatable, since that value
  // is drawn at random.
  world.random().Seed(7);
  for (float duration : {0.0f, -2.0f}) {  // a negative length is no length, not an endless shake
    image.Shake(10, duration);
    EXPECT_GT(display().shakeIntensity(), 0) << duration;
    // The image's own intensity is already spent after the first step; the display keeps the jolt
    // until the next frame clears it.
    EXPECT_EQ(image.shakeIntensity, 0) << duration;
    world.Step(0.1f);
    EXPECT_EQ(display().shakeIntensity(), 0) << duration;
    world.Step(0.1f);
    EXPECT_EQ(display().shakeIntensity(), 0) << duration;
  }

  // Puts the display in motion by hand, so the zero read below comes from the refused shake and
  // not from a display already at rest.
  display().SetShakeIntensity(3);
  image.Shake(-1, 5);
  EXPECT_EQ(image.shakeIntensity, 0);
  EXPECT_EQ(display().shakeIntensity(), 0);
}

TEST_F(BackgroundImageTest, ASecondShakeRestartsFromItsOwnIntensityAndTime) {
  auto& image = Make();
  image.Shake(10, 1);
  world.Run(5, 0.1f);
  image.Shake(4, 2);
  EXPECT_FLOAT_EQ(image.startShakeIntensity, 4);
  // The clock stood at 5 * 0.1 = 0.5 when the second shake began. Another 0.5 seconds is a quarter
  // of its 2 seconds, which leaves 4 * (1 - 0.25) = 3.
  EXPECT_FLOAT_EQ(image.startTime, 0.5f);
  world.Step(0.5f);
  // Only one routine falls: one that had kept running would have taken it to 0 by now.
  EXPECT_NEAR(image.shakeIntensity, 3, 1e-5);
  EXPECT_LE(display().shakeIntensity(), 0.2f * 4);
}

// However a shake ends, the display comes back to rest: one cut short by its background being
// switched off or going with its scene once left the display shaken for good.
TEST_F(BackgroundImageTest, AShakeCutShortLeavesTheDisplayAtRest) {
  struct Case {
    const char* name;
    void (*cut)(engine::World&, BackgroundImage&);
  };
  const Case cases[] = {
      {"component disabled", [](engine::World&, BackgroundImage& image) { image.enabled(false); }},
      {"object switched off", [](engine::World&, BackgroundImage& image) { image.sceneObject().SwitchOn(false); }},
      {"object destroyed", [](engine::World& world, BackgroundImage& image) { world.Destroy(image.sceneObject()); }},
      {"scene closed", [](engine::World& world, BackgroundImage& image) { world.CloseScene(image.scene()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A scene for each case lets the last one close the scene without touching the display, which
    // lives in the persistent scene.
    auto& image = world.CreateScene(c.name).CreateObject("Backdrop").Add<BackgroundImage>();
    world.Step(0.1f);
    image.Shake(10, 10);
    world.Run(3, 0.1f);
    // Guards the case: if the display were not shaking here, the checks for rest below would pass
    // without proving anything.
    ASSERT_GT(display().shakeIntensity(), 0);
    c.cut(world, image);
    // With the 0.3 seconds before the cut this makes 3.3 of the shake's 10 seconds, so the shake
    // cannot simply have run out.
    world.Run(30, 0.1f);
    EXPECT_EQ(display().shakeIntensity(), 0);
    EXPECT_EQ(display().offset(), engine::Vector2(0, 0));
    EXPECT_EQ(display().scale(), 1);
  }
}

TEST_F(BackgroundImageTest, TheTwoAndAHalfDCameraShowsItsOwnBackgroundAndHidesTheOthers) {
  auto& own = Make("Own");
  auto& other = Make("Other");
  auto& camera = world.CreateObject("Camera25D").Add<framework::GameCamera25D>();
  camera.backgroundImage = engine::Handle<engine::Component>(own);
  other.TurnOn();
  // No step follows, so the camera change itself has to turn its own background on and the other
  // one off.
  world.CreateObject("Main").Add<framework::MainCamera>().SetGameCamera(&camera);
  EXPECT_EQ(display().texture(), own.backgroundTexture);
  EXPECT_EQ(other.sceneObject().layer, world.layers().NumberOf("Ignore Raycast"));
  EXPECT_EQ(own.sceneObject().layer, kBackgroundLayer);
}

// The display is found once and then kept; a destroyed one, or another world's, is not.
TEST(BackgroundDisplayLookup, KeepsTheDisplayOfItsWorldUntilItGoes) {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  BackgroundDisplay& first = BackgroundDisplay::Get(world);
  EXPECT_EQ(&BackgroundDisplay::Get(world), &first);
  EXPECT_EQ(first.sceneObject().name(), BackgroundDisplay::kObjectName);
  {
    // The second world's lookup must neither return the first world's display nor, once that world
    // is gone, disturb what the first world finds.
    engine::World other{engine::WorldOptions{.consoleLog = false}};
    BackgroundDisplay& theirs = BackgroundDisplay::Get(other);
    EXPECT_NE(&theirs, &first);
    EXPECT_EQ(&theirs.world(), &other);
  }
  EXPECT_EQ(&BackgroundDisplay::Get(world), &first);
  world.Destroy(first.sceneObject());
  BackgroundDisplay& second = BackgroundDisplay::Get(world);  // the old one is going
  EXPECT_NE(&second, &first);
  world.Step(0.02f);
  EXPECT_EQ(&BackgroundDisplay::Get(world), &second);
  int displays = 0;
  // Counts by name after the step has removed the old display, so a leftover or a second
  // replacement would show up.
  for (const auto& root : world.persistentScene().roots())
    if (root->name() == BackgroundDisplay::kObjectName) ++displays;
  EXPECT_EQ(displays, 1);
}

}  // namespace
}  // namespace tide
