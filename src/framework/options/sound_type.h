#pragma once

namespace tide::framework {

// What a sound is, for the volume that it follows.
enum class SoundType { SFX, Music, Other, Speech };

}  // namespace tide::framework
