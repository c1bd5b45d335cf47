// The page's game: the play floor's session on the desktop back-end, seen through the page. The
// page draws what each frame drew (the engine's draw list and the GUI pass's buttons, panels,
// texts and pictures) and what a window shows the player over it (the hover label and cursor,
// subtitles, the inventory bar's tab, the keyboard's focus and a gamepad's cursor), plays its
// sound and hands the player's pointer, touch and keys back, as a window does; saved games live
// in the browser's storage (the page mounts it where the save system writes).
//
// The play loop is the runner's own: each frame, after it has been drawn, waits for the
// browser's next picture (the build's asynchronous calls let the loop wait without blocking
// the page), so the trace is the runner's for the same timeline.

#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/input/pointer_input.h"
#include "engine/render/draw_list.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "framework/characters/subtitles.h"
#include "framework/input/hover.h"
#include "framework/inventory/inventory_bar.h"
#include "framework/menus/pause_menu.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"
#include "page_gui.h"
#include "page_keys.h"
#include "play/play.h"
#include "play/session.h"
#include "play/speech_input.h"
#include "play/timeline.h"
#include "play/trace.h"
#include "play/view.h"
#include "publisher/orvana_settings.h"

namespace {

using tide::play::Session;
using tide::play::TimelineEvent;

// The page's side of a frame (web/page/game.js).
EM_JS(void, tw_present, (const char* frame, const float* sound, int samples), {
  Module.tidewater.present(UTF8ToString(frame), HEAPF32.subarray(sound >> 2, (sound >> 2) + samples), HEAPU8);
});
EM_JS(void, tw_finished, (int code), { Module.tidewater.finished(code); });
// What the player did since the last frame, one timeline event a line ("press 640 360"), with
// "touch 1" and "touch 0" where a touch starts and ends, and the keys as "key NAME down|up
// SHIFT ALT REPEAT" (each flag 0 or 1). The caller frees the text.
EM_JS(char*, tw_take_input, (), {
  const text = Module.tidewater.takeInput();
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// Until the browser shows the next picture.
EM_ASYNC_JS(void, tw_wait_for_picture, (), { await Module.tidewater.nextPicture(); });

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(line.find(' ', start), line.size());
    words.emplace_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// A JSON string of any text (captions may hold quotes and line breaks).
void Quoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
    } else {
      out += c;
    }
  }
  out += '"';
}

class PageView : public tide::play::View {
 public:
  // Sound goes out at this rate, one channel; the page's audio resamples it.
  static constexpr int kRate = 22050;

  PageView(tide::engine::World& world, Session& session, double step)
      : world_(world), session_(session), step_(step), keys_(world, session) {
    auto gui = std::make_unique<tide::web::PageGui>();
    gui_ = gui.get();
    world_.gui().backend(std::move(gui));
  }

  bool BeforeFrame() override {
    char* text = tw_take_input();
    std::string_view all(text);
    while (!all.empty()) {
      const size_t end = std::min(all.find('\n'), all.size());
      Take(Words(all.substr(0, end)));
      all.remove_prefix(std::min(end + 1, all.size()));
    }
    std::free(text);
    return true;
  }

  bool AfterFrame(bool) override {
    FrameDrawn();
    Mix();
    Describe(session_.frame());
    tw_present(frame_text_.c_str(), mix_.data(), static_cast<int>(mix_.size()));
    tw_wait_for_picture();
    return true;
  }

 private:
  void Take(std::vector<std::string> words) {
    if (words.empty()) return;
    // A touch's count is the pointer's own state, as a window sets it; it is not a timeline event.
    if (words[0] == "touch" && words.size() == 2) {
      world_.pointer().touchCount(words[1] == "1" ? 1 : 0);
      return;
    }
    if (words[0] == "key" && words.size() == 6) {
      keys_.Key(words[1], words[2] == "down", words[3] == "1", words[4] == "1", words[5] == "1");
      return;
    }
    if (words[0] == "press" || words[0] == "move" || words[0] == "release") {
      if (TakePointer(words)) return;
    }
    session_.Enter(TimelineEvent{session_.frame(), std::move(words)}, tide::play::InputFrom::Window);
  }

  static bool Paused(tide::engine::World& world) {
    const tide::framework::PauseMenu* menu = tide::framework::PauseMenu::Find(world);
    return menu && menu->open();
  }

  // Whether the last pass drew a button at a screen point (the last drawn is in front).
  bool OverButton(float x, float y) const {
    for (const auto& button : gui_->drawn())
      if (button.rect.Contains(x, y)) return true;
    return false;
  }

