// The Android back-end's call list under load: eight host threads finish ads (each queueing its
// callback through the completion handler, with its info line written to an enabled log whose
// sink keeps nothing) while the main thread runs the list as the back-end's frame does. The
// baseline is the same traffic through a bare std::mutex + std::deque.
#include <benchmark/benchmark.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bare_timing.h"
#include "engine/log.h"
#include "engine/log_sink.h"
#include "publisher/android/platform_android.h"

namespace {

using tide::PlatformAndroid;

constexpr int kThreads = 8;
constexpr int kPerThread = 2000;

struct KeepsNothing : tide::engine::LogSink {
  void Write(const tide::engine::LogLine&) override {}
};

// Runs `produce(thread)` on eight threads while the main thread calls `drain()` until every
// callback has run.
template <class Produce, class Drain>
void Traffic(std::atomic<int>& ran, Produce produce, Drain drain) {
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back([&, t] { produce(t); });
  while (ran.load(std::memory_order_relaxed) < kThreads * kPerThread) drain();
  for (auto& thread : threads) thread.join();
}

void BM_BareMutexDeque(benchmark::State& state) {
  for (auto _ : state) {
    std::mutex mutex;
    std::deque<std::function<void()>> calls, running;
    std::atomic<int> ran{0};
    Traffic(
        ran,
        [&](int) {
          for (int i = 0; i < kPerThread; ++i) {
            std::function<void()> action = [&ran] { ran.fetch_add(1, std::memory_order_relaxed); };
            std::lock_guard lock(mutex);
            calls.push_back(std::move(action));
          }
        },
        [&] {
          // Takes the queue under the lock and runs it without, as the back-end does.
          {
            std::lock_guard lock(mutex);
            running.swap(calls);
          }
          while (!running.empty()) {
            auto call = std::move(running.front());
            running.pop_front();
            call();
          }
        });
  }
  state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}
BENCHMARK(BM_BareMutexDeque)->UseRealTime()->Unit(benchmark::kMillisecond);

// The handler's own queueing, without a Java object behind it.
struct Handler : PlatformAndroid::JavaProxyWithCallList {
  using JavaProxyWithCallList::JavaProxyWithCallList;
  jobject Invoke(JNIEnv*, std::string_view, jobjectArray) override { return nullptr; }
};

// The argument is the log the back-end writes to: 0 enabled with a sink that keeps nothing, 1
// enabled with no sink ever attached (past its early lines), 2 switched off.
void BM_BackEndCallList(benchmark::State& state) {
  tide::engine::Log log;
  if (state.range(0) == 0) log.AddSink(std::make_shared<KeepsNothing>());
  if (state.range(0) == 2) log.enabled(false);
  for (auto _ : state) {
    auto calls = std::make_shared<PlatformAndroid::CallList>();
    calls->log(&log);
    Handler handler(calls, "orvana.sdk.Orvana$AdCompletionCallback");
    std::atomic<int> ran{0};
    Traffic(
        ran,
        [&](int) {
          for (int i = 0; i < kPerThread; ++i)
            handler.callOnMainThread([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        },
        [&] { PlatformAndroid::RunCallList(*calls, log); });
    calls->log(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}
BENCHMARK(BM_BackEndCallList)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// Uncontended: the main thread queues 100 callbacks outside a pass, then runs the pass; against
// the same through a bare std::mutex + std::deque, timed in the same run (`ratio`). The log is
// off, so what is timed is the queueing alone.
constexpr int kBatch = 100;

struct BareQueue {
  std::mutex mutex;
  std::deque<std::function<void()>> calls, running;
  void Round(long& ran) {
    for (int i = 0; i < kBatch; ++i) {
      std::function<void()> action = [&ran] { ++ran; };
      std::lock_guard lock(mutex);
      calls.push_back(std::move(action));
    }
    {
      std::lock_guard lock(mutex);
      running.swap(calls);
    }
    while (!running.empty()) {
      auto call = std::move(running.front());
      running.pop_front();
      call();
    }
  }
};

void BM_BareMutexDequeUncontended(benchmark::State& state) {
  BareQueue bare;
  long ran = 0;
  for (auto _ : state) bare.Round(ran);
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BareMutexDequeUncontended);

void BM_BackEndCallListUncontended(benchmark::State& state) {
  tide::engine::Log log;
  log.enabled(false);
  auto calls = std::make_shared<PlatformAndroid::CallList>();
  calls->log(&log);
  long ran = 0;
  auto round = [&] {
    for (int i = 0; i < kBatch; ++i) calls->Append([&ran] { ++ran; });
    PlatformAndroid::RunCallList(*calls, log);
  };
  for (auto _ : state) round();
  BareQueue bare;
  const double ours = tide::bench::NsPerCall(round, 2000);
  const double bareNs = tide::bench::NsPerCall([&] { bare.Round(ran); }, 2000);
  state.counters["ratio"] = ours / bareNs;
  calls->log(nullptr);
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BackEndCallListUncontended);

}  // namespace
