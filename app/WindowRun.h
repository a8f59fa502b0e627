#pragma once
// The windowed player loop: build scene 0, then frames drawn in a window until it is closed,
// the run has done what it was asked, the game quits, or a scene fails to load.

#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessRun.h"
#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/window/Window.h"

namespace skarrow {

struct WindowRunOptions
{
    int width = engine::Window::DefaultWidth;    // screen points
    int height = engine::Window::DefaultHeight;
    // Written with the last frame drawn when the run ends by its limits or the game's quitting;
    // empty for none.
    std::filesystem::path screenshot;
    // Frames of the simulated clock's length instead of the real time they took, so a scripted
    // run repeats exactly and ends as the same run headless does.
    bool simulatedClock = false;
    // Keeps to the game's frame rate (vsync where there is one, sleeping otherwise); off for a
    // capture nobody watches.
    bool paced = true;
    // Posted to the window as its mouse and keyboard, each event before the first frame whose
    // time has reached it.
    WindowScript input;
};

// Opens the window (null, with `error`, when there is no display or no OpenGL 3.3).
std::unique_ptr<engine::Window> OpenGameWindow(const WindowRunOptions& options, std::string& error);

// Runs the game in `window` (see the top of this file); then raises the quit hooks and logs the
// summary line, as the headless loop does. Sound plays through the sound device when there is
// one (else it is only recorded, as headless). Returns the exit status: 0; 1 when a scene could
// not be loaded, an error escaped a frame, the drawing could not start or the screenshot could
// not be written (each logged).
int RunWindowed(engine::Engine& runtime, std::unique_ptr<engine::Window> window, const RunLimits& limits,
                WindowRunOptions options);

} // namespace skarrow
