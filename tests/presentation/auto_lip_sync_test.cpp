/*
 * Plays clips of known level through a small world and checks how far the lip sync component turns
 * the jaw. The audio level, corrected for the host's sound volume, becomes a held level in volume;
 * output eases towards that level frame by frame, and one coordinate of the jaw's rotation is
 * moved by output. The fixture builds a head with an audio source and a jaw, Make adds the
 * component, Play starts a clip, and World::Step advances it. The last tests check the WAV parser
 * that supplies real clips.
 */
#include "presentation/auto_lip_sync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/world.h"
#include "framework/options/options.h"
#include "framework/services/host_services.h"
#include "framework/services/persistent_services.h"

namespace tide {
namespace {

using engine::Quaternion;

// Only the sound effects volume can change, so a test can set sfx directly to choose the speech
// volume; music stays at 1 and a volume handler given to this host is dropped.
struct FixedHost : framework::HostServices {
  float sfx = 1;
  float MusicVolume() override { return 1; }
  void MusicVolume(float) override {}
  float SoundFxVolume() override { return sfx; }
  void SoundFxVolume(float v) override { sfx = v; }
  void InstallVolumeHandler(std::function<void(float)>) override {}
  void ReportLoad() override {}
};

// A clip of one constant level, long enough never to end inside a test.
std::shared_ptr<engine::AudioClip> Level(float level) {
  // 22050 * 10 samples at 22050 a second give ten seconds, while the longest run on such a clip is
  // 200 frames of 1/60, about 3.3 seconds.
  return std::make_shared<engine::AudioClip>(std::vector<float>(22050 * 10, level), 1, 22050);
}

// Members are built in the order written, so the world must come first and the head before its jaw
// and audio source. sync stays null until Make is called.
struct LipSyncTest : ::testing::Test {
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  engine::SceneObject& head = world.CreateObject("Ann");
  engine::SceneObject& jaw = head.CreateChild("Jaw");
  engine::AudioSource& audio = head.Add<engine::AudioSource>();
  AutoLipSync* sync = nullptr;

