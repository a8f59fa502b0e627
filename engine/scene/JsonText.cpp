#include "engine/scene/JsonText.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/CheckedNumbers.h"

namespace engine {

namespace {

// Thrown by the depth check to stop the reader at the first level too deep.
struct TooDeep
{
};

// Design note: the depth is checked by the reader's callback rather than by a first pass over
// the text. The reader itself walks without recursing, and the callback stops it at the first
// container too deep, before anything inside it is built; a separate pass would read every
// document twice.
template <class Document>
bool ParseLimited(std::string_view text, Document& document, std::string& error)
{
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, Document&) {
        bool opens = event == nlohmann::json::parse_event_t::object_start ||
                     event == nlohmann::json::parse_event_t::array_start;
        // `depth` counts the containers around this one.
        if (opens && depth >= MaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    try
    {
        document = Document::parse(text.begin(), text.end(), limitDepth);
        return true;
    }
    catch (const TooDeep&)
    {
        error = "arrays and objects nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
    }
    catch (const nlohmann::json::exception& failure)
    {
        // Numbers beyond the double range come as out_of_range, not as a parse error.
        error = ClipForLog(failure.what());
    }
    document = Document();
    return false;
}

} // namespace

bool ParseJson(std::string_view text, Json& document, std::string& error)
{
    return ParseLimited(text, document, error);
}

bool ParseJson(std::string_view text, OrderedJson& document, std::string& error)
{
    return ParseLimited(text, document, error);
}

bool ParseJsonFile(const std::filesystem::path& file, Json& document, std::string& error)
{
    std::error_code code;
    std::filesystem::file_status status = std::filesystem::status(file, code);
    if (std::filesystem::is_directory(status))
    {
        error = "it is a folder, not a file";
        return false;
    }
    std::string text;
    try
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
        {
            error = "cannot open the file";
            return false;
        }
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad())
        {
            error = "cannot read the file";
            return false;
        }
    }
    catch (const std::exception& failure)
    {
        // The stream buffer throws on a read error of the system (a special file, a failing disk).
        error = std::string("cannot read the file: ") + failure.what();
        return false;
    }
    std::string parseError;
    if (!ParseJson(text, document, parseError))
    {
        error = "not valid JSON: " + parseError;
        return false;
    }
    return true;
}

std::string ClipForLog(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return std::string(text);
    size_t end = limit;
    // Back off the continuation bytes (10xxxxxx) of a character cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes in all)";
}

std::optional<int> WholeIntOf(const Json& value)
{
    if (value.is_number_unsigned())
        return NarrowToInt(value.get<uint64_t>());
    if (value.is_number_integer())
        return NarrowToInt(value.get<int64_t>());
    if (value.is_number_float())
        return ToWholeInt(value.get<double>());
    return std::nullopt;
}

} // namespace engine
