/*
 * Hands out the version text that the build bakes in as a preprocessor macro.
 */
#include "engine/device/AppVersion.h"

#ifndef SKARROW_APP_VERSION
#error "SKARROW_APP_VERSION is set by engine/device/CMakeLists.txt from the project version"
#endif

namespace engine {

std::string_view AppVersionText()
{
    return SKARROW_APP_VERSION;
}

} // namespace engine