  // As a window does: a press on the scene that skips a line (play/speech_input.h) goes no
  // further, nor do its moves and its release; a press on a menu's button still reaches it.
  // True when the pointer's action is taken here.
  bool TakePointer(const std::vector<std::string>& words) {
    const bool press = words[0] == "press";
    // The right button's press ("press X Y right") is the session's: it puts back the item held.
    if (press && words.size() != 3) return false;
    if (words.size() == 3) {
      hudPointer_ = {std::strtof(words[1].c_str(), nullptr), std::strtof(words[2].c_str(), nullptr)};
      hasPointer_ = true;
    }
    // A finger lifted leaves no pointer behind to label things under.
    if (words[0] == "release" && world_.pointer().touchCount() > 0) hasPointer_ = false;
    if (skipping_) {
      if (words[0] == "release") skipping_ = false;
      return true;
    }
    if (!press || !tide::play::LineSkippable(world_)) return false;
    if (OverButton(hudPointer_.x, hudPointer_.y)) return false;
    if (!tide::play::PressSkipsLine(world_, session_.drawList(), hudPointer_)) return false;
    skipping_ = true;
    session_.Enter(TimelineEvent{session_.frame(), {"skip"}}, tide::play::InputFrom::Window);
    return true;
  }

  // After the frame: what the pointer is over in its draw list, as the window's label and
  // cursor show it.
  void FrameDrawn() {
    // The pointer as the game has it, once it has moved: the page's own, or whatever else moves
    // it through the session (a gamepad's cursor, the timeline).
    const tide::engine::Vector2 at = world_.pointer().position();
    if (at.x != gamePointer_.x || at.y != gamePointer_.y) {
      gamePointer_ = at;
      hudPointer_ = at;
      hasPointer_ = true;
    }
    overButton_ = hasPointer_ && OverButton(hudPointer_.x, hudPointer_.y);
    if (!hasPointer_ || overButton_ || Paused(world_)) {
      hover_ = tide::framework::Hover{};
    } else {
      hover_ = tide::framework::HoverAt(world_, session_.drawList(), hudPointer_);
    }
  }

  // What the frame drew, as the page reads it: the draw list's quads back to front (a texture by
  // its id and revision, its pixels' place in memory for the page to copy once), then what the
  // GUI pass drew in its order, then what the window shows over it.
  void Describe(int frame) {
    const tide::engine::DrawList& list = session_.drawList();
    std::string& out = frame_text_;
    out.clear();
    out += fmt::format(R"({{"frame":{},"width":{},"height":{},"items":[)", frame, world_.screen().width,
                       world_.screen().height);
    bool first = true;
    for (const tide::engine::DrawItem& item : list.items) {
      if (!first) out += ',';
      first = false;
      const tide::engine::Texture* texture = item.texture && item.texture->hasPixels() ? item.texture : nullptr;
      out += fmt::format(R"({{"x":{},"y":{},"w":{},"h":{},"c":[{},{},{},{}],"angle":{},"flipX":{},"flipY":{})",
                         item.rect.x, item.rect.y, item.rect.width, item.rect.height, item.colour.r, item.colour.g,
                         item.colour.b, item.colour.a, item.angle, item.flipX, item.flipY);
      if (const tide::engine::SceneObject* object = item.object.get()) {
        out += R"(,"name":)";
        Quoted(out, object->name());
      }
      if (texture)
        out += fmt::format(R"(,"texture":{},"revision":{},"tw":{},"th":{},"pixels":{})", texture->id(),
                           texture->revision(), texture->width, texture->height,
                           reinterpret_cast<std::uintptr_t>(texture->pixels.data()));
      out += '}';
    }
    out += R"(],"gui":[)";
    first = true;
    for (const tide::web::PageGui::Piece& piece : gui_->pieces()) {
      if (!first) out += ',';
      first = false;
      static constexpr const char* kKinds[] = {"button", "panel", "label", "image"};
      out += fmt::format(R"({{"kind":"{}","x":{},"y":{},"w":{},"h":{})", kKinds[static_cast<int>(piece.kind)],
                         piece.rect.x, piece.rect.y, piece.rect.width, piece.rect.height);
      if (piece.kind == tide::web::PageGui::Kind::Button || piece.kind == tide::web::PageGui::Kind::Label) {
        out += R"(,"text":)";
        Quoted(out, piece.text);
      }
      if (piece.kind == tide::web::PageGui::Kind::Label && piece.fill >= 0) out += fmt::format(R"(,"fill":{})", piece.fill);
      if (const auto* picture = piece.kind == tide::web::PageGui::Kind::Image ? gui_->FindPicture(piece.picture) : nullptr)
        out += fmt::format(R"(,"texture":"gui{}","revision":{},"tw":{},"th":{},"pixels":{})", piece.picture,
                           picture->revision, picture->width, picture->height,
                           reinterpret_cast<std::uintptr_t>(picture->pixels.data()));
      out += '}';
    }
    // The button the keyboard or a pad has picked, by its place among the pass's buttons.
    out += fmt::format(R"(],"picked":{})", gui_->focused());
    DescribeInterface(out);
    out += '}';
  }