  // With the default factor of 10 and a step of 0.05 s, the share of the gap closed in a frame is
  // 10 * 0.05 = 0.5, which is why the expected openings halve their distance to the target each
  // time.
  AutoLipSync& Make(bool additive = false, float factor = 10) {
    // The settings are stored with the scene: in place before the component is created.
    head.SwitchOn(false);
    sync = &head.Add<AutoLipSync>();
    sync->jawBone = jaw;
    sync->isAdditive = additive;
    sync->rotationFactor = factor;
    head.SwitchOn(true);
    return *sync;
  }
  void Play(std::shared_ptr<engine::AudioClip> clip) {
    audio.clip = std::move(clip);
    audio.Play();
  }
  // W is the coordinate affected unless a test picks another, so the opening shows here as a drop
  // below the resting 1.
  float JawW() const { return jaw.transform().localRotation.w; }
};

TEST_F(LipSyncTest, LevelBecomesASmoothedOpening) {
  Make();
  Play(Level(0.25f));
  world.Step(0.05f);  // a = 0.25, held level 0.3 * 0.5 = 0.15, opening lerp(0, 0.15, 0.5)
  EXPECT_FLOAT_EQ(sync->volume, 0.15f);
  EXPECT_FLOAT_EQ(sync->output, 0.075f);
  EXPECT_FLOAT_EQ(JawW(), 1 - 0.075f);
  EXPECT_EQ(jaw.transform().localRotation.x, 0);
  // The second frame closes half of what is left: lerp(0.075, 0.15, 0.5) = 0.1125.
  world.Step(0.05f);
  EXPECT_FLOAT_EQ(sync->output, 0.1125f);
  EXPECT_EQ(sync->array.size(), 64u);
}

// A new level close to the held one does not replace it: the held value itself goes through the
// same scaling. For 0.17 against 0.15 the difference is 0.02, so the result is 0.09 and not 2 *
// 0.17 * 0.3 = 0.102. Above 0.5 the doubled level is capped at 1, so 0.9 gives 0.3.
TEST_F(LipSyncTest, SmallChangesOfLevelKeepTheHeldLevel) {
  struct Case {
    float held, level, volumeAfter;
  };
  const Case cases[] = {
      {0.15f, 0.17f, 0.09f},  // within 0.04: the held 0.15 is used, 2 * 0.15 * 0.3
      {0.15f, 0.25f, 0.15f},  // beyond: the new level
      {0.0f, 0.9f, 0.3f},     // 0.5 or more opens fully
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Play(Level(c.level));
    // Set after Play and before the step, so the frame compares the clip with exactly this held
    // value and not with what the previous case left.
    sync->volume = c.held;
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(sync->volume, c.volumeAfter);
  }
}

TEST_F(LipSyncTest, LevelIsCorrectedForTheSpeechVolumeUnlessItIsZero) {
  auto host = std::make_shared<FixedHost>();
  auto& services = framework::PersistentServices::Get(world);
  services.hostServices(host);
  services.options().optionsData.emplace();
  Make();
  for (float speech : {0.5f, 0.0f}) {
    SCOPED_TRACE(speech);
    host->sfx = speech;
    // Clears the level held from the first pass. Otherwise 0.125 would lie within 0.04 of the held
    // 0.15, and the second pass would give 2 * 0.15 * 0.3 = 0.09 in place of 0.075.
    sync->volume = 0;
    Play(Level(0.125f));
    world.Step(0.05f);
    // 0.125 / 0.5 = 0.25 gives 0.15; uncorrected 0.125 gives 0.075.
    EXPECT_FLOAT_EQ(sync->volume, speech > 0 ? 0.15f : 0.075f);
  }
}

TEST_F(LipSyncTest, SilenceFallsAtTheSmoothingRateAndStoppingClosesAtOnce) {
  Make();
  Play(Level(0.25f));
  // Twenty halvings leave about a millionth of the gap, so the opening has settled at 0.15 before
  // silence begins.
  world.Run(20, 0.05f);
  const float open = sync->output;
  EXPECT_NEAR(open, 0.15f, 1e-3f);
  // A silent clip still counts as playing, so the opening eases down by half a frame's gap; only
  // stopping the source sets it to 0 in one frame.
  Play(Level(0));
  world.Step(0.05f);
  EXPECT_FLOAT_EQ(sync->output, open * 0.5f);
  audio.Stop();
  world.Step(0.05f);
  EXPECT_EQ(sync->output, 0);
  EXPECT_EQ(JawW(), 1);  // no character: the jaw is written every frame
}

// The sign of the factor gives the direction and its size the rate. A positive factor lowers the
// coordinate, so -10 raises X from 0 to 0.075 in one frame, and W keeps its 1 because only the
// chosen coordinate moves.
TEST_F(LipSyncTest, NegativeFactorOpensTheOtherWayAtTheSameRate) {
  Make(false, -10);
  sync->coordinateToAffect = AutoLipSync::Coordinate::X;
  Play(Level(0.25f));
  world.Step(0.05f);
  EXPECT_FLOAT_EQ(jaw.transform().localRotation.x, 0.075f);
  EXPECT_EQ(JawW(), 1);
}

// The two start poses differ in w, x and y, so the result shows which one was used: additive gives
// w = 0.9 - 0.075 = 0.825, otherwise w = 0.7 - 0.075 = 0.625. The creation pose has to be on the
// jaw before Make, and the animated one is set after it.
TEST_F(LipSyncTest, AdditiveOffsetsTheAnimatedPoseOtherwiseTheCreationPose) {
  const Quaternion created(0.7f, 0, 0.3f, 0);  // w, x, y, z
  const Quaternion animated(0.9f, 0.1f, 0, 0);
  for (bool additive : {true, false}) {
    SCOPED_TRACE(additive);
    jaw.transform().localRotation = created;
    Make(additive);
    Play(Level(0.25f));
    jaw.transform().localRotation = animated;  // the animation's pose for this frame
    world.Pose(jaw);
    world.Step(0.05f);
    EXPECT_FLOAT_EQ(JawW(), (additive ? 0.9f : 0.7f) - 0.075f);
    EXPECT_FLOAT_EQ(jaw.transform().localRotation.x, additive ? 0.1f : 0.0f);
    EXPECT_FLOAT_EQ(jaw.transform().localRotation.y, additive ? 0.0f : 0.3f);
    // The next pass adds a new component to the same head, so this one must go first or both would
    // write the one jaw.
    world.Destroy(*sync);
    world.Step(0);
  }
}

// With a character on the head, the jaw is written only while the character talks. Nothing plays
// here, so the opening is 0 and the talking frame puts the jaw back to its creation pose, the
// identity, over the animated one.
TEST_F(LipSyncTest, QuietCharacterKeepsItsAnimatedJaw) {
  auto& character = head.Add<framework::Character>();
  Make();
  const Quaternion pose(0.8f, 0, 0.2f, 0);
  jaw.transform().localRotation = pose;
  world.Pose(jaw);
  world.Step(0.05f);
  EXPECT_EQ(jaw.transform().localRotation, pose);
  character.isTalking = true;  // talking: the jaw is written even at 0
  world.Step(0.05f);
  EXPECT_EQ(jaw.transform().localRotation, engine::QuaternionIdentity());
}

// A long loud line: each frame's turn is about the jaw's pose, never more than the full opening
// away from it, and the jaw is back on its pose once the line stops, whichever way it opens.
TEST_F(LipSyncTest, TheTurnStaysAboutThePoseThroughALongLine) {
  struct Case {
    AutoLipSync::Coordinate coordinate;
    float factor;
  };
  const Case cases[] = {
      {AutoLipSync::Coordinate::Z, 0.5f},  // the keeper's own settings
      {AutoLipSync::Coordinate::W, 10},
      {AutoLipSync::Coordinate::X, -10},
  };
  // A unit rotation, since 0.96 squared plus 0.28 squared is 1, with both W and Z away from 0 so
  // that a change to either can be seen.
  const Quaternion rest(0.96f, 0, 0, 0.28f);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.coordinate));
    jaw.transform().localRotation = rest;
    world.Unpose(jaw);
    Make(true, c.factor);
    sync->coordinateToAffect = c.coordinate;
    Play(Level(0.9f));
    for (int frame = 0; frame < 200; ++frame) {
      world.Step(1.0f / 60);
      const Quaternion q = jaw.transform().localRotation;
      // Ordered w, x, y, z to match the numeric values of Coordinate, because the loop below picks
      // the affected entry by casting the enum to an index.
      const float moved[] = {q.w - rest.w, q.x - rest.x, q.y - rest.y, q.z - rest.z};
      for (int i = 0; i < 4; ++i) {
        if (i == static_cast<int>(c.coordinate)) {
          // Fails if a turn were added to the last frame's result and not to the pose: at factor
          // 10 the first openings are about 0.05, 0.092, 0.126 and 0.155, whose sum passes 0.3 on
          // the fourth frame.
          ASSERT_LE(std::abs(moved[i]), 0.3f + 1e-6f) << frame;
          ASSERT_EQ(moved[i] <= 0, c.factor >= 0) << frame;
        } else {
          ASSERT_EQ(moved[i], 0) << frame << " " << i;
        }
      }
    }
    audio.Stop();
    world.Step(1.0f / 60);
    EXPECT_EQ(jaw.transform().localRotation, rest);
    world.Destroy(*sync);
    world.Step(0);
  }
}

