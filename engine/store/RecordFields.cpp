/*
 * Checks stored JSON one step at a time and throws std::invalid_argument at the first step that
 * fails, so a caller gets a checked value or none. ReadWholeField chains the field lookup to the
 * number check, while ReadIdKey does the same job for ids spelled as object keys.
 */
#include "engine/store/RecordFields.h"

#include <charconv>
#include <optional>
#include <stdexcept>

namespace engine {

void RequireObject(const Json& json, std::string_view what)
{
    if (!json.is_object())
        throw std::invalid_argument(std::string(what) + " is not a JSON object");
}

const Json& RequireField(const Json& record, const char* name)
{
    // On a value that is not an object, find answers end(), so that case is reported as a missing
    // field too.
    auto found = record.find(name);
    if (found == record.end())
        throw std::invalid_argument(std::string("\"") + name + "\" is missing");
    return *found;
}

int ReadWholeNumber(const Json& value, std::string_view what, int low, int high)
{
    if (!value.is_number())
        throw std::invalid_argument(std::string(what) + " is not a number");
    std::optional<int> number = WholeIntOf(value);
    if (!number)
        throw std::invalid_argument(std::string(what) + " is not a whole number in the int range");
    // Both bounds are allowed values: with low 0, 0 passes and -1 throws.
    if (*number < low || *number > high)
        throw std::invalid_argument(std::string(what) + " is out of range (" + std::to_string(*number) + ")");
    return *number;
}

int ReadWholeField(const Json& record, const char* name, int low, int high)
{
    return ReadWholeNumber(RequireField(record, name), std::string("\"") + name + "\"", low, high);
}

int ReadIdKey(const std::string& key)
{
    int id = 0;
    const char* end = key.data() + key.size();
    auto [stop, error] = std::from_chars(key.data(), end, id);
    // "12x" stops before the end; "-0" parses to 0 but is written back as "0", so it is refused
    // too.
    if (error != std::errc() || stop != end || std::to_string(id) != key)
        throw std::invalid_argument("id '" + ClipForLog(key) + "' is not the decimal text of a whole number");
    return id;
}

} // namespace engine
