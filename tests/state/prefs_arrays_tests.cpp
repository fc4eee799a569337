/*
 * Pins down the text form in which integer arrays are saved, and what reading gives when the text
 * is missing or damaged. Each test goes through PrefsArrays and, where the exact text matters,
 * looks at the same key in the settings store.
 */
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "engine/core/Log.h"
#include "state/PrefsArrays.h"

using namespace rl;

namespace {

struct PrefsArraysTest : test::StateFixture {};

TEST_F(PrefsArraysTest, WritesTheSavedLayout) {
    struct Case {
        std::vector<int32_t> values;
        const char* text;
    };
    // The text is Base64 of one leading byte and four bytes a value: {0} is 5 bytes and ends in
    // one '=', {0, 3} is 9 and needs none, {} is 1 and ends in two.
    const Case cases[] = {
        {{0}, "AQAAAAA="},  {{0, 3}, "AQAAAAADAAAA"},   {{}, "AQ=="},
        {{-1}, "Af////8="}, {{0x01020304}, "AQQDAgE="}, // least significant byte first
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(PrefsArrays::SetIntArray("k", c.values));
        EXPECT_EQ(Settings::store().getString("k", ""), c.text);
        EXPECT_EQ(PrefsArrays::GetIntArray("k"), c.values) << c.text;
    }
}

TEST_F(PrefsArraysTest, RoundTripKeepsOrder) {
    PrefsArrays::SetIntArray("PurchasedItem", {0, 7, 2});
    EXPECT_EQ(PrefsArrays::GetIntArray("PurchasedItem"), (std::vector<int32_t>{0, 7, 2}));
}

TEST_F(PrefsArraysTest, MissingKeyGivesTheDefaultArray) {
    // The arguments after the key are the fill value and the count; without them a missing key
    // gives an empty array.
    EXPECT_EQ(PrefsArrays::GetIntArray("none", 5, 3), (std::vector<int32_t>{5, 5, 5}));
    EXPECT_TRUE(PrefsArrays::GetIntArray("none").empty());
}

TEST_F(PrefsArraysTest, UnreadableTextsGiveAnEmptyArrayAndKeepTheText) {
    struct Case {
        const char* name;
        const char* stored;
        const char* error;
    };
    const Case cases[] = {
        {"empty text", "", "Corrupt preference file for k"},
        {"length not 1 + 4n", "AQAA", "Corrupt preference file for k"},
        {"wrong kind tag", "AgAAAAA=", "k is not a Int32 array"},
        {"not Base64", "not base64!", "Corrupt preference file for k"},
    };
    for (const Case& c : cases) {
        Settings::store().setString("k", c.stored);
        CapturingSink sink;
        // The default of two nines is for missing keys only, so getting it here would mean damaged
        // text was treated as missing.
        EXPECT_TRUE(PrefsArrays::GetIntArray("k", 9, 2).empty()) << c.name;
        EXPECT_TRUE(sink.contains(LogLevel::Error, c.error)) << c.name;
        // The "?" fallback tells a removed row from the stored empty text of the first case.
        EXPECT_EQ(Settings::store().getString("k", "?"), c.stored) << c.name;
    }
}

} // namespace
