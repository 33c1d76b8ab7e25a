#pragma once

namespace brimhold {

// The game program: reads the command line, checks what it can before connecting, plays
// and says why when it cannot. Exit codes: 0 played, 1 could not play, 2 bad command line.
int GameMain(int argc, const char* const* argv);

}  // namespace brimhold