  // What a window shows the player over the scene and its menus; nothing of it while the pause
  // menu covers the game.
  void DescribeInterface(std::string& out) {
    const bool paused = Paused(world_);
    out += fmt::format(R"(,"paused":{},"hand":{})", paused, hasPointer_ && (hover_.usable || overButton_));
    if (auto* services = tide::framework::PersistentServices::Find(world_))
      out += fmt::format(R"(,"fullscreen":{})", services->options().fullscreen);
    if (hasPointer_ && !hover_.label.empty()) {
      out += fmt::format(R"(,"pointer":[{},{}],"label":)", hudPointer_.x, hudPointer_.y);
      Quoted(out, hover_.label);
    }
    out += R"(,"subtitles":[)";
    const tide::framework::Subtitles* subtitles = paused ? nullptr : tide::framework::Subtitles::Find(world_);
    if (subtitles) {
      bool first = true;
      for (const auto& line : subtitles->lines()) {
        if (!first) out += ',';
        first = false;
        Quoted(out, line.speaker.empty() ? line.text : line.speaker + ": " + line.text);
      }
    }
    out += ']';
    // The closed inventory bar's tab says what it is.
    if (const tide::framework::InventoryBar* bar = paused ? nullptr : tide::framework::InventoryBar::Find(world_);
        bar && !bar->isOpen() && !bar->Slots().empty()) {
      const tide::engine::Rect tab = tide::framework::InventoryBar::Tab();
      out += fmt::format(R"(,"inventoryTab":[{},{},{},{}])", tab.x, tab.y, tab.width, tab.height);
    }
    // While no menu shows: the ring round what the keyboard focuses, and the gamepad's cursor.
    if (!session_.menuShows()) {
      if (auto focused = session_.focused()) {
        out += fmt::format(R"(,"focus":[{},{},{},{}],"focusLabel":)", focused->rect.x, focused->rect.y,
                           focused->rect.width, focused->rect.height);
        Quoted(out, focused->object ? tide::framework::LabelOf(*focused->object) : std::string());
      }
      if (session_.padCursor().shown())
        out += fmt::format(R"(,"padCursor":[{},{}])", session_.padCursor().position().x,
                           session_.padCursor().position().y);
    }
  }

  // The samples the audio sources played during the frame, mixed at the listener's volume times
  // a speech line's speaker's speech volume (read from the host as the line started) or, for
  // other sounds, the host's sound-effect volume as the game's mixer has it (its attenuation in
  // decibels), read without a facade call, which the trace would show.
  void Mix() {
    const auto count = static_cast<size_t>(std::max(0L, std::lround(step_ * kRate)));
    mix_.assign(count, 0.0f);
    if (count == 0) return;
    float attenuation = 0;
    if (auto settings = world_.resources().Find<tide::OrvanaSettings>("OrvanaSettings"))
      if (settings->mixer) settings->mixer->ReadParameter(settings->mixerSoundFxAttn, attenuation);
    const float gain = world_.audio().listenerVolume() * std::pow(10.0f, attenuation / 20);
    for (tide::engine::AudioSource* source : world_.FindAllComponents<tide::engine::AudioSource>()) {
      if (!source->enabled() || !source->isPlaying() || !source->clip) continue;
      const int rate = source->clip->frequency();
      const auto length = static_cast<size_t>(std::max(1L, std::lround(step_ * rate)));
      source_.assign(length, 0.0f);
      source->OutputSamples(source_.data(), static_cast<int>(length), 0);
      float g = gain;
      if (const auto* subtitles = tide::framework::Subtitles::Find(world_))
        if (const tide::framework::Character* speaker = subtitles->SpeakerPlaying(*source))
          g = world_.audio().listenerVolume() * speaker->speechVolume;
      for (size_t i = 0; i < count; ++i) mix_[i] += source_[i * length / count] * g;
    }
    for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
  }

  tide::engine::World& world_;
  Session& session_;
  double step_;
  tide::web::PageGui* gui_ = nullptr;  // owned by the world's GUI
  tide::web::PageKeys keys_;
  tide::engine::Vector2 hudPointer_{0, 0};   // the player's pointer, in screen pixels
  tide::engine::Vector2 gamePointer_{0, 0};  // the game's pointer when last seen
  bool hasPointer_ = false;                  // until the pointer moves, there is none (no label)
  bool skipping_ = false;                    // a press skipped a line: its moves and release too
  bool overButton_ = false;
  tide::framework::Hover hover_;
  std::string frame_text_;
  std::vector<float> mix_;
  std::vector<float> source_;
};

}  // namespace

// The page's address gives the run: "frames=N" ends it after N frames, as the runner's --frames
// does (by default it goes on while the page is open), and "timeline=none" leaves the player
// alone with the game (by default the slice's timeline plays beside the player, as in a window).
int main(int argc, char** argv) {
  tide::play::PlayOptions options;
  options.frames = INT_MAX;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--frames" && value == "timeline") {
      options.frames.reset();
    } else if (name == "--frames") {
      char* end = nullptr;
      const long frames = std::strtol(value.c_str(), &end, 10);
      if (!value.empty() && *end == '\0' && frames >= 0 && frames < INT_MAX) options.frames = static_cast<int>(frames);
    } else if (name == "--timeline") {
      options.timeline = value;
    }
  }
  const int code = tide::play::Play(options, [](tide::engine::World& world, const tide::engine::Types&, Session& session,
                                      tide::play::Trace&, const tide::play::PlayOptions& played, std::string&) {
    return std::unique_ptr<tide::play::View>(std::make_unique<PageView>(world, session, played.step));
  });
  std::fflush(stdout);
  tw_finished(code);
  return code;
}
