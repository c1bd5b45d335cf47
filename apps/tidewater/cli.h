#pragma once

namespace tidewater {

// Parses the command line and runs the command; returns the exit code (2: a wrong command line).
int RunCommandLine(int argc, char** argv);

}  // namespace tidewater
