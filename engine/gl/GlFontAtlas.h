#pragma once
// Glyphs rasterised on demand with stb_truetype into one single-channel texture. Latin text
// uses DejaVu Sans; code points it lacks come from Nanum Gothic (Hangul; Droid Sans Fallback
// has almost none) and Droid Sans Fallback (Chinese and Japanese). The font of the preferred
// script comes first, so shared punctuation and the line metrics are that script's. Sizes are
// whole pixels.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gl/GlApi.h"
#include "engine/ui/Localization.h"

namespace rl::gl {

struct Glyph {
    Vec2 uvMin{0.0f}, uvMax{0.0f}; // uvMin at the glyph's top-left
    Vec2 offset{0.0f};             // top-left corner from the pen on the baseline, y up
    Vec2 size{0.0f};               // pixels
    float advance = 0.0f;
};

struct FontPaths {
    std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string fallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"; // Han
    std::string hangul = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
};

class FontAtlas {
public:
    static constexpr int Size = 2048;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads the leading font now and each fallback the first time a glyph is looked for in it;
    // one that cannot be used is logged then and text falls back to what is there.
    bool load(const FontPaths& paths = {});
    bool hasFont() const;
    // Puts the script's font first, the others in their usual order; the atlas starts over
    // when it changes.
    void preferScript(Script script);

    // nullptr when no font has the code point or the atlas is full for this frame.
    const Glyph* glyph(uint32_t codepoint, int pixelSize);
    float lineHeight(int pixelSize) const;
    float ascent(int pixelSize) const;

    // Starts over when the atlas is nearly full (between frames, so no quad points at a
    // reused spot), and sends new glyphs to the texture.
    void beginFrame();
    void upload();
    GLuint texture() const { return texture_; }

private:
    struct Font;
    struct Key {
        uint32_t codepoint;
        int pixelSize;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()((uint64_t(k.codepoint) << 16) ^ uint64_t(k.pixelSize));
        }
    };

    bool readFont(Font& font);
    void readPrimary();
    bool rasterise(uint32_t codepoint, int pixelSize, Glyph& out);
    bool place(int width, int height, int& x, int& y);
    void clear();
    const Font& primary() const;

    std::vector<Font> fonts_; // in fallback order
    Script preferred_ = Script::Latin;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    struct FreeBytes {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    // Zeroed by the system as rows are first touched (calloc), not all 4 MB at start-up.
    std::unique_ptr<uint8_t[], FreeBytes> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyTop_ = Size, dirtyBottom_ = 0; // rows not yet on the texture
    int rowsWritten_ = 0; // rows glyphs were drawn in since the atlas last started over
    bool full_ = false;
    GLuint texture_ = 0;
};

} // namespace rl::gl
