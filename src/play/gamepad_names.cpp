/*
 * Translates between gamepad enum values and their names by position in fixed tables: a name's
 * index is the enum's number. Lookups by name scan a table and give nullopt when nothing matches,
 * while lookups by value index it and give a placeholder when out of range. The tables are
 * constant, so calls share no changing state and need no order.
 */
#include "play/gamepad_names.h"

#include <array>
#include <iterator>

namespace tide::play {

namespace {

using tide::engine::GamepadAxis;
using tide::engine::GamepadButton;

// The order must follow GamepadButton's values: moving an entry changes both directions of the
// lookup. "X" is at index 2, so it stands for the button with value 2.
constexpr std::array<std::string_view, tide::engine::kGamepadButtonCount> kButtons = {
    "A",           "B",        "X",        "Y",         "LeftTrigger", "RightTrigger", "LeftBumper",
    "RightBumper", "DpadWest", "DpadEast", "DpadNorth", "DpadSouth",   "Command"};
constexpr std::array<std::string_view, tide::engine::kGamepadAxisCount> kAxes = {
    "LeftStickX", "LeftStickY", "RightStickX", "RightStickY", "DpadX", "DpadY"};

template <size_t N>
std::string Joined(const std::array<std::string_view, N>& names) {
  std::string out;
  for (auto name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out;
}

}  // namespace

// The match is exact, case included: "a" finds nothing, "A" gives value 0.
std::optional<GamepadButton> ButtonNamed(std::string_view name) {
  for (size_t i = 0; i < kButtons.size(); ++i)
    if (kButtons[i] == name) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

std::optional<GamepadAxis> AxisNamed(std::string_view name) {
  for (size_t i = 0; i < kAxes.size(); ++i)
    if (kAxes[i] == name) return static_cast<GamepadAxis>(i);
  return std::nullopt;
}

std::string_view ButtonName(GamepadButton button) {
  // A negative value turns into a huge index, so the one upper-bound test catches it too.
  auto i = static_cast<size_t>(button);
  return i < kButtons.size() ? kButtons[i] : "?";
}

std::string_view AxisName(GamepadAxis axis) {
  auto i = static_cast<size_t>(axis);
  return i < kAxes.size() ? kAxes[i] : "?";
}

std::string ButtonNames() { return Joined(kButtons); }
std::string AxisNames() { return Joined(kAxes); }

std::string_view JoypadSourceName(tide::OrvJoypadEventSource source) {
  // Indexed by the source's value, so value 3 gives "ButtonADown"; the order is irregular (Y
  // before B, Dpad up before down) and must not be tidied.
  static constexpr std::string_view kNames[] = {
      "Analogue",         "Connected",       "Disconnected",      "ButtonADown",      "ButtonAUp",
      "ButtonXDown",      "ButtonXUp",       "ButtonYDown",       "ButtonYUp",        "ButtonBDown",
      "ButtonBUp",        "LeftThumbstick",  "RightThumbstick",   "DpadNorthUp",      "DpadNorthDown",
      "DpadSouthUp",      "DpadSouthDown",   "DpadWestUp",        "DpadWestDown",     "DpadEastUp",
      "DpadEastDown",     "LeftTriggerDown", "LeftTriggerUp",     "RightTriggerDown", "RightTriggerUp",
      "LeftShoulderDown", "LeftShoulderUp",  "RightShoulderDown", "RightShoulderUp"};
  auto index = static_cast<size_t>(source);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

}  // namespace tide::play
