/*
 * Fills a type registry with the engine's component types and its asset types. Nothing is kept
 * here; the caller's registry holds the result, and the field reader and writer look types up in
 * it. Reading an item whose type is missing from it gives an "unknown type" fault, and writing
 * such an item leaves it out, so a new type needs a call here.
 */
#include "engine/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/types.h"
#include "engine/interface/interface_text.h"
#include "engine/interface/rich_text_label.h"
#include "engine/interface/text_mesh.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/template.h"

namespace tide::engine {

void RegisterEngineTypes(Types& types) {
  types.AddComponentType<Camera>();
  types.AddComponentType<Renderer>();
  types.AddComponentType<SpriteRenderer>();
  types.AddComponentType<AudioSource>();
  types.AddComponentType<PolygonCollider2D>();
  types.AddComponentType<RigidBody>();
  types.AddComponentType<InterfaceText>();
  types.AddComponentType<RichTextLabel>();
  types.AddComponentType<TextMesh>();
  types.AddComponentType<DestructionTimer>();

  // Assets, which the game file's asset index lists by name.
  types.AddItemFamily<Asset>("asset");
  types.AddItemType<Asset, Texture2D>();
  types.AddItemType<Asset, AudioClip>();
  types.AddItemType<Asset, AudioMixer>();
  types.AddItemType<Asset, Template>();
}

}  // namespace tide::engine
