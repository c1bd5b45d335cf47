#include "play/host_driver.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/world.h"
#include "play/android_host.h"
#include "publisher/desktop/platform_editor.h"
#include "publisher/ios/ios_host.h"
#include "publisher/orvana.h"
#include "publisher/platform.h"

namespace tide::play {

namespace {

using tide::Orvana;
using tide::engine::World;

// The desktop back-end is its own host: the ad is a full-screen button of the GUI pass, and
// the editor's volume is what its volume callback is handed.
class DesktopHost : public HostDriver {
 public:
  DesktopHost(World& world, Trace& trace) : world_(world), trace_(trace) {}
  void AdComplete() override {
    // The ad's button by its caption: a menu's buttons may be on screen beside it.
    auto* gui = world_.gui().headless();
    const tide::engine::HeadlessGui::Drawn* ad = nullptr;
    if (gui)
      for (const auto& drawn : gui->drawn())
        if (drawn.caption.starts_with(tide::PlatformEditor::kAdCaptionStart)) ad = &drawn;
    if (!ad) {
      trace_.Add(Source::Host, "ad-complete: no ad button is on screen; nothing to click");
      return;
    }
    const std::string caption = ad->caption;
    std::string shown = caption;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    trace_.Add(Source::Host, fmt::format("ad-complete: clicking the ad button [{}]", shown));
    gui->Click(caption);
  }
  void Volume(float music, float) override {
    trace_.Add(Source::Host, fmt::format("volume: the editor's volume becomes {}", music));
    if (auto callback = Orvana::instance().OnSetVolume()) callback(music);
  }
  void Review(bool relevant) override {
    trace_.Add(Source::Host, fmt::format("review {}: the desktop back-end always answers that a review is relevant",
                                         relevant ? "yes" : "no"));
  }
  void Experiment(const std::string& id, const std::string& variant) override {
    trace_.Add(
        Source::Host,
        fmt::format("experiment {} {}: the desktop back-end answers every experiment with its control", id, variant));
  }

 private:
  World& world_;
  Trace& trace_;
};

// The iOS app stand-in: it "shows" the interstitial it is asked for, and sends its answers as
// messages to "OrvanaSDK", delivered on the next frame.
class IOSHost : public HostDriver {
 public:
  explicit IOSHost(Trace& trace) : trace_(trace) {}
  void Start() override {
    const TideIOSHost app{this, [](void* context, const char* tag) {
                            auto* host = static_cast<IOSHost*>(context);
                            host->trace_.Add(Source::Host,
                                             fmt::format("the iOS app shows the interstitial {}", tag));
                            host->adShowing_ = true;
                          }};
    TideIOSSetHost(&app);
  }
  ~IOSHost() override { TideIOSSetHost(nullptr); }
  void AdComplete() override {
    trace_.Add(Source::Host, "ad-complete: the iOS app sends AdComplete to OrvanaSDK");
    adShowing_ = false;
    TideIOSSendMessage("OrvanaSDK", "AdComplete", nullptr);
  }
  bool AdShowing() override { return adShowing_; }
  void Volume(float music, float) override {
    const std::string text = fmt::format("{}", music);
    trace_.Add(Source::Host, fmt::format("volume: the iOS app sends SetVolume {} to OrvanaSDK", text));
    TideIOSSendMessage("OrvanaSDK", "SetVolume", text.c_str());
  }
  void Review(bool relevant) override {
    trace_.Add(Source::Host, fmt::format("review {}: the iOS back-end always answers that a review is relevant",
                                         relevant ? "yes" : "no"));
  }
  void Experiment(const std::string& id, const std::string& variant) override {
    trace_.Add(Source::Host, fmt::format("experiment {} {}: the iOS back-end answers every experiment with its control",
                                         id, variant));
  }

 private:
  Trace& trace_;
  bool adShowing_ = false;
};

// The Java host stand-in (orvana.sdk.OrvanaHost). Its callbacks run on its own threads; after
// each one the runner waits until the host is idle, so the callback has joined the back-end's
// call list before the next frame and the trace is the same on every run.
class AndroidHost : public HostDriver {
 public:
  static constexpr int64_t kWaitMillis = 5000;

  explicit AndroidHost(Trace& trace) : trace_(trace) {}
  void Start() override { host_.setAdDelayMillis(-1); }  // ads end when the timeline says, not on a clock
  void AdComplete() override {
    // The line goes first: the host thread logs as soon as it is told.
    if (host_.pendingAds() == 0) {
      trace_.Add(Source::Host, "ad-complete: the Android host has no ad pending");
      return;
    }
    trace_.Add(Source::Host, "ad-complete: the Android host ends its ad on a host thread");
    host_.completeAd(1);
    Wait("ad-complete");
  }
  void Volume(float music, float soundFx) override {
    trace_.Add(Source::Host,
               fmt::format("volume: the Android host sets music {} and sound effects {}", music, soundFx));
    host_.changeVolumes(music, soundFx);
    Wait("volume");
  }
  void Review(bool relevant) override {
    trace_.Add(Source::Host, fmt::format("review: the Android host will answer {}", relevant ? "yes" : "no"));
    host_.setReviewRelevant(relevant);
  }
  void Experiment(const std::string& id, const std::string& variant) override {
    trace_.Add(Source::Host, fmt::format("experiment: the Android host puts {} in variant {}", id, variant));
    host_.setExperiment(id, variant);
  }
  bool AdShowing() override { return host_.pendingAds() > 0; }

 private:
  void Wait(std::string_view what) {
    if (!host_.awaitIdle(kWaitMillis))
      throw HostFailure(
          fmt::format("the Android host did not call back within {} ms after 'host {}'", kWaitMillis, what));
  }

  Trace& trace_;
  AndroidHostControls host_;
};

}  // namespace

std::unique_ptr<HostDriver> MakeHostDriver(World& world, Trace& trace) {
  switch (world.platform()) {
    case tide::engine::RunningPlatform::Android: return std::make_unique<AndroidHost>(trace);
    case tide::engine::RunningPlatform::IPhone: return std::make_unique<IOSHost>(trace);
    default: return std::make_unique<DesktopHost>(world, trace);
  }
}

}  // namespace tide::play
