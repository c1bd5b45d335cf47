// The back-end's call list on its own, with host threads of the test's making: the order it
// keeps across threads that do not share a queue, and the log it lets go of. Here rather than
// with the publisher's tests so that the thread sanitizer run covers it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/log_sink.h"
#include "publisher/android/platform_android.h"
#include "support/wait_for.h"

namespace tide::testing {
namespace {

using CallList = PlatformAndroid::CallList;
using test_support::WaitFor;

// Host threads write to the log at once; this sink counts what reaches it.
struct CountingSink : engine::LogSink {
  std::atomic<size_t> lines{0};
  void Write(const engine::LogLine&) override { lines.fetch_add(1); }
};

void Pass(CallList& list) {
  static engine::Log errors;  // where a failing call would be reported
  PlatformAndroid::RunCallList(list, errors);
}

// Each append on a thread of its own, one after another: the threads land on every queue
// the list has, in turn and round again, and still the calls run in the order they came.
TEST(CallList, AnAppendThatEndsBeforeAnotherBeginsRunsFirstWhateverThreadItCameFrom) {
  CallList list;
  std::vector<int> ran;
  for (int i = 0; i < 40; ++i) {
    std::thread([&list, &ran, i] { list.Append([&ran, i] { ran.push_back(i); }); }).join();
    if (i % 7 == 6) Pass(list);
  }
  EXPECT_EQ(list.size(), 5u);
  Pass(list);
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) expected.push_back(i);
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(list.size(), 0u);
}

TEST(CallList, HostThreadsAppendingWhilePassesRunLoseNothingAndKeepEachThreadsOrder) {
  constexpr int kThreads = 8, kEach = 500;
  CallList list;
  engine::Log log;
  auto sink = std::make_shared<CountingSink>();
  log.AddSink(sink);
  list.log(&log);
  std::vector<std::vector<int>> seen(kThreads);  // main thread only
  std::atomic<int> ran{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < kEach; ++k)
        list.Append(
            [&, t, k] {
              seen[static_cast<size_t>(t)].push_back(k);
              ran.fetch_add(1, std::memory_order_relaxed);
            },
            engine::LogLevel::Info, "queued");
    });
  const bool allRan = WaitFor([&] {
    Pass(list);
    return ran.load(std::memory_order_relaxed) >= kThreads * kEach;
  });
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(allRan) << ran.load() << " of " << kThreads * kEach << " calls ran";
  list.log(nullptr);
  std::vector<int> inOrder;
  for (int k = 0; k < kEach; ++k) inOrder.push_back(k);
  for (const auto& calls : seen) EXPECT_EQ(calls, inOrder);
  EXPECT_EQ(sink->lines.load(), static_cast<size_t>(kThreads * kEach));
}

// Once the back-end has cleared the list's log, the log may go at once: host threads still
// appending with lines must not reach it (the sanitizers see it if they do).
TEST(CallList, AClearedLogIsNeverWrittenToAgain) {
  CallList list;
  auto log = std::make_unique<engine::Log>();
  auto sink = std::make_shared<CountingSink>();
  log->AddSink(sink);
  list.log(log.get());
  std::atomic<bool> stop{false};
  std::atomic<int> appended{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      while (!stop.load()) {
        list.Append(nullptr, engine::LogLevel::Info, "still here");
        appended.fetch_add(1);
      }
    });
  const bool started = WaitFor([&] { return appended.load() >= 200; });
  list.log(nullptr);
  const size_t written = sink->lines.load();
  log.reset();
  const int before = appended.load();
  const bool wentOn = started && WaitFor([&] { return appended.load() >= before + 200; });
  stop = true;
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(started && wentOn) << "the host threads stopped appending";
  EXPECT_GE(written, 200u);
}

}  // namespace
}  // namespace tide::testing
