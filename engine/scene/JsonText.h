#pragma once
// JSON that comes from outside the program: designer files, the save files, store rows.
//
// Parsing never throws and never keeps a document nested deeper than MaxJsonDepth, so every
// walk over a parsed document that recurses (copies, comparisons, writing it out, our own
// checks) stays far from the end of the stack. Messages about such data are cut to a length a
// log line can carry: the reader's own messages quote the text they stopped at.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;   // keeps an object's members in file order

// Arrays and objects inside each other, the outermost counting as level 1. Our own files nest
// fewer than twenty levels.
inline constexpr int MaxJsonDepth = 256;

// The most bytes of outside text a message quotes.
inline constexpr size_t MaxQuotedLength = 300;

// Parses `text`. False, with `error` set to a message of bounded length, when the text is not
// JSON, nests deeper than MaxJsonDepth or holds a number beyond the double range (1e400).
bool ParseJson(std::string_view text, Json& document, std::string& error);
bool ParseJson(std::string_view text, OrderedJson& document, std::string& error);

// Reads and parses a whole file. False, with `error` set, when it is missing, is a folder,
// can't be read or does not parse.
bool ParseJsonFile(const std::filesystem::path& file, Json& document, std::string& error);

// Outside text cut for a message: at most `limit` bytes, ending on a whole UTF-8 character,
// followed by "..." and the whole length when anything was cut.
std::string ClipForLog(std::string_view text, size_t limit = MaxQuotedLength);

// `value` as an int when it is a number with a whole value inside the int range, however it
// is spelled (5, 5.0, 5e0). Empty for anything else: a fraction, 1e30, a text, null.
std::optional<int> WholeIntOf(const Json& value);

} // namespace engine
