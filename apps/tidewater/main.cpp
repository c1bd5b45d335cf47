// The Tidewater runner: plays a game's content frame by frame from a timeline and prints the
// trace of what happened; checks and exports content; shows and checks saved games.

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli.h"

int main(int argc, char** argv) {
  const int code = tidewater::RunCommandLine(argc, argv);
  // What a command that worked printed must have reached standard output (a full disk,
  // /dev/full): else it did not work. A failed command has said why already.
  if (code == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
    fmt::print(stderr, "tidewater: cannot write the standard output: {}\n", std::strerror(errno ? errno : EIO));
    return 1;
  }
  return code;
}
