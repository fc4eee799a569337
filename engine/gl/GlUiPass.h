#pragma once
// Screen-space canvases over the finished picture: images (plain or showing a sprite, with
// horizontal, vertical and radial fill), text, and the default looks of buttons, sliders and
// drop-downs. The 1280x720 reference canvas is stretched over the window; text scales with its
// height. Elements turned about the screen's normal draw turned, with everything under them.
// Each kind of quad (plain, glyph, sprite, each with or without a radial fill) has its own
// program; consecutive quads of one kind are drawn together, in the order they were added.
#include <array>
#include <cstdint>
#include <glm/mat2x2.hpp>
#include <memory>
#include <vector>

#include "engine/gl/GlFontAtlas.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlSpriteTextures.h"
#include "engine/gl/GlStream.h"
#include "engine/ui/Widgets.h"

namespace rl {
class World;
}

namespace rl::gl {

class UiPass {
public:
    UiPass();
    bool init();
    void draw(const World& world, int width, int height);
    int lastQuadCount() const { return quads_; }

private:
    // Plain, glyph or sprite, times with or without a radial fill.
    static constexpr size_t KindCount = 6;

    struct Box {
        Vec2 min{0.0f}, max{0.0f};
    };
    struct QuadStyle {
        Colour colour;
        Vec2 uvMin{0.0f}, uvMax{0.0f};
        Vec2 localMin{0.0f}, localMax{1.0f};
        bool glyph = false;
        GLuint sprite = 0; // the sprite's texture, 0 for none
        float radialFill = -1.0f;
    };
    // Consecutive quads of one kind (and one sprite texture), from `first` (a vertex float
    // index) on.
    struct Run {
        size_t first = 0;
        size_t index = 0; // the kind's
        GLuint sprite = 0;
    };
    struct Line {
        size_t begin = 0, end = 0;
        float width = 0.0f;
    };
    // The turn of an element about the screen's normal, through its own and its UI ancestors'
    // rotations, each about that element's pivot: pixel -> turned pixel.
    struct Turn {
        glm::mat2 rotation{1.0f};
        Vec2 offset{0.0f};
        bool turned = false;
        Vec2 apply(Vec2 p) const { return rotation * p + offset; }
    };

    Box toPixels(const UiRect::Box& box) const;
    Turn turnOf(const GameObject& object) const;
    void drawObject(const GameObject& object, const SpriteLibrary& sprites);
    void addImage(const Image& image, Box box, bool dimmed, const SpriteLibrary& sprites);
    void addSlider(const Slider& slider, Box box);
    void addDropdown(const Dropdown& dropdown, Box box, bool hasImage);
    void addText(const std::vector<uint32_t>& text, float fontSize, Colour colour, TextAlign align,
                 Box box);
    void addQuad(Vec2 min, Vec2 max, const QuadStyle& style);
    static size_t kindOf(const QuadStyle& style);
    void startRun(const QuadStyle& style);
    Program* programFor(size_t kindIndex);
    void drawRuns(Vec2 screenSize);
    float advance(uint32_t codepoint, int pixelSize);
    std::vector<Line> wrap(const std::vector<uint32_t>& text, int pixelSize, float maxWidth);

    std::array<std::unique_ptr<Program>, KindCount> programs_; // built on first use
    StreamBuffer stream_;
    FontAtlas fonts_;
    SpriteTextures spriteTextures_;
    std::vector<float> vertices_;
    std::vector<Run> runs_;
    Vec2 scale_{1.0f};
    Turn turn_; // of the element being drawn
    int quads_ = 0;
};

} // namespace rl::gl
