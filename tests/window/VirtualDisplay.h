#pragma once
// A virtual X display (Xvfb) for the tests of this program, started on first use and ended when
// the program ends. The machine needs no display of its own.

#include <string>

namespace window_tests {

// Starts Xvfb once (a screen large enough for a 1080x1920 window) and points DISPLAY at it for
// this process and the players it starts. False, with `error`, when it can't be started.
bool EnsureVirtualDisplay(std::string& error);

} // namespace window_tests
