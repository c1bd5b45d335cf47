/*
 * Forwards the game's publisher calls to the back-end of the running platform. Bind names the
 * world; the first operation then has instance() build the holder object, the back-end, the
 * gamepad components and the default volume handler in it, and later calls reuse them through
 * static handles. A forwarding operation first tells the observer, then asks for the back-end, so
 * a call that fails for want of a world has still been observed. The text helpers at the top give
 * log lines and observer arguments their form.
 */
#include "publisher/orvana.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/input/gamepad_input_manager.h"
#include "engine/java/java_exception.h"
#include "engine/world.h"
#include "publisher/android/platform_android.h"
#include "publisher/desktop/platform_editor.h"
#include "publisher/gamepad/orv_joypad_manager.h"
#include "publisher/ios/platform_ios.h"
#include "publisher/orvana_settings.h"
#include "publisher/platform.h"

namespace tide {

engine::Handle<Platform> Orvana::_platform;
engine::Handle<engine::SceneObject> Orvana::_callbackReceiver;
engine::World* Orvana::_world = nullptr;
// Expires with the bound world. _world is a raw pointer and cannot tell by itself that its target
// is gone, so it is read through boundWorld().
engine::LifeToken::Watch Orvana::_worldAlive;
Orvana::CallObserver Orvana::_observer;

void Orvana::Bind(engine::World& world) {
  _world = &world;
  _worldAlive = world.lifeToken();
}

engine::World* Orvana::boundWorld() { return _worldAlive.expired() ? nullptr : _world; }

// The visitor has one overload per alternative of EventArgument, so a new alternative needs its
// own here. Without the bool overload, true would have to convert to a number.
std::string ArgumentText(const EventArgument& argument) {
  struct Text {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(double d) const { return fmt::format("{}", d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Text{}, argument);
}

std::string EventLogText(const std::string& tag, const std::vector<EventArgument>& args) {
  std::string line = tag + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    // The comma depends on the position alone, so an absent argument keeps its empty place: tag
    // "buy" with 1, an absent value and "a" gives "buy(1,,a)".
    if (i > 0) line += ',';
    line += ArgumentText(args[i]);
  }
  line += ')';
  return line;
}

std::string ErrorLogText(const std::string& message, const std::exception* ex) {
  if (!ex) return message;
  // A Java exception's what() leads with its class name; the line carries the message alone.
  if (auto* java = dynamic_cast<const engine::JavaException*>(ex))
    return fmt::format("{}({})", message, java->javaMessage());
  // "Save failed" with an exception saying "disk full" gives "Save failed(disk full)".
  return fmt::format("{}({})", message, ex->what());
}

std::string AdCompleteLogText(bool callbackPending) {
  return fmt::format("AdComplete received, calling callback {} and resetting!",
                     callbackPending ? "std::function<void()>" : "");
}

std::string_view IconSizeName(Orvana::IconSize size) {
  switch (size) {
    case Orvana::IconSize::Small: return "Small";
    case Orvana::IconSize::Large: return "Large";
  }
  // Reached by a number cast to IconSize that is neither 1 nor 2.
  return "";
}

namespace {

// Adds the back-end as a component of the holder, which owns it from then on. Platforms other than
// Android and iPhone share the editor back-end.
Platform& AddBackEnd(engine::SceneObject& holder, engine::RunningPlatform platform) {
  switch (platform) {
    case engine::RunningPlatform::Android: return holder.Add<PlatformAndroid>(holder.world().log());
    case engine::RunningPlatform::IPhone: return holder.Add<PlatformIOS>();
    default: return holder.Add<PlatformEditor>();
  }
}

}  // namespace

// Returns the back-end at once while both handles are live. Otherwise it builds what is missing:
// the holder too if that is gone or about to go, else only the components the holder lacks. A
// failed attempt is undone before the error goes on, so a later call can try again.
Platform& Orvana::instance() {
  if (_callbackReceiver && _platform) return *_platform;

  engine::World* world = boundWorld();
  if (!world) throw std::logic_error("Orvana was used before it was bound to an engine world (Orvana::Bind)");

  // A holder whose back-end alone has gone gets a new back-end: there is only ever one holder.
  engine::SceneObject* holder = _callbackReceiver.get();
  // A holder already marked for destruction would take a new back-end down with it, so it counts
  // as gone and a fresh one is made.
  if (holder && holder->destroyPending()) holder = nullptr;
  const bool newHolder = holder == nullptr;
  // Only the components this call adds. On failure, those that a surviving holder had before must
  // stay.
  std::vector<engine::Handle<engine::Component>> made;
  _platform.reset();
  try {
    if (newHolder) {
      holder = &world->persistentScene().CreateObject("OrvanaSDK");
      _callbackReceiver = engine::Handle<engine::SceneObject>(*holder);
    }
    world->log().Info(
        fmt::format("OrvanaSDK initializing for platform {}", engine::RunningPlatformName(world->platform())));

    Platform& platform = AddBackEnd(*holder, world->platform());
    made.emplace_back(platform);
    // Set before the components below are added, so that a facade call made meanwhile gets this
    // back-end instead of building another.
    _platform = engine::Handle<Platform>(platform);
    // A surviving holder may still have its gamepad manager and joypad manager. They are looked up
    // first, so that replacing the back-end does not double them.
    if (!holder->Find<engine::GamepadInputManager>()) made.emplace_back(holder->Add<engine::GamepadInputManager>());
    OrvJoypadManager* joypads = holder->Find<OrvJoypadManager>();
    if (!joypads) {
      joypads = &holder->Add<OrvJoypadManager>();
      made.emplace_back(*joypads);
    }
    platform.joypadManager(joypads);
    // A new back-end starts with the default handler; a callback set on an earlier one through
    // SetVolumeCallback is not carried over.
    platform.OnSetVolume(DefaultVolumeHandler(*world));
    return platform;
  } catch (...) {
    // Take away what this attempt made, so that the next call starts clean; the error is the
    // caller's.
    _platform.reset();
    if (newHolder) {
      // holder is still null here when creating the object itself threw. Otherwise destroying the
      // new holder covers the components on it, and made is not needed.
      if (holder) world->Destroy(*holder);
      _callbackReceiver.reset();
    } else {
      for (auto& component : made)
        if (component) world->Destroy(*component);
    }
    throw;
  }
}

Orvana::VolumeCallback Orvana::DefaultVolumeHandler(engine::World& world) {
  // The back-end that holds the handler lives in this world, so the world outlives it.
  return [world = &world](float v) {
    // The listener volume is set before the settings are looked up, so it takes effect even when
    // the settings or their mixer are missing.
    world->audio().listenerVolume(v);
    world->log().Info(fmt::format("Setting master volume to {}", v));

    auto settings = OrvanaSettings::Get(*world);
    if (!settings) {
      world->log().Error("No OrvanaSettings!");
      return;
    }
    if (!settings->mixer) {
      world->log().Error("No mixer specified in OrvanaSettings!");
      return;
    }
    float music = instance().GameMusicVolume();
    // Maps the volume linearly to an attenuation: 1 gives 0, 0.5 gives -40 and 0 gives -80. A
    // parameter the mixer does not have is logged, and the sound effects below still get their
    // turn.
    if (!settings->mixer->SetParameter(settings->mixerMusicAttn, (1.0f - music) * -80.0f)) {
      world->log().Error(
          fmt::format("Mixer does not expose parameter [{}] for music attenuation", settings->mixerMusicAttn));
    }
    float soundFx = instance().GameSoundFxVolume();
    if (!settings->mixer->SetParameter(settings->mixerSoundFxAttn, (1.0f - soundFx) * -80.0f)) {
      world->log().Error(
          fmt::format("Mixer does not expose parameter [{}] for sound effect attenuation", settings->mixerSoundFxAttn));
    }
  };
}

namespace {

// An argument as a call observer sees it.
std::string CallText(const std::string& text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}
std::string CallText(int32_t value) { return std::to_string(value); }
std::string CallText(float value) { return fmt::format("{}", value); }
std::string CallText(Orvana::IconSize size) { return std::string(IconSizeName(size)); }
// A missing exception gives null without quotes, which sets it apart from an exception whose text
// is "null".
std::string CallText(const std::exception* ex) { return ex ? CallText(std::string(ex->what())) : "null"; }
// Strings are quoted here, unlike in EventLogText, so that the number 1 and the text "1" stay
// distinct: [1,"1"].
std::string CallText(const std::vector<EventArgument>& args) {
  std::string out = "[";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ',';
    out +=
        std::holds_alternative<std::string>(args[i]) ? CallText(std::get<std::string>(args[i])) : ArgumentText(args[i]);
  }
  return out + "]";
}
template <class F>
std::string CallText(const std::function<F>& callback) {
  return callback ? "callback" : "null";
}

}  // namespace

// Turns each argument into text through the CallText overload for its type. The arguments come by
// reference and are only read, so the caller can still move them on afterwards.
template <class... Args>
void Orvana::Notice(std::string_view operation, const Args&... args) {
  if (!_observer) return;
  // The braces fix the order: the texts are made and stored from left to right, as the arguments
  // were passed.
  _observer(operation, std::vector<std::string>{CallText(args)...});
}

std::string Orvana::GetExperiment(const std::string& id, const std::string& control) {
  Notice("GetExperiment", id, control);
  return instance().GetExperiment(id, control);
}
void Orvana::LogInfo(const std::string& message) {
  Notice("LogInfo", message);
  instance().LogInfo(message);
}
void Orvana::LogDebug(const std::string& message) {
  Notice("LogDebug", message);
  instance().LogDebug(message);
}
void Orvana::LogError(const std::string& message, const std::exception* ex) {
  Notice("LogError", message, ex);
  instance().LogError(message, ex);
}
void Orvana::Event(const std::string& tag, const std::vector<EventArgument>& args) {
  Notice("Event", tag, args);
  instance().Event(tag, args);
}
void Orvana::LogEvent(const std::string& type, int32_t int1, int32_t int2, int32_t int3, const std::string& string1,
                      const std::string& string2, const std::string& string3) {
  Notice("LogEvent", type, int1, int2, int3, string1, string2, string3);
  instance().LogEvent(type, int1, int2, int3, string1, string2, string3);
}
void Orvana::ShowAd(const std::string& tag, Callback complete) {
  // Must come before the move below: a moved-from callback no longer shows reliably whether the
  // caller passed one.
  Notice("ShowAd", tag, complete);
  instance().ShowAd(tag, std::move(complete));
}
void Orvana::SetIconSize(IconSize size) {
  Notice("SetIconSize", size);
  instance().SetIconSize(size);
}
bool Orvana::CheatMode() {
  Notice("CheatMode");
  return instance().CheatMode();
}
bool Orvana::ScreenshotMode() {
  Notice("ScreenshotMode");
  return instance().ScreenshotMode();
}
void Orvana::RequestReview() {
  Notice("RequestReview");
  instance().RequestReview();
}
bool Orvana::RequestReviewIfRelevant() {
  Notice("RequestReviewIfRelevant");
  return instance().RequestReviewIfRelevant();
}
void Orvana::OpenMoreGames() {
  Notice("OpenMoreGames");
  instance().OpenMoreGames();
}
float Orvana::GameMusicVolume() {
  Notice("GameMusicVolume");
  return instance().GameMusicVolume();
}
// Getter and setter report the same operation name; an observer tells them apart by the setter's
// one argument.
void Orvana::GameMusicVolume(float value) {
  Notice("GameMusicVolume", value);
  instance().GameMusicVolume(value);
}
float Orvana::GameSoundFxVolume() {
  Notice("GameSoundFxVolume");
  return instance().GameSoundFxVolume();
}
void Orvana::GameSoundFxVolume(float value) {
  Notice("GameSoundFxVolume", value);
  instance().GameSoundFxVolume(value);
}
void Orvana::Share(const std::string& caption, const std::string& text, const std::string& imagePath) {
  Notice("Share", caption, text, imagePath);
  instance().Share(caption, text, imagePath);
}
void Orvana::SetVolumeCallback(VolumeCallback onSetVolume) {
  Notice("SetVolumeCallback", onSetVolume);
  // instance() installs the default handler if it has to build the back-end, and only then is the
  // given callback stored, so the default cannot overwrite it.
  instance().OnSetVolume(std::move(onSetVolume));
}

namespace {
// The joypad manager that instance() put beside the back-end. The holder owns both, so it is
// there for as long as the back-end is.
OrvJoypadManager& Joypads() {
  OrvJoypadManager* manager = Orvana::instance().joypadManager();
  // Happens when the joypad manager alone has been removed: instance() returns early while the
  // holder and back-end live, and does not add another.
  if (!manager) throw std::logic_error("The Orvana holder has lost its joypad manager");
  return *manager;
}
}  // namespace

// The two joypad readers do not call Notice, so an observer does not see them. They still build
// the holder on first use.
OrvJoypadState Orvana::joypad() { return Joypads().activeJoypad(); }
const std::vector<OrvJoypadState>& Orvana::joypads() { return Joypads().joypads(); }
void Orvana::RegisterJoypadCallback(OrvJoypadCallback callback, const std::string& name) {
  Notice("RegisterJoypadCallback", callback, name);
  Joypads().RegisterJoypadCallback(std::move(callback), name);
}
void Orvana::UnregisterJoypadCallback(const std::string& name) {
  Notice("UnregisterJoypadCallback", name);
  Joypads().UnregisterJoypadCallback(name);
}

}  // namespace tide
