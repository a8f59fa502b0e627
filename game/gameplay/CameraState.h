#pragma once

// The camera set-ups of the game; each value names the camera animator's state of the same name.
enum class CameraState { Museum = 0, DigSite = 1, Peek = 2 };
