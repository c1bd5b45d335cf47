#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/gamepad_device.h"
#include "publisher/gamepad/orv_joypad_state.h"

namespace tide::play {

// The names a timeline gives gamepad buttons and axes, as the engine calls them.
std::optional<tide::engine::GamepadButton> ButtonNamed(std::string_view name);
std::optional<tide::engine::GamepadAxis> AxisNamed(std::string_view name);
std::string_view ButtonName(tide::engine::GamepadButton button);
std::string_view AxisName(tide::engine::GamepadAxis axis);
std::string ButtonNames();
std::string AxisNames();

// What the joypad manager reports, by the name of its source ("ButtonADown").
std::string_view JoypadSourceName(tide::OrvJoypadEventSource source);

}  // namespace tide::play
