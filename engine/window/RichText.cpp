/*
 * Scans the text once for "<", keeping a stack of colours whose top is the colour in force. When a
 * colour tag opens or closes, the text since the previous tag is appended as a run in the old
 * colour and then the stack changes; the rest is flushed after the loop. A tag whose value gives
 * no colour is left as ordinary text.
 */
#include "engine/window/RichText.h"

#include <optional>

namespace engine {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Color> HexColor(std::string_view digits)
{
    const size_t n = digits.size();
    if (n != 3 && n != 6 && n != 8)
        return std::nullopt;
    int values[8] = {};
    for (size_t i = 0; i < n; ++i)
        if ((values[i] = HexDigit(digits[i])) < 0)
            return std::nullopt;
    // One digit over 15 equals the doubled pair over 255: 8 gives 8/15, the same as 136/255.
    if (n == 3)
        return Color(values[0] / 15.0f, values[1] / 15.0f, values[2] / 15.0f);
    auto byte = [&](int i) { return static_cast<float>(values[i * 2] * 16 + values[i * 2 + 1]) / 255.0f; };
    return Color(byte(0), byte(1), byte(2), n == 8 ? byte(3) : 1.0f);
}

std::optional<Color> NamedColor(std::string_view name)
{
    struct Named
    {
        std::string_view name;
        Color color;
    };
    static const Named names[] = {
        {"black", {0, 0, 0}},        {"blue", {0, 0, 1}},        {"cyan", {0, 1, 1}},
        {"green", {0, 0.5f, 0}},     {"grey", {0.5f, 0.5f, 0.5f}}, {"magenta", {1, 0, 1}},
        {"orange", {1, 0.647f, 0}},  {"red", {1, 0, 0}},         {"white", {1, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f}},
    };
    for (const Named& entry : names)
        if (entry.name == name)
            return entry.color;
    return std::nullopt;
}

std::optional<Color> TagColor(std::string_view value)
{
    // The length check keeps a lone quote from counting as both the opening and the closing mark.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#')
        return HexColor(value.substr(1));
    return NamedColor(value);
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color)
{
    if (text.empty())
        return;
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color});
}

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base)
{
    constexpr std::string_view open = "<color=";
    constexpr std::string_view close = "</color>";
    std::vector<TextRun> runs;
    // The base colour stays at the bottom: a close needs more than one entry, so back() is valid
    // throughout.
    std::vector<Color> stack{base};
    size_t plainStart = 0;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos)
    {
        std::string_view rest = text.substr(at);
        std::optional<Color> opened;
        size_t tagLength = 0;
        if (rest.substr(0, open.size()) == open)
        {
            size_t end = rest.find('>');
            if (end != std::string_view::npos)
            {
                opened = TagColor(rest.substr(open.size(), end - open.size()));
                tagLength = end + 1;
            }
        }
        bool closes = !opened && stack.size() > 1 && rest.substr(0, close.size()) == close;
        if (!opened && !closes)
        {
            // plainStart stays put, so this "<" goes out with the next flush. Moving on by one
            // character still finds a tag that starts right after it, as in "<<color=red>".
            ++at;   // not a tag of ours: stays in the text
            continue;
        }
        Append(runs, text.substr(plainStart, at - plainStart), stack.back());
        // Alpha multiplies the base's, not the enclosing tag's, so nesting does not compound it:
        // with base alpha 0.5, #FF000080 gives 128/255 * 0.5, about 0.25, at any depth.
        if (opened)
            stack.push_back(Color(opened->r, opened->g, opened->b, opened->a * base.a));
        else
        {
            stack.pop_back();
            tagLength = close.size();
        }
        at += tagLength;
        plainStart = at;
    }
    Append(runs, text.substr(plainStart), stack.back());
    return runs;
}

} // namespace engine
