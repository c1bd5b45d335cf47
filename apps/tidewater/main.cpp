// The Tidewater runner: plays a game's content frame by frame from a timeline and prints the
// trace of what happened; checks and exports content; shows and checks saved games.

#include "cli.h"

int main(int argc, char** argv) { return tidewater::RunCommandLine(argc, argv); }
