#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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
  // Callbacks waiting for the main thread, first in first out. The list is its own lock, and
  // the lock is re-entrant: a callback that queues another from the main thread has it run in
  // the same pass. Shared with the proxies, which the host may keep after the back-end is gone.
  class CallList {
   public:
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }

    // The rest, with the list locked.
    void push_back(Orvana::Callback action) { calls_.push_back(std::move(action)); }
    bool empty() const { return calls_.empty(); }
    size_t size() const { return calls_.size(); }
    Orvana::Callback pop_front() {
      Orvana::Callback first = std::move(calls_.front());
      calls_.pop_front();
      return first;
    }
    // The back-end's log, for lines from host threads; cleared when the back-end goes. It has
    // a lock of its own, so that a host thread logs at once instead of waiting for a pass.
    void log(engine::Log* log) {
      std::lock_guard lock(logMutex_);
      log_ = log;
    }
    void write(engine::LogLevel level, std::string_view message) {
      std::lock_guard lock(logMutex_);
      if (log_) log_->Write(level, message);
    }

   private:
    std::recursive_mutex mutex_;
    std::deque<Orvana::Callback> calls_;
    std::mutex logMutex_;
    engine::Log* log_ = nullptr;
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
