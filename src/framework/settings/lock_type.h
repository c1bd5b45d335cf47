#pragma once

namespace tide::framework {

// A switch that a step can turn on, turn off or leave alone. The numbers are stored with the
// game's data.
enum class LockType { Enabled = 0, Disabled = 1, NoChange = 2 };

}  // namespace tide::framework
