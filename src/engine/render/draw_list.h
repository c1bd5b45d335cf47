#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/object_pool.h"
#include "engine/rect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace tide::engine {

class Camera;
class Scene;
class SceneObject;
class World;

// One textured quad to draw, in screen pixels from the top-left corner: plain data that a
// drawer reads after the frame, and that tests read without any drawer at all.
struct DrawItem {
  // nullptr, or a texture without pixels: a rectangle of the colour alone. Valid until the
  // next frame runs; whatever showed it holds it until then.
  const Texture* texture = nullptr;
  Rect rect;
  Colour colour;
  // Degrees, clockwise on screen, about the rectangle's centre.
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
  // Back to front: by sorting layer, then sorting order, then the farther first.
  int layer = 0;
  int order = 0;
  float depth = 0;
  // Nothing to draw: only where the pointer can be over its object (a region of its own).
  bool regionOnly = false;
  // The scene object drawn; empty for what fills the screen. The pointer can be over it where
  // it shows when it takes the pointer's events (it has a pointer receiver, such as a hotspot).
  Handle<SceneObject> object;
};

// What the camera shows, for whoever adds to the draw list.
struct DrawView {
  float screenWidth = 0;
  float screenHeight = 0;
  // World to clip space.
  Matrix4 viewProjection{1};
  // How far, in pixels, an off-centre projection moves everything on screen whatever its
  // depth (a 2D view panned by its projection rather than by moving the camera).
  Vector2 projectionShift{0, 0};
};

// The frame's quads, back to front.
struct DrawList {
  std::vector<DrawItem> items;
  DrawView view;

  // The object that takes the pointer drawn in front at a screen point, or nullptr. An item's
  // rectangle is turned with it, so a turned sprite is hit where it shows.
  // `takes`, when given, says instead which objects take the pointer.
  using TakesPointer = std::function<bool(const SceneObject&)>;
  SceneObject* ObjectAt(const Vector2& screenPoint, const TakesPointer& takes = {}) const;
  // The items that drew `object`, for tests and the inspector.
  const DrawItem* Find(const SceneObject& object) const;
};

// A component that adds quads of its own, such as an image that fills the screen behind the
// scene. The draw list asks every live one of the open scenes and the kept-across-loads one.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void AddDrawItems(const DrawView& view, std::vector<DrawItem>& items) const = 0;
};

// A component that gives its object a box of its own that the pointer can be over, in the
// object's space, whether or not anything of the object is drawn there (a hotspot's region).
// The draw list carries it as an item with nothing to draw.
class PointerRegion {
 public:
  virtual ~PointerRegion() = default;
  // False when it has none now.
  virtual bool Region(Vector2& centre, Vector2& size) const = 0;
};

// Builds the draw list after a frame. It keeps its scratch lists between builds, so a frame's
// build allocates nothing once the scene has been seen.
class DrawListBuilder {
 public:
  // The camera a scene open beside the active one is seen through, or nullptr when it has none
  // of its own and is seen through the main one.
  using CameraOfScene = const Camera* (*)(const Scene& scene);

  // Every switched-on sprite of a switched-on object in the open scenes and the kept-across-loads
  // scene, seen through `camera` (with none, only what the draw sources add), and what the
  // draw sources add. A scene open beside the active one for which `cameraOf` gives a camera is
  // seen through that one instead, its draw sources told its view. Objects and components whose
  // destruction is pending are left out. The list's view is `camera`'s.
  void Build(World& world, const Camera* camera, DrawList& out, CameraOfScene cameraOf = nullptr);

 private:
  // What the camera sees from where: how a box in an object's space lands on the screen.
  struct Eye {
    Matrix4 viewProjection{1};
    Vector3 at{0, 0, 0}, forward{0, 0, 1};
    float width = 0, height = 0;
  };
  // A box in an object's space on the screen: false when behind the camera or off screen.
  static bool Place(const Eye& eye, const SceneObject& object, Vector2 offset, Vector2 size, DrawItem& item,
                    bool& mirrored);
  // A run of scenes walked one after another seen through one camera, and where its sources and
  // regions end in the lists collected.
  struct Seen {
    const Camera* camera;
    DrawView view;
    Eye eye;
    size_t sourcesEnd, regionsEnd;
  };
  // The scenes walked from here on are seen through `camera`.
  void BeginScene(const Camera* camera, float width, float height);
  void EndScene();
  // Walks an object and what is below it; a sprite is placed as it is met, while its object is
  // at hand.
  void Collect(const SceneObject& object);
  void CollectRoots(const std::vector<Pooled<SceneObject>>& roots);
  void AddSprite(const SpriteRenderer& sprite, const SceneObject& object);
  // Puts the sprites placed so far where they were added, and the build in the plain way.
  void StopPredicting();

  // An item's place in the list, each part an unsigned number that orders as it should.
  struct Key {
    std::uint32_t layer, order, depth;
    std::uint32_t index;
    bool SamePlace(const Key& other) const {
      return layer == other.layer && order == other.order && depth == other.depth;
    }
  };
  static Key KeyOf(const DrawItem& item, std::uint32_t index);
  // Puts the keys back to front.
  void SortKeys();

  // During a build.
  const Eye* eye_ = nullptr;  // with a camera
  std::vector<DrawItem>* out_ = nullptr;
  bool predicting_ = false;
  size_t placed_ = 0;  // sprites placed so far

  std::vector<DrawSource*> sources_;
  std::vector<const Component*> regions_;
  std::vector<Seen> seen_;
  std::vector<Key> keys_, spareKeys_;
  // The sources' and the regions' items, which are added before the sprites'; and the sprites'
  // in the order added, in a plain build.
  std::vector<DrawItem> front_, sprites_;
  // The last build's keys in the order added, and where each item went: while a build meets the
  // same keys in the same order, each item goes straight to its place, with no sort.
  std::vector<Key> lastKeys_;
  std::vector<std::uint32_t> lastPlace_;
  size_t lastFront_ = 0;
  bool predictable_ = false;
};

// The world-to-clip matrix of a camera: its projection after its object's inverse placement,
// with the engine's forward (+Z) turned to the projection's (-Z).
Matrix4 ViewProjectionOf(const Camera& camera);
// What `camera` shows on a screen of this size (with none, the screen alone).
DrawView ViewThrough(const Camera* camera, float screenWidth, float screenHeight);

}  // namespace tide::engine
