/*
 * Checks the JSON reading helpers at their limits: nesting depth, malformed text, long log
 * messages and numbers that must fit an int. The parser reports failure by returning false and
 * filling an error string, so the tests look at both and expect no exception. Inputs sit on either
 * side of each limit, to catch a bound that is off by one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/JsonText.h"

using engine::ClipForLog;
using engine::Json;
using engine::MaxJsonDepth;
using engine::OrderedJson;
using engine::ParseJson;
using engine::WholeIntOf;

namespace {

// Alternates arrays and objects, so the depth limit is tested on both: Nested(3) gives
// [{\"k\":[0]}]. The closing loop runs backwards, so each bracket matches its opener.
std::string Nested(int levels, const std::string& inside = "")
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += i % 2 == 0 ? "[" : "{\"k\":";
    text += inside.empty() ? "0" : inside;
    for (int i = levels - 1; i >= 0; --i)
        text += i % 2 == 0 ? "]" : "}";
    return text;
}

} // namespace

TEST(JsonText, NestingIsLimitedAtMaxJsonDepthWhateverTheContainers)
{
    Json document;
    std::string error;
    EXPECT_TRUE(ParseJson(Nested(MaxJsonDepth), document, error)) << error;
    EXPECT_FALSE(ParseJson(Nested(MaxJsonDepth + 1), document, error));
    EXPECT_EQ(error, "arrays and objects nested deeper than 256 levels");
    // The first call filled this document, so a refused parse must leave it null and not with the
    // older content.
    EXPECT_TRUE(document.is_null());

    // A hundred thousand levels cost neither the stack nor much time, in both document kinds.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(ParseJson(deep, document, error));
    OrderedJson ordered;
    EXPECT_FALSE(ParseJson("{\"hash\":" + deep + "}", ordered, error));
    EXPECT_EQ(error, "arrays and objects nested deeper than 256 levels");
}

TEST(JsonText, EveryRefusalOfTheReaderIsAnErrorNotAnException)
{
    // Covers numbers too large for a double, text that ends early, an unknown word, a surplus
    // brace, half a surrogate pair and a trailing comma.
    const char* texts[] = {"1e400", "[-1e400]", "{\"a\":", "", "nul", "{\"a\":1}}", "\"\\ud800\"", "[1,]"};
    for (const char* text : texts)
    {
        Json document;
        std::string error;
        EXPECT_FALSE(ParseJson(text, document, error)) << text;
        // A result of 0 means the message starts with this prefix, so the refusal carries the
        // parser's own wording.
        EXPECT_EQ(error.rfind("[json.exception.", 0), 0u) << text << ": " << error;
    }
    OrderedJson ordered;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"b":1,"a":2})", ordered, error));
    EXPECT_EQ(ordered.begin().key(), "b");   // file order kept
}

TEST(JsonText, TheReadersMessageIsCutWhenItQuotesAHugeToken)
{
    Json document;
    std::string error;
    // The string is never closed, so the parser's message would quote all five million characters.
    // The bound leaves room for the clipped text and its length note.
    EXPECT_FALSE(ParseJson("[\"" + std::string(5'000'000, 'x'), document, error));
    EXPECT_LT(error.size(), 400u);
    EXPECT_NE(error.find("bytes in all)"), std::string::npos) << error;
}

TEST(JsonText, ClippingEndsOnAWholeCharacterAndSaysHowLongTheTextWas)
{
    EXPECT_EQ(ClipForLog("short"), "short");
    // Exactly 300 bytes, the default limit, stay untouched; one more is cut and gets the note.
    EXPECT_EQ(ClipForLog(std::string(300, 'a')), std::string(300, 'a'));
    EXPECT_EQ(ClipForLog(std::string(301, 'a')), std::string(300, 'a') + "... (301 bytes in all)");
    // "é" is two bytes; a cut between them backs off to before the character.
    EXPECT_EQ(ClipForLog("abc\xc3\xa9z", 4), "abc... (6 bytes in all)");
    // Here the limit falls right after the character's second byte, so it is kept whole and only z
    // is dropped.
    EXPECT_EQ(ClipForLog("abc\xc3\xa9z", 5), "abc\xc3\xa9... (6 bytes in all)");
}

TEST(JsonText, WholeIntsAreReadWhateverTheSpellingAndOnlyWhenTheyFit)
{
    struct Case
    {
        const char* text;
        std::optional<int> expected;
    };
    // Whole values count even when written as 5.0 or 5e0. The 64-bit extremes are here because
    // plain narrowing to int would turn them into -1 and 0, which look like valid results. The
    // smallest int is written as a subtraction, since 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"5", 5},
        {"-5", -5},
        {"5.0", 5},
        {"5e0", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"-9223372036854775808", std::nullopt},
        {"1e30", std::nullopt},
        {"1e10", std::nullopt},
        {"2.5", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[5]", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WholeIntOf(Json::parse(c.text)), c.expected) << c.text;
}
