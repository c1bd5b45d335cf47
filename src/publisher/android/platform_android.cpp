#include "publisher/android/platform_android.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "engine/java/java_exception.h"
#include "engine/world.h"

namespace tide {

namespace {

[[noreturn]] void NoSuchMethod(const engine::JavaProxy& proxy, std::string_view method) {
  throw std::logic_error(fmt::format("{} has no method {}", proxy.interfaceName(), method));
}

}  // namespace

// --- the proxies ---

PlatformAndroid::CallList::Shard& PlatformAndroid::CallList::ShardOfThisThread() {
  static std::atomic<size_t> next{0};
  thread_local const size_t shard = next.fetch_add(1, std::memory_order_relaxed) % kShards;
  return shards_[shard];
}

void PlatformAndroid::CallList::Append(Orvana::Callback action, engine::LogLevel level, std::string_view line) {
  Shard& shard = ShardOfThisThread();
  if (passThread_.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
    // A callback of the pass under way queues another: it joins this pass.
    if (!line.empty()) {
      std::lock_guard lock(shard.mutex);
      if (shard.log) shard.log->Write(level, line);
    }
    if (action) running_.push_back(std::move(action));
    return;
  }
  std::lock_guard lock(shard.mutex);
  if (shard.log && !line.empty()) shard.log->Write(level, line);
  // Numbered inside the lock: a pass that has read the counter finds, in every queue, each
  // call numbered below what it read. The queue is marked before the numbering, so that a pass
  // that reads the number also sees the mark.
  if (action) {
    shard.pending.store(true, std::memory_order_relaxed);
    shard.calls.push_back(Queued{nextNumber_.fetch_add(1, std::memory_order_acq_rel), std::move(action)});
  }
}

size_t PlatformAndroid::CallList::size() const {
  size_t queued = 0;
  for (const Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    queued += shard.calls.size();
  }
  return queued;
}

void PlatformAndroid::CallList::log(engine::Log* log) {
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    shard.log = log;
  }
}

template <class Call>
void PlatformAndroid::CallList::RunPass(Call&& call) {
  passThread_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  struct EndPass {
    std::atomic<std::thread::id>& thread;
    ~EndPass() { thread.store(std::thread::id(), std::memory_order_relaxed); }
  } endPass{passThread_};
  // Everything numbered below `below` is in its queue by the time that queue is locked (it was
  // numbered and queued in one hold of that lock, before this read); later numbers wait for
  // the next pass. A frame with nothing new costs this one read.
  const std::uint64_t below = nextNumber_.load(std::memory_order_acquire);
  if (below != takenBelow_) {
    // Each queue is in number order already: calls from one queue alone need no sorting.
    int queuesTaken = 0;
    for (Shard& shard : shards_) {
      if (!shard.pending.load(std::memory_order_relaxed)) continue;
      std::lock_guard lock(shard.mutex);
      auto& calls = shard.calls;
      auto end = calls.begin();
      while (end != calls.end() && end->number < below) ++end;
      if (end == calls.begin()) continue;
      ++queuesTaken;
      std::move(calls.begin(), end, std::back_inserter(taken_));
      calls.erase(calls.begin(), end);
      shard.pending.store(!calls.empty(), std::memory_order_relaxed);
    }
    takenBelow_ = below;
    if (queuesTaken > 1)
      std::sort(taken_.begin(), taken_.end(), [](const Queued& a, const Queued& b) { return a.number < b.number; });
    for (Queued& queued : taken_) running_.push_back(std::move(queued.action));
    taken_.clear();
  }
  while (!running_.empty()) {
    Orvana::Callback action = std::move(running_.front());
    running_.pop_front();
    call(action);
  }
}

void PlatformAndroid::JavaProxyWithCallList::callOnMainThread(Orvana::Callback action) {
  _callList->Append(std::move(action), engine::LogLevel::Info,
                    "Android completion handler called; its action will run on the main thread");
}

PlatformAndroid::AdCompletionHandler::AdCompletionHandler(std::shared_ptr<CallList> callList,
                                                          Orvana::Callback adCallback)
    : JavaProxyWithCallList(std::move(callList), kAdCompletionInterface), _adCallback(std::move(adCallback)) {}

void PlatformAndroid::AdCompletionHandler::onCompleted() {
  Orvana::Callback action;
  {
    // Taken out in one step, so that two host threads completing the same ad queue it once.
    std::lock_guard lock(mutex_);
    action = std::move(_adCallback);
    _adCallback = nullptr;
  }
  callOnMainThread(std::move(action));
}

jobject PlatformAndroid::AdCompletionHandler::Invoke(JNIEnv*, std::string_view method, jobjectArray) {
  if (method != "onCompleted") NoSuchMethod(*this, method);
  onCompleted();
  return nullptr;
}

PlatformAndroid::SetVolumeCallback::SetVolumeCallback(std::shared_ptr<CallList> callList,
                                                      engine::Handle<Platform> target)
    : JavaProxyWithCallList(std::move(callList), kVolumeInterface), _target(std::move(target)) {}

void PlatformAndroid::SetVolumeCallback::onVolumeChanged() {
  // The action sits in that list, so it holds it weakly; a strong share would keep a list no
  // one runs (a back-end that is gone) alive for ever, with everything queued in it.
  callOnMainThread([target = _target, list = std::weak_ptr<CallList>(_callList)] {
    if (Platform* platform = target.get(); platform && platform->OnSetVolume()) {
      platform->OnSetVolume()(platform->GameMusicVolume());
      return;
    }
    std::string name = "null";
    if (Platform* platform = target.get())
      name = fmt::format("{} ({})", platform->sceneObject().name(), platform->TypeName());
    if (auto callList = list.lock())
      callList->write(engine::LogLevel::Warning,
                      fmt::format("No volume listener (_target={}, OnSetVolume is null)", name));
  });
}

