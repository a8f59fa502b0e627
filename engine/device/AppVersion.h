#pragma once
// The application's version text, as the build set it: the project version in CMake.

#include <string_view>

namespace engine {

std::string_view AppVersionText();

} // namespace engine
