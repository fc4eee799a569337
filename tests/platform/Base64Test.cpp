#include "engine/platform/Base64.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

struct Vector {
    const char* plain;
    const char* encoded;
};

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    const Vector vectors[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"}};
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.plain);
        EXPECT_EQ(Base64::encode(std::string_view(v.plain)), v.encoded);
        auto decoded = Base64::decode(v.encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, bytesOf(v.plain));
    }
}

TEST(Base64, RoundTripsEveryByteValueThroughTheWholeAlphabet) {
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const std::string encoded = Base64::encode(all);
    EXPECT_EQ(encoded.substr(encoded.size() - 12), "+fr7/P3+/w==");
    EXPECT_EQ(Base64::decode(encoded), all);
}

TEST(Base64, RejectsMalformedText) {
    const char* bad[] = {
        "Zg",       // length not a multiple of four
        "Zg=",      // padding cut short
        "Zm9vY",    // one character over
        "Zh==",     // leftover bits not zero
        "Zm9=",     // leftover bits not zero with one pad
        "====",     // padding only
        "Z===",     // three pads
        "=Zm9",     // pad at the start
        "Zg==Zg==", // pad in the middle
        "Zm9vYg=a", // data after a pad
        "Zm-_",     // the URL-safe alphabet is not this one
        "Zm 9",     // space
        "Zm9v\n",   // line break
        "Zm9\xc3",  // byte above ASCII
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::decode(text).has_value());
    }
}

} // namespace
} // namespace rl
