#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/java/java_class.h"
#include "engine/java/java_proxy.h"
#include "engine/log.h"
#include "publisher/platform.h"

namespace tide {

// The back-end on the Android player. Every request is a synchronous static call of the host
// SDK's Java class "orvana.sdk.Orvana" on the caller's thread. The host answers through two
// Java-interface proxies, possibly on its own threads; they only queue a callback, and the
// back-end runs the queue on the main thread once per frame.
class PlatformAndroid : public Platform {
 public:
  // Callbacks waiting for the main thread, first in first out. Shared with the proxies, which
  // the host may keep after the back-end is gone. Host threads do not share one lock: each
  // appends to a queue of a few threads' own, numbering what it queues from one counter, and a
  // pass takes everything numbered before it began, in number order. A lock is only ever held
  // for a moment (a line and an append, or a pass taking a queue), never while a callback runs:
  // so a host thread never waits for a pass, neither to log nor to append.
  class CallList {
   public:
    // From any thread: writes `line` to the back-end's log (when there is one and the line is
    // not empty), then queues `action` (if any). From the main thread during a pass, the
    // action runs in that pass; from anywhere else, at the next one. An append that ends
    // before another begins runs before it.
    void Append(Orvana::Callback action, engine::LogLevel level = engine::LogLevel::Info, std::string_view line = {});
    // From the main thread: runs what was queued before the pass began, and what the pass
    // itself queues, in order. `call(action)` runs one and deals with what it throws.
    template <class Call>
    void RunPass(Call&& call);
    // Callbacks queued and not yet taken by a pass.
    size_t size() const;

    // The back-end's log, for lines from host threads; cleared when the back-end goes, and
    // once this returns no thread is still writing to the old one.
    void log(engine::Log* log);
    void write(engine::LogLevel level, std::string_view message) { Append(nullptr, level, message); }

   private:
    struct Queued {
      std::uint64_t number;
      Orvana::Callback action;
    };
    // The queue of the threads that share it, on lines of its own. Its lock also covers the
    // log's use from those threads.
    struct alignas(64) Shard {
      mutable std::mutex mutex;
      std::vector<Queued> calls;  // in number order
      engine::Log* log = nullptr;
      // Set under the lock before a call is numbered, cleared by the pass that empties the
      // queue: a pass passes by a queue without it, and without taking its lock.
      std::atomic<bool> pending{false};
    };
    static constexpr size_t kShards = 16;
    Shard& ShardOfThisThread();

    std::array<Shard, kShards> shards_;
    alignas(64) std::atomic<std::uint64_t> nextNumber_{0};
    // The thread running a pass. Only that thread stores its own id here, so a stale read on
    // another thread can never match its own id.
    std::atomic<std::thread::id> passThread_{};
    // Main thread only: numbers below this have been taken by a pass; the calls taken, and
    // the pass under way.
    alignas(64) std::uint64_t takenBelow_ = 0;
    std::vector<Queued> taken_;
    std::deque<Orvana::Callback> running_;
  };

  // A Java-interface proxy whose calls end up on the back-end's call list.
  class JavaProxyWithCallList : public engine::JavaProxy {
   public:
    JavaProxyWithCallList(std::shared_ptr<CallList> callList, std::string interfaceName)
        : JavaProxy(std::move(interfaceName)), _callList(std::move(callList)) {}

    // From any thread: logs that the handler was called, then queues `action` (if any).
    void callOnMainThread(Orvana::Callback action);

   protected:
    std::shared_ptr<CallList> _callList;
  };

  // Implements "orvana.sdk.Orvana$AdCompletionCallback" for one ad request.
  class AdCompletionHandler : public JavaProxyWithCallList {
   public:
    AdCompletionHandler(std::shared_ptr<CallList> callList, Orvana::Callback adCallback);

    // Queues the ad's callback once; later calls queue nothing.
    void onCompleted();
    jobject Invoke(JNIEnv* env, std::string_view method, jobjectArray args) override;

   private:
    std::mutex mutex_;  // host threads may race each other here
    Orvana::Callback _adCallback;
  };

  // Implements "orvana.sdk.Orvana$VolumeCallback" for the back-end.
  class SetVolumeCallback : public JavaProxyWithCallList {
   public:
    SetVolumeCallback(std::shared_ptr<CallList> callList, engine::Handle<Platform> target);

