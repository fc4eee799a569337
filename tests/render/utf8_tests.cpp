/*
 * Runs a table of byte strings through decodeUtf8 and compares the whole list of code points, so
 * one replacement too many or too few also fails.
 */
#include <gtest/gtest.h>

#include "engine/render/Utf8.h"

namespace rl {
namespace {

TEST(Utf8, DecodesAndReplacesWhatIsMalformed) {
    // Each byte of a malformed sequence counts by itself: the three surrogate bytes give three
    // 0xFFFD, not one.
    const struct {
        std::string text;
        std::vector<uint32_t> want;
    } cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                           // é
        {"\xE7\x8C\x8E\xE4\xBA\xBA", {0x730E, 0x4EBA}}, // 猎人
        {"\xF0\x9F\x8E\xAF", {0x1F3AF}},                // four bytes
        {"\xC3", {0xFFFD}},                             // cut short
        {"\x80x", {0xFFFD, 'x'}},                       // stray continuation
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},                 // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},     // a surrogate
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeUtf8(c.text), c.want) << c.text;
}

} // namespace
} // namespace rl
