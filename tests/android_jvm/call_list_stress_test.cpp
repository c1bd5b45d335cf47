#include <gtest/gtest.h>

#include <thread>

#include "android_jvm/android_fixture.h"

namespace tide::testing {
namespace {

// Eight host threads end 10,000 ads each while the main thread runs frames: every callback runs
// once, on the main thread, and each thread's callbacks in the order it queued them.
TEST_F(AndroidTest, EightHostThreadsQueueTenThousandCallbacksEachWhileFramesRun) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 10000;
  host.setRecording(false);

  const auto mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> ranPerThread(kThreads);
  std::vector<int> runs(kThreads * kPerThread, 0);
  int offMainThread = 0;
  // The host cuts its pending ads, oldest first, into one run per thread.
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPerThread; ++i) {
      Orvana::ShowAd("{orvana:ad.changescene}", [&, t, i] {
        ++runs[t * kPerThread + i];
        ranPerThread[t].push_back(i);
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
      });
    }
  }
  ASSERT_EQ(host.pendingAds(), kThreads * kPerThread);
  ASSERT_EQ(host.completeAdsOnThreads(kThreads), kThreads * kPerThread);

  int frames = 0;
  auto ranAll = [&] {
    size_t total = 0;
    for (const auto& r : ranPerThread) total += r.size();
    return total == runs.size();
  };
  while (!ranAll() && frames < 100000) {
    world.Step(1.0f / 60.0f);
    ++frames;
  }
  ASSERT_TRUE(host.awaitIdle(30000));
  world.Step(1.0f / 60.0f);

  EXPECT_GT(frames, 1);  // the frames really ran while the threads queued
  EXPECT_EQ(offMainThread, 0);
  EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<long>(runs.size()));
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE(t);
    ASSERT_EQ(ranPerThread[t].size(), static_cast<size_t>(kPerThread));
    EXPECT_TRUE(std::is_sorted(ranPerThread[t].begin(), ranPerThread[t].end()));
  }
  EXPECT_EQ(log->Count(kHandlerLine), kThreads * kPerThread);
}

}  // namespace
}  // namespace tide::testing
