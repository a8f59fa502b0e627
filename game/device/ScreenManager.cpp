/*
 * Creates the phone backend that the inline getters forward to.
 */
#include "game/device/ScreenManager.h"

#include "game/device/ScreenAndroid.h"

namespace Ombrix::Native {

ScreenManager::ScreenManager() : _screenNative(std::make_unique<ScreenAndroid>()) {}

} // namespace Ombrix::Native
