#pragma once

namespace tide::engine {
class Camera;
class Scene;
class World;
}  // namespace tide::engine

namespace tide::framework {

// The engine camera the player sees through: the one the active scene's main camera follows
// (its active game camera's, else its own), then the same in any open scene, else the one on
// the object labelled as the main camera, else the first camera of the open scenes.
// nullptr when there is no camera at all.
engine::Camera* ViewCamera(engine::World& world);

// The camera a scene open beside the active one is seen through: the one its own main camera
// would show were the scene the main one (its active game camera's, else its own), though its
// sub-scene record keeps that main camera switched off. nullptr when the scene has no main
// camera, or one with no camera to show: the scene is then seen through the active one's view.
// A draw list builder's camera of a scene.
const engine::Camera* OwnViewCamera(const engine::Scene& scene);

}  // namespace tide::framework
