#include "game/tools/LogMan.h"

#include "engine/core/Log.h"

namespace Qelvo {

namespace {

void AppendHexChannel(std::string& out, float channel)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    // Not a number counts as 0, as the engine's other fraction clamps have it; a plain clamp
    // lets it through and the digit lookup reads out of range.
    int value = engine::Scalar::RoundToWhole(engine::Scalar::ClampFraction(channel) * 255.0f);
    out.push_back(Digits[value / 16]);
    out.push_back(Digits[value % 16]);
}

} // namespace

void LogMan::Log(std::string_view message)
{
    engine::Log::Info(message);
}

void LogMan::Log(std::string_view message, engine::Color color)
{
    engine::Log::Info(ColorTagged(message, color));
}

std::string LogMan::ColorTagged(std::string_view message, engine::Color color)
{
    std::string text = "<color=#";
    AppendHexChannel(text, color.r);
    AppendHexChannel(text, color.g);
    AppendHexChannel(text, color.b);
    text += ">";
    text += message;
    text += "</color>";
    return text;
}

} // namespace Qelvo
