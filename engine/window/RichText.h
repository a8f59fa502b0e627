#pragma once
// The colour tags of interface texts: "<color=#FF0030>Sold</color>" and the like.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text in one colour.
struct TextRun
{
    std::string text;
    Color color;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits `text` into runs. `<color=VALUE>` starts a colour and `</color>` ends the innermost
// one; tags nest. VALUE is #RGB, #RRGGBB or #RRGGBBAA (hex digits of either case), or one of
// the names black, blue, cyan, green, grey, magenta, orange, red, white, yellow, optionally in
// quotes. A tagged colour replaces the base colour's red, green and blue; the alphas multiply.
// Anything that is not such a tag (other tags, a stray "<", a close without an open) stays in
// the text as written. Adjacent runs of one colour are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);

} // namespace engine
