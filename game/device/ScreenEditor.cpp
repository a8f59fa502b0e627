/*
 * Reads width and height from the engine's screen anew at every call.
 */
#include "game/device/ScreenEditor.h"

#include "engine/input/PointerInput.h"

namespace Ombrix::Native {

int ScreenEditor::GetScreenWidth()
{
    return engine::Screen::Width();
}

int ScreenEditor::GetScreenHeight()
{
    return engine::Screen::Height();
}

} // namespace Ombrix::Native
