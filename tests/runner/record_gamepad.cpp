// Plays the built-in slice with a gamepad that is no part of the timeline: an SDL virtual game
// controller, which the engine's gamepad manager sees as a real device, plugged in and used
// frame by frame as a person would. The session is recorded (--record) and traced; the script
// beside this then replays the recording and compares the traces.
//
//   record_gamepad TIMELINE RECORDING TRACE SAVES

#include <fmt/format.h>

#include <memory>

#include "engine/input/gamepad_device.h"
#include "engine/input/virtual_gamepad.h"
#include "play/play.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    fmt::print(stderr, "usage: record_gamepad TIMELINE RECORDING TRACE SAVES\n");
    return 2;
  }
  using tide::engine::GamepadAxis;
  using tide::engine::GamepadButton;
  std::unique_ptr<tide::engine::VirtualGamepad> pad;
  bool failed = false;

  tide::play::PlayOptions options;
  options.timeline = argv[1];
  options.record = argv[2];
  options.traceFile = argv[3];
  options.saveDir = argv[4];
  options.beforeFrame = [&](int frame) {
    switch (frame) {
      case 3:
        pad = std::make_unique<tide::engine::VirtualGamepad>("Player's Gamepad");
        if (!pad->attached()) {
          fmt::print(stderr, "record_gamepad: SDL made no virtual gamepad: {}\n", pad->error());
          failed = true;
        }
        break;
      case 5: pad->Press(GamepadButton::A); break;
      case 6: pad->SetAxis(GamepadAxis::LeftStickX, 0.5f); break;
      case 8: pad->Release(GamepadButton::A); break;
      case 9:
        pad->Press(GamepadButton::RightBumper);
        pad->SetAxis(GamepadAxis::LeftStickY, -1.0f);
        break;
      case 11: pad->Neutral(); break;
      case 12: pad->SetAxis(GamepadAxis::DpadX, 1.0f); break;  // the d-pad's east button
      case 13: pad->SetAxis(GamepadAxis::DpadX, 0.0f); break;
      case 15: pad->Detach(); break;
      default: break;
    }
  };
  const int rc = tide::play::Play(options);
  return failed ? 1 : rc;
}