// Bob has neither an audio source nor a jaw bone set, so the component runs three frames with
// nothing to read and nothing to turn.
TEST_F(LipSyncTest, NoAudioOrNoJawIsHarmless) {
  auto& other = world.CreateObject("Bob");
  auto& lone = other.Add<AutoLipSync>();
  world.Run(3, 0.05f);
  EXPECT_EQ(lone.output, 0);
}

TEST_F(LipSyncTest, SpokenLineOpensTheJawWhileItPlays) {
  auto path = std::filesystem::path(TIDE_TEST_DATA_DIR) / "presentation" / "data" / "spoken_line.wav";
  auto clip = engine::AudioClip::LoadWav(path, world.log());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_GT(clip->length(), 0.5f);
  Make();
  Play(clip);
  float widest = 0, lowestW = 1;
  int frames = 0;
  // The limit of 1000 frames, about 16.7 seconds, makes a clip that never ends fail the check
  // below and not hang the test.
  while (audio.isPlaying() && frames < 1000) {
    world.Step(1.0f / 60);
    ++frames;
    widest = std::max(widest, sync->output);
    lowestW = std::min(lowestW, JawW());
  }
  EXPECT_FALSE(audio.isPlaying());
  EXPECT_GT(widest, 0.05f);
  EXPECT_LT(lowestW, 0.95f);
  world.Step(1.0f / 60);
  EXPECT_EQ(sync->output, 0);
  EXPECT_EQ(JawW(), 1);
}

// The first input stops after four bytes. The second has a data chunk that claims 65535 bytes with
// none following, so its size must be checked against the bytes left before it is used.
TEST(AudioClipTest, BadWavBytesAreRefused) {
  std::string error;
  EXPECT_FALSE(engine::AudioClip::ParseWav({'R', 'I', 'F', 'F'}, error));
  std::vector<unsigned char> truncated = {'R', 'I', 'F', 'F', 0,   0,   0,    0,    'W', 'A',
                                          'V', 'E', 'd', 'a', 't', 'a', 0xff, 0xff, 0,   0};
  EXPECT_FALSE(engine::AudioClip::ParseWav(truncated, error));
  EXPECT_EQ(error, "a chunk runs past the end of the file");
}

// A one-sample mono 16-bit WAV at each rate: the rate is kept as an int, so one past its range
// is refused rather than read as a negative.
TEST(AudioClipTest, ASampleRateIsReadWithinTheRangeItIsKeptIn) {
  auto wav = [](std::uint32_t rate) {
    std::vector<unsigned char> bytes = {'R', 'I', 'F', 'F', 38, 0, 0, 0, 'W', 'A', 'V', 'E',
                                        'f', 'm', 't', ' ', 16, 0, 0, 0, 1,   0,   1,   0};
    // Low byte first, as WAV stores its numbers: 44100 is 0xAC44 and goes in as 44, AC, 00, 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(rate >> (8 * i)));
    const std::vector<unsigned char> rest = {0, 0, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 2, 0, 0, 0, 0x00, 0x40};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
  };
  struct Case {
    std::uint32_t rate;
    bool reads;
  };
  // The middle two values sit on either side of the largest 32-bit int, so the limit is tested
  // exactly: 2147483647 is read and one more is refused.
  const Case cases[] = {{44100, true}, {2147483647u, true}, {2147483648u, false}, {4294967295u, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    std::string error;
    auto clip = engine::AudioClip::ParseWav(wav(c.rate), error);
    ASSERT_EQ(clip != nullptr, c.reads) << error;
    if (clip) {
      EXPECT_EQ(clip->frequency(), static_cast<int>(c.rate));
      EXPECT_EQ(clip->channels(), 1);
    } else {
      EXPECT_EQ(error, "a sample rate of " + std::to_string(c.rate) + " is past the largest there may be");
    }
  }
}

}  // namespace
}  // namespace tide
