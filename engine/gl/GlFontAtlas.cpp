#include "engine/gl/GlFontAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <new>
#include <string>

#include "engine/core/Log.h"

namespace rl::gl {

struct FontAtlas::Font {
    Script script = Script::Latin;
    std::string path;
    bool read = false; // tried; `data` stays empty when the file was not usable
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool usable() const { return !data.empty(); }
    float scaleFor(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
};

namespace {
constexpr int Padding = 1;
constexpr float ResetWhenFilled = 0.85f; // share of the rows in use

// Latin first; Hangul before Han, as the Han font has a few Hangul syllables that would not
// match the rest of a Korean word.
std::array<std::pair<Script, std::string>, 3> fontsInUsualOrder(const FontPaths& paths) {
    return {{{Script::Latin, paths.latin},
             {Script::Hangul, paths.hangul},
             {Script::Han, paths.fallback}}};
}

int usualRank(Script script) {
    switch (script) {
    case Script::Latin:
        return 0;
    case Script::Hangul:
        return 1;
    case Script::Han:
        return 2;
    }
    return 3;
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}
} // namespace

// The fallback fonts are megabytes each; they are read the first time a glyph is looked for
// in them, so a Latin menu never waits for them.
bool FontAtlas::readFont(Font& font) {
    if (font.read) return font.usable();
    font.read = true;
    if (!readFile(font.path, font.data) ||
        !stbtt_InitFont(&font.info, font.data.data(),
                        stbtt_GetFontOffsetForIndex(font.data.data(), 0))) {
        Log::error("font not usable: " + font.path);
        font.data.clear();
    }
    return font.usable();
}

// The first font that can be read leads: the others before it are dropped from the order.
void FontAtlas::readPrimary() {
    while (!fonts_.empty() && !readFont(fonts_.front()))
        fonts_.erase(fonts_.begin());
}

FontAtlas::FontAtlas()
    : pixels_(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(Size) * Size, 1))) {
    if (!pixels_) throw std::bad_alloc();
}

FontAtlas::~FontAtlas() {
    if (texture_) DeleteTextures(1, &texture_);
}

bool FontAtlas::load(const FontPaths& paths) {
    fonts_.clear();
    fonts_.reserve(3);
    preferred_ = Script::Latin;
    for (const auto& [script, path] : fontsInUsualOrder(paths)) {
        Font font;
        font.script = script;
        font.path = path;
        fonts_.push_back(std::move(font));
    }
    readPrimary();
    if (!texture_) {
        GenTextures(1, &texture_);
        BindTexture(GL_TEXTURE_2D, texture_);
        TexImage2D(GL_TEXTURE_2D, 0, GL_R8, Size, Size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    clear();
    return hasFont();
}

bool FontAtlas::hasFont() const {
    return !fonts_.empty();
}

void FontAtlas::preferScript(Script script) {
    if (script == preferred_) return;
    preferred_ = script;
    auto rank = [script](const Font& f) { return f.script == script ? -1 : usualRank(f.script); };
    std::sort(fonts_.begin(), fonts_.end(),
              [&](const Font& a, const Font& b) { return rank(a) < rank(b); });
    readPrimary();
    clear();
}

const FontAtlas::Font& FontAtlas::primary() const {
    return fonts_.front();
}

float FontAtlas::lineHeight(int pixelSize) const {
    if (fonts_.empty()) return static_cast<float>(pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&primary().info, &ascent, &descent, &gap);
    return static_cast<float>(ascent - descent + gap) * primary().scaleFor(pixelSize);
}

float FontAtlas::ascent(int pixelSize) const {
    if (fonts_.empty()) return static_cast<float>(pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&primary().info, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * primary().scaleFor(pixelSize);
}

const Glyph* FontAtlas::glyph(uint32_t codepoint, int pixelSize) {
    const Key key{codepoint, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    Glyph g;
    if (!rasterise(codepoint, pixelSize, g)) return nullptr;
    return &glyphs_.emplace(key, g).first->second;
}

bool FontAtlas::rasterise(uint32_t codepoint, int pixelSize, Glyph& out) {
    const auto cp = static_cast<int>(codepoint);
    const Font* font = nullptr;
    int index = 0;
    for (Font& f : fonts_)
        if (readFont(f) && (index = stbtt_FindGlyphIndex(&f.info, cp)) != 0) {
            font = &f;
            break;
        }
    if (!font) { // no font has it: leave a gap rather than searching again every frame
        out.advance = static_cast<float>(pixelSize) * 0.5f;
        return true;
    }
    const float scale = font->scaleFor(pixelSize);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&font->info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    out.advance = static_cast<float>(advance) * scale;
    out.offset = {static_cast<float>(x0), static_cast<float>(-y0)};
    out.size = {static_cast<float>(w), static_cast<float>(h)};
    if (w <= 0 || h <= 0) return true; // a space
    int x = 0, y = 0;
    if (!place(w, h, x, y)) return false;
    stbtt_MakeGlyphBitmap(&font->info, &pixels_[static_cast<size_t>(y) * Size + x], w, h, Size,
                          scale, scale, index);
    const float inv = 1.0f / static_cast<float>(Size);
    out.uvMin = {static_cast<float>(x) * inv, static_cast<float>(y) * inv};
    out.uvMax = {static_cast<float>(x + w) * inv, static_cast<float>(y + h) * inv};
    // With the padding row below: linear filtering at the glyph's lower edge reads it.
    const int bottom = std::min(y + h + Padding, Size);
    dirtyTop_ = std::min(dirtyTop_, y);
    dirtyBottom_ = std::max(dirtyBottom_, bottom);
    rowsWritten_ = std::max(rowsWritten_, bottom);
    return true;
}

bool FontAtlas::place(int width, int height, int& x, int& y) {
    if (width + Padding > Size || height + Padding > Size) return false;
    if (shelfX_ + width + Padding > Size) { // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + Padding > Size) {
        full_ = true;
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + Padding;
    shelfHeight_ = std::max(shelfHeight_, height + Padding);
    return true;
}

// Only the rows glyphs were drawn in need zeroing, and nothing is sent to the texture: a
// glyph's quad reads only the full-width rows around it, which go up with it. So a first frame
// neither clears nor uploads the whole 4 MB.
void FontAtlas::clear() {
    glyphs_.clear();
    std::fill_n(pixels_.get(), static_cast<size_t>(rowsWritten_) * Size, uint8_t{0});
    rowsWritten_ = 0;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    dirtyTop_ = Size;
    dirtyBottom_ = 0;
}

void FontAtlas::beginFrame() {
    if (full_ || shelfY_ > static_cast<int>(Size * ResetWhenFilled)) clear();
}

void FontAtlas::upload() {
    if (!texture_ || dirtyBottom_ <= dirtyTop_) return;
    BindTexture(GL_TEXTURE_2D, texture_);
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, Size, dirtyBottom_ - dirtyTop_, GL_RED,
                  GL_UNSIGNED_BYTE, &pixels_[static_cast<size_t>(dirtyTop_) * Size]);
    dirtyTop_ = Size;
    dirtyBottom_ = 0;
}

} // namespace rl::gl
