/*
 * Checks the helpers that make raw bytes printable, parse JSON with a depth limit and read numbers
 * only within a range. Most checks are tables of input and expected output. Error messages are
 * compared whole, including the part worded by the nlohmann JSON library, so a change of wording
 * there fails the test as well.
 */
#include "engine/platform/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace rl {
namespace {

TEST(PrintableText, KeepsUtf8AndWritesEveryOtherByteAsHex) {
    // The second row holds valid sequences of two, three and four bytes. The literal with \xff is
    // split because a hex escape takes in every hex digit after it, and b is one. Line feed and
    // 0x7f are valid UTF-8 but are written as hex too.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"Schnee\xc3\xa4 \xe6\x97\xa5 \xf0\x9f\xa6\x8c",
         "Schnee\xc3\xa4 \xe6\x97\xa5 \xf0\x9f\xa6\x8c"},
        {"a\xff"
         "b",
         "a\\xFFb"},
        {"\xc0\xaf", "\\xC0\\xAF"},          // an overlong slash
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"}, // a surrogate half
        {"\xe6\x97", "\\xE6\\x97"},          // cut short
        {"line\nbreak\x7f", "line\\x0Abreak\\x7F"},
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(printableText(raw), shown);
    // The limit counts the kept text alone; the dots come on top, so the result is 13 long.
    EXPECT_EQ(printableText(std::string(50, 'x'), 10), std::string(10, 'x') + "...");
}

TEST(ParseJsonText, ReadsDocumentsUpToTheDepthLimitAndNamesWhereOthersGoWrong) {
    std::string error;
    // Builds empty lists inside each other: a depth of 2 gives [[]].
    const auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') +
               std::string(static_cast<size_t>(depth), ']');
    };
    EXPECT_TRUE(parseJsonText<nlohmann::json>(nested(JsonMaxDepth), "f", error)) << error;
    // The plain json type would sort the keys and put a first.
    const auto ordered = parseJsonText<nlohmann::ordered_json>(
        R"({"b": [1, {"x": null}], "a": "\u00e4"})", "f", error);
    ASSERT_TRUE(ordered) << error;
    EXPECT_EQ(ordered->dump(), "{\"b\":[1,{\"x\":null}],\"a\":\"\xc3\xa4\"}") << "keeps the order";

    // The limit is 64, so the first row fails at its 65th bracket. In the second row the brackets
    // stand inside a string and do not count as nesting; the error is at column 7, where the
    // number too large for a double begins.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {nested(JsonMaxDepth + 1),
         "f\\xFF.json: parse error at line 1, column 65: expected lists and objects nested at "
         "most 64 deep"},
        {"{\"a\": \"[[[\",\n \"b\": -1e999}",
         "f\\xFF.json: parse error at line 2, column 7: number overflow parsing '-1e999'"},
        {"[1, 2", "f\\xFF.json: parse error at line 1, column 6: syntax error while parsing array "
                  "- unexpected end of input; expected ']'"},
        {"[1] x", "f\\xFF.json: parse error at line 1, column 5: syntax error while parsing value "
                  "- invalid literal; last read: '1] x'; expected end of input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // Cleared so that a message from an earlier row cannot pass for this one.
        error.clear();
        // The invalid byte in the name must come out as \xFF in the message.
        EXPECT_FALSE(parseJsonText<nlohmann::json>(c.text, "f\xff.json", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(JsonNumbers, WholeNumbersAndNumbersMustLieInTheirRange) {
    using J = nlohmann::json;
    EXPECT_EQ(wholeNumberIn(J(7), 0, 10), 7);
    // A floating value counts as whole when it has no fraction; 2.7 is refused, not rounded.
    EXPECT_EQ(wholeNumberIn(J(3.0), 0, 10), 3);
    EXPECT_EQ(wholeNumberIn(J(2.7), 0, 10), std::nullopt);
    EXPECT_EQ(wholeNumberIn(J(-1), 0, 10), std::nullopt);
    // The largest unsigned 64-bit value would turn into -1 if it were cast to a signed type.
    EXPECT_EQ(wholeNumberIn(J(18446744073709551615ull), 0, 10), std::nullopt);
    // Converting a double this large to an integer is undefined in C++, so the range has to be
    // checked first.
    EXPECT_EQ(wholeNumberIn(J(1e300), 0, 10), std::nullopt);
    EXPECT_EQ(wholeNumberIn(J("7"), 0, 10), std::nullopt);
    EXPECT_EQ(numberIn(J(0.5), 0.0, 1.0), 0.5);
    EXPECT_EQ(numberIn(J(1.5), 0.0, 1.0), std::nullopt);
    EXPECT_EQ(numberIn(J(true), 0.0, 1.0), std::nullopt);
    EXPECT_EQ(describeRange(0.1, 50.0), "from 0.1 to 50");
    EXPECT_EQ(describeRange(-1e6, 1e6), "from -1000000 to 1000000");
}

} // namespace
} // namespace rl
