#pragma once
// Log lines, optionally wrapped in a rich-text colour tag.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Qelvo {

// A component class only so designers can find it beside the other tools; it holds no state.
class LogMan final : public engine::Component
{
public:
    // Logs the text at info level.
    static void Log(std::string_view message);
    // Logs "<color=#RRGGBB>" + message + "</color>" at info level; channels are clamped into
    // 0..1 (not a number counts as 0) and scaled to 00..FF, alpha is ignored.
    static void Log(std::string_view message, engine::Color color);

    // "<color=#RRGGBB>message</color>", the text Log(message, color) writes.
    static std::string ColorTagged(std::string_view message, engine::Color color);
};

} // namespace Qelvo
