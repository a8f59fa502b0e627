#pragma once
// Screen metrics for the game: scale factor, width and height, each asked of the backend
// anew. Offered for use; nothing in the game calls it yet.

#include <memory>

#include "game/device/IScreenNative.h"

namespace Ombrix::Native {

class ScreenManager
{
public:
    // Always the phone backend (which falls back to the desktop answers without the plugin).
    ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    int GetScreenScaleFactor() { return _screenNative->GetScreenScaleFactor(); }
    int GetScreenWidth() { return _screenNative->GetScreenWidth(); }
    int GetScreenHeight() { return _screenNative->GetScreenHeight(); }

private:
    std::unique_ptr<IScreenNative> _screenNative;
};

} // namespace Ombrix::Native