    // Queues a call of the target's volume callback with the host's music volume.
    void onVolumeChanged();
    jobject Invoke(JNIEnv* env, std::string_view method, jobjectArray args) override;

   private:
    engine::Handle<Platform> _target;  // read on the main thread only
  };

  // Opens the host class and hands the host our volume proxy. Needs the process's Java VM;
  // the bridge's errors (no VM, no class, no "setVolumeCallback") reach the caller. A host
  // without one of the other methods fails only the operation that calls it, at its call.
  // Logs to `log`, the engine log of the world the back-end is made in; `sdkClass` may name
  // another host class of the same shape (an older or a trimmed SDK).
  explicit PlatformAndroid(engine::Log& log, std::string_view sdkClass = kSdkClass);
  ~PlatformAndroid() override;

  void LogEvent(const std::string& type, int32_t int1, int32_t int2, int32_t int3, const std::string& string1,
                const std::string& string2, const std::string& string3) override;
  void LogDebug(const std::string& message) override;
  void LogInfo(const std::string& message) override;
  void LogError(const std::string& message, const std::exception* ex) override;
  void Event(const std::string& tag, const std::vector<EventArgument>& args) override;
  void ShowAd(const std::string& tag, Orvana::Callback callback) override;
  void SetIconSize(Orvana::IconSize size) override;
  bool CheatMode() override;
  bool ScreenshotMode() override;
  float GameMusicVolume() override;
  void GameMusicVolume(float value) override;
  float GameSoundFxVolume() override;
  void GameSoundFxVolume(float value) override;
  void RequestReview() override;
  bool RequestReviewIfRelevant() override;
  void OpenMoreGames() override;
  void Share(const std::string& caption, const std::string& text, const std::string& imagePath) override;
  std::string GetExperiment(const std::string& id, const std::string& control) override;

  const std::shared_ptr<CallList>& callList() const { return _callList; }
  // One pass over a call list as the back-end's frame runs it: a callback that throws is
  // logged to `log` and the pass goes on.
  static void RunCallList(CallList& calls, engine::Log& log);

  static constexpr const char* kSdkClass = "orvana.sdk.Orvana";
  static constexpr const char* kAdCompletionInterface = "orvana.sdk.Orvana$AdCompletionCallback";
  static constexpr const char* kVolumeInterface = "orvana.sdk.Orvana$VolumeCallback";

 protected:
  // Runs the callbacks queued since the last frame.
  void OnFrame() override;

 private:
  engine::Log& log() const;

  // A host method looked up once. One the host lacks keeps the bridge's error and raises it
  // at each call, so that the other operations still work.
  template <class Sig>
  class Method {
   public:
    Method() = default;
    Method(const engine::JavaClass& c, std::string_view name, std::initializer_list<std::string_view> classes = {}) {
      try {
        method_ = c.GetStaticMethod<Sig>(name, classes);
      } catch (const engine::JavaException& e) {
        missing_ = std::make_shared<const engine::JavaException>(e);
      }
    }
    template <class... A>
    decltype(auto) operator()(const A&... args) const {
      if (!method_) throw *missing_;
      return method_(args...);
    }

   private:
    engine::StaticMethod<Sig> method_;
    std::shared_ptr<const engine::JavaException> missing_;
  };

  engine::JavaClass _orvanaSDKClass;
  std::shared_ptr<CallList> _callList = std::make_shared<CallList>();
  engine::Log* log_;

  // The host's methods, looked up once.
  Method<void(std::string, int32_t, int32_t, int32_t, std::string, std::string, std::string)> logEvent_;
  Method<void(std::string)> logDebug_;
  Method<void(std::string)> logInfo_;
  Method<void(std::string, std::string)> logError_;
  Method<void(std::string, jobject)> showAd_;
  Method<void(int32_t)> setIconSize_;
  Method<bool()> isCheatMode_;
  Method<bool()> isScreenshotMode_;
  Method<float()> getMusicVolume_;
  Method<void(float)> setMusicVolume_;
  Method<float()> getSoundFxVolume_;
  Method<void(float)> setSoundFxVolume_;
  Method<void()> requestReview_;
  Method<bool()> requestReviewIfRelevant_;
  Method<void()> openMoreGames_;
  Method<void(std::string, std::string, std::string)> share_;
  Method<std::string(std::string, std::string)> getExperiment_;
};

}  // namespace tide
