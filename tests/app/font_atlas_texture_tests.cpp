// The font atlas sends the texture only the rows its glyphs use, and when it starts over it
// zeroes only the rows it had drawn in: what a glyph's quad reads must still be exactly the
// new glyphs on blank rows, never ink left from before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gl/GlFontAtlas.h"
#include "tests/support/WindowFixture.h"

namespace rl {
namespace {

constexpr int Size = gl::FontAtlas::Size;

class FontAtlasTextureTest : public test::WindowFixture {
protected:
    void SetUp() override { openWindow(Events::None); }

    // Rasterises `text`; the rows its quads read, with the padding row below the lowest glyph.
    static int draw(gl::FontAtlas& atlas, const std::vector<uint32_t>& text, int pixelSize) {
        int rows = 0;
        for (uint32_t c : text) {
            const gl::Glyph* glyph = atlas.glyph(c, pixelSize);
            EXPECT_NE(glyph, nullptr);
            if (glyph)
                rows = std::max(rows, static_cast<int>(std::lround(glyph->uvMax.y * Size)) + 1);
        }
        atlas.upload();
        return rows;
    }

    static std::vector<uint8_t> textureRows(const gl::FontAtlas& atlas, int rows) {
        GLuint framebuffer = 0;
        gl::GenFramebuffers(1, &framebuffer);
        gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                 atlas.texture(), 0);
        std::vector<uint8_t> pixels(static_cast<size_t>(rows) * Size);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, Size, rows, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::DeleteFramebuffers(1, &framebuffer);
        return pixels;
    }
};

TEST_F(FontAtlasTextureTest, StartingOverLeavesNoOldInkWhereNewGlyphsAreRead) {
    const std::vector<uint32_t> large = {'W', 'M', '#', 'B'}, small = {'o', 'k', 'g'};
    gl::FontAtlas reused, fresh;
    ASSERT_TRUE(reused.load());
    ASSERT_TRUE(fresh.load());
    // Large glyphs ink the rows the small ones will use, padding rows included.
    draw(reused, large, 160);
    reused.preferScript(Script::Hangul); // each change of script starts the atlas over
    reused.preferScript(Script::Latin);
    const int rows = draw(reused, small, 24);
    ASSERT_EQ(draw(fresh, small, 24), rows);
    ASSERT_GT(rows, 1);
    const std::vector<uint8_t> reusedRows = textureRows(reused, rows);
    EXPECT_EQ(reusedRows, textureRows(fresh, rows));
    // Only the glyphs' own pixels carry ink; the padding row below them is blank.
    EXPECT_GT(std::count_if(reusedRows.begin(), reusedRows.end(), [](uint8_t v) { return v; }), 0);
    EXPECT_TRUE(
        std::all_of(reusedRows.end() - Size, reusedRows.end(), [](uint8_t v) { return v == 0; }));
}

} // namespace
} // namespace rl
