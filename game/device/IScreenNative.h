#pragma once
// A backend that knows the screen: the phone's plugin, or the desktop window.

namespace Ombrix::Native {

class IScreenNative
{
public:
    virtual ~IScreenNative() = default;
    virtual int GetScreenScaleFactor() = 0;
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
};

} // namespace Ombrix::Native
