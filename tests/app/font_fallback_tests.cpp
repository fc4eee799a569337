// The font atlas reads its leading font at once and each fallback only when a glyph is first
// looked for in it; text draws from the same fonts as when all were read up front.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/gl/GlFontAtlas.h"
#include "tests/support/WindowFixture.h"

namespace rl {
namespace {

constexpr uint32_t LatinA = 'A', Hangul = 0xD55C, Han = 0x4E2D; // A, 한, 中
constexpr int PixelSize = 24;
const std::string Missing = "/nonexistent/font.ttf";

class FontFallbackTest : public test::WindowFixture {
protected:
    void SetUp() override { openWindow(Events::None); }

    static bool inked(gl::FontAtlas& atlas, uint32_t codepoint) {
        const gl::Glyph* glyph = atlas.glyph(codepoint, PixelSize);
        return glyph && glyph->size.x > 0.0f && glyph->size.y > 0.0f;
    }
    static bool saysUnusable(const CapturingSink& log) {
        return log.contains(LogLevel::Error, "font not usable: " + Missing);
    }
};

TEST_F(FontFallbackTest, EachScriptDrawsFromItsFontReadWhenFirstNeeded) {
    struct Case {
        const char* what;
        gl::FontPaths paths;
        uint32_t codepoint;
        bool errorAtLoad, errorAtGlyph; // the missing file is reported
    };
    const gl::FontPaths all;
    const Case cases[] = {
        {"Latin with the fallbacks missing", {all.latin, Missing, Missing}, LatinA, false, false},
        {"Hangul from its font", all, Hangul, false, false},
        {"Han from its font", all, Han, false, false},
        // The Hangul font comes before the Han one, so looking for 中 reads it.
        {"Han past a missing Hangul font", {all.latin, all.fallback, Missing}, Han, false, true},
        {"Latin, its font missing, from the next",
         {Missing, all.fallback, all.hangul},
         LatinA,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gl::FontAtlas atlas;
        CapturingSink log;
        ASSERT_TRUE(atlas.load(c.paths));
        EXPECT_EQ(saysUnusable(log), c.errorAtLoad);
        EXPECT_TRUE(inked(atlas, c.codepoint));
        EXPECT_EQ(saysUnusable(log), c.errorAtGlyph);
    }
}

TEST_F(FontFallbackTest, ThePreferredScriptsFontLeadsTheLineMetrics) {
    gl::FontAtlas latinFirst, hangulFirst;
    ASSERT_TRUE(latinFirst.load());
    ASSERT_TRUE(hangulFirst.load());
    hangulFirst.preferScript(Script::Hangul);
    gl::FontAtlas hangulOnly;
    ASSERT_TRUE(hangulOnly.load({Missing, Missing, gl::FontPaths{}.hangul}));
    EXPECT_FLOAT_EQ(hangulFirst.lineHeight(PixelSize), hangulOnly.lineHeight(PixelSize));
    EXPECT_NE(latinFirst.lineHeight(PixelSize), hangulFirst.lineHeight(PixelSize));
}

TEST_F(FontFallbackTest, NoUsableFontLeavesTheAtlasWithout) {
    gl::FontAtlas atlas;
    CapturingSink log;
    EXPECT_FALSE(atlas.load({Missing, Missing, Missing}));
    EXPECT_FALSE(atlas.hasFont());
    EXPECT_TRUE(saysUnusable(log));
}

} // namespace
} // namespace rl
