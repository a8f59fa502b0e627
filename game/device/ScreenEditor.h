#pragma once
// The screen backend away from the phone: scale factor 1 and the engine's screen size.

#include "game/device/IScreenNative.h"

namespace Ombrix::Native {

class ScreenEditor final : public IScreenNative
{
public:
    int GetScreenScaleFactor() override { return 1; }
    int GetScreenWidth() override;
    int GetScreenHeight() override;
};

} // namespace Ombrix::Native
