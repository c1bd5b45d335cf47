#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "window/png_file.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace tide::window {

// Draws the engine's draw list with SDL's renderer: into a window when there is one, or onto a
// surface in memory with SDL's software renderer when there is no display at all.
class Drawer {
 public:
  Drawer() = default;
  ~Drawer();
  Drawer(const Drawer&) = delete;
  Drawer& operator=(const Drawer&) = delete;

  // Draws into `window`; `software` asks for SDL's software renderer even where a GPU is.
  bool OpenOnWindow(SDL_Window* window, bool software, std::string* error);
  // Draws onto a surface of this size in memory, with no video driver needed.
  bool OpenOffscreen(int width, int height, std::string* error);
  void Close();

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const;
  int height() const;

  // Clears to the backdrop colour and draws the items back to front.
  void Draw(const engine::DrawList& list);
  // What has been drawn since the last Draw, as RGBA.
  bool ReadPixels(Picture& picture) const;
  // Shows the frame in the window (nothing to do off screen).
  void Present();

  // Textures held for drawing, for tests: one per engine texture seen recently.
  size_t cachedTextures() const { return cache_.size(); }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::uint32_t revision = 0;
    std::uint64_t lastFrame = 0;
  };
  SDL_Texture* TextureFor(const engine::Texture* texture);
  void DropUnused();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* white_ = nullptr;  // what a texture without pixels draws as, tinted
  std::unordered_map<std::uint64_t, Cached> cache_;
  std::uint64_t frame_ = 0;
};

}  // namespace tide::window
