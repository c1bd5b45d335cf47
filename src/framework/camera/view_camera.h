#pragma once

namespace tide::engine {
class Camera;
class World;
}  // namespace tide::engine

namespace tide::framework {

// The engine camera the player sees through: the one the active scene's main camera follows
// (its active game camera's, else its own), then the same in any open scene, else the one on
// the object labelled as the main camera, else the first camera of the open scenes.
// nullptr when there is no camera at all.
engine::Camera* ViewCamera(engine::World& world);

}  // namespace tide::framework