jobject PlatformAndroid::SetVolumeCallback::Invoke(JNIEnv*, std::string_view method, jobjectArray) {
  if (method != "onVolumeChanged") NoSuchMethod(*this, method);
  onVolumeChanged();
  return nullptr;
}

// --- the back-end ---

PlatformAndroid::PlatformAndroid(engine::Log& log, std::string_view sdkClass) : _orvanaSDKClass(sdkClass), log_(&log) {
  const auto& c = _orvanaSDKClass;
  // Without this one the host could never tell us of a volume change: creation fails.
  auto setVolumeCallback = c.GetStaticMethod<void(jobject)>("setVolumeCallback", {kVolumeInterface});
  logEvent_ = {c, "logEvent"};
  logDebug_ = {c, "logDebug"};
  logInfo_ = {c, "logInfo"};
  logError_ = {c, "logError"};
  showAd_ = {c, "showAd", {kAdCompletionInterface}};
  setIconSize_ = {c, "setIconSize"};
  isCheatMode_ = {c, "isCheatMode"};
  isScreenshotMode_ = {c, "isScreenshotMode"};
  getMusicVolume_ = {c, "getMusicVolume"};
  setMusicVolume_ = {c, "setMusicVolume"};
  getSoundFxVolume_ = {c, "getSoundFxVolume"};
  setSoundFxVolume_ = {c, "setSoundFxVolume"};
  requestReview_ = {c, "requestReview"};
  requestReviewIfRelevant_ = {c, "requestReviewIfRelevant"};
  openMoreGames_ = {c, "openMoreGames"};
  share_ = {c, "share"};
  getExperiment_ = {c, "getExperiment"};

  _callList->log(log_);
  auto volumeProxy = std::make_shared<SetVolumeCallback>(_callList, engine::Handle<Platform>(this));
  auto javaObject = volumeProxy->NewJavaObject();
  setVolumeCallback(javaObject.get());
}

PlatformAndroid::~PlatformAndroid() {
  // The host may keep calling our proxies; from now on they only queue into a list no one runs.
  _callList->log(nullptr);
}

engine::Log& PlatformAndroid::log() const { return *log_; }

void PlatformAndroid::OnFrame() { RunCallList(*_callList, log()); }

void PlatformAndroid::RunCallList(CallList& calls, engine::Log& log) {
  calls.RunPass([&](Orvana::Callback& call) {
    try {
      call();
    } catch (const std::exception& e) {
      log.Error("Scheduled call failed: " + engine::ErrorText(e));
    } catch (...) {
      log.Error("Scheduled call failed: unknown error");
    }
  });
}

void PlatformAndroid::LogEvent(const std::string& type, int32_t int1, int32_t int2, int32_t int3,
                               const std::string& string1, const std::string& string2, const std::string& string3) {
  logEvent_(type, int1, int2, int3, string1, string2, string3);
}

void PlatformAndroid::LogDebug(const std::string& message) {
  log().Info(message);
  logDebug_(message);
}

void PlatformAndroid::LogInfo(const std::string& message) {
  log().Info(message);
  logInfo_(message);
}

void PlatformAndroid::LogError(const std::string& message, const std::exception* ex) {
  log().Error(ErrorLogText(message, ex));
  logError_(message, ex ? engine::ErrorStackTrace(*ex) : std::string());
}

void PlatformAndroid::Event(const std::string&, const std::vector<EventArgument>&) {}

void PlatformAndroid::ShowAd(const std::string& tag, Orvana::Callback callback) {
  auto handler = std::make_shared<AdCompletionHandler>(_callList, std::move(callback));
  auto javaObject = handler->NewJavaObject();
  showAd_(tag, javaObject.get());
}

void PlatformAndroid::SetIconSize(Orvana::IconSize size) { setIconSize_(static_cast<int32_t>(size)); }
bool PlatformAndroid::CheatMode() { return isCheatMode_(); }
bool PlatformAndroid::ScreenshotMode() { return isScreenshotMode_(); }
float PlatformAndroid::GameMusicVolume() { return getMusicVolume_(); }
void PlatformAndroid::GameMusicVolume(float value) { setMusicVolume_(value); }
float PlatformAndroid::GameSoundFxVolume() { return getSoundFxVolume_(); }
void PlatformAndroid::GameSoundFxVolume(float value) { setSoundFxVolume_(value); }
void PlatformAndroid::RequestReview() { requestReview_(); }
bool PlatformAndroid::RequestReviewIfRelevant() { return requestReviewIfRelevant_(); }
void PlatformAndroid::OpenMoreGames() { openMoreGames_(); }

void PlatformAndroid::Share(const std::string& caption, const std::string& text, const std::string& imagePath) {
  share_(caption, text, imagePath);
}

std::string PlatformAndroid::GetExperiment(const std::string& id, const std::string& control) {
  log().Info(fmt::format("Calling Android SDK to get experiment with id {} control is {}", id, control));
  std::string variant = getExperiment_(id, control);
  log().Info(
      fmt::format("Android SDK returned value={} for experiment with id {} control is {}", variant, id, control));
  return variant;
}

}  // namespace tide
