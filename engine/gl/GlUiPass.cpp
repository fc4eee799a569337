/*
 * Turns the world's UI objects into one list of coloured, textured quads and draws it over the
 * default framebuffer. draw() sets the pixel scale, then drawObject() visits the objects in draw
 * order and the add functions reduce images, widgets and text to addQuad() calls. addQuad()
 * applies the current turn_, appends vertices and opens a new run when the quad's kind or sprite
 * changes. Only after all quads exist is the glyph atlas uploaded and drawRuns() called.
 * Coordinates are pixels with y pointing up, so scale_ and turn_ must be set before any quad is
 * added.
 */
#include "engine/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/gl/GlShaders.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiEventSystem.h"

namespace rl::gl {

namespace {

const Colour ButtonColour{0.86f, 0.86f, 0.86f, 1.0f};
const Colour TrackColour{0.15f, 0.15f, 0.15f, 0.8f};
const Colour SliderFillColour{0.95f, 0.72f, 0.20f, 1.0f};
const Colour HandleColour{1.0f, 1.0f, 1.0f, 1.0f};
const Colour CaptionColour{0.08f, 0.08f, 0.08f, 1.0f};
// Multiplied into a colour, so a disabled element also gets half its alpha.
const Colour DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
constexpr float CaptionPadding = 10.0f; // reference pixels

Colour times(Colour a, Colour b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Line feeds are left out because wrap() handles them as forced breaks.
bool isSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}
// Scripts written without spaces may break between any two characters.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// The angle of a rotation about the screen's normal (z), in radians; its other parts are
// ignored. Counter-clockwise on the screen is positive.
float screenAngle(const Quat& q) {
    // A turn by a about z has z = sin(a/2) and w = cos(a/2). For 90 degrees both are about 0.707,
    // atan2 gives 45 degrees, and doubling restores 90.
    return 2.0f * std::atan2(q.z, q.w);
}

// Skips rotations too small to see: near w = 1 the limit is an angle of about 2e-6 radians.
bool turnsOnScreen(const Quat& q) {
    return std::abs(q.z) > 1e-6f;
}

} // namespace

// Position, texture coordinates, colour, local coordinates and radial fill: 11 floats per vertex,
// in the same order as the array in addQuad().
UiPass::UiPass() : stream_({2, 2, 4, 2, 1}) {}

// Success depends on the plain program alone; without a font, addText() simply adds nothing.
bool UiPass::init() {
    fonts_.load();
    return programFor(0) != nullptr; // the plain one checks the sources; the rest wait for use
}

// Numbers the kinds 0 to 5: plain 0, glyph 2, sprite 4, plus 1 with a radial fill. A radial sprite
// is 2 * 2 + 1 = 5. A fill of 0 still counts as radial; only a negative one means none.
// programFor() undoes this numbering, so the two must change together.
size_t UiPass::kindOf(const QuadStyle& style) {
    const size_t texture = style.glyph ? 1 : style.sprite ? 2 : 0;
    return texture * 2 + (style.radialFill >= 0.0f ? 1 : 0);
}

Program* UiPass::programFor(size_t kindIndex) {
    // The slot is filled even when the build fails, so a broken program is not rebuilt each frame;
    // callers get null instead.
    std::unique_ptr<Program>& program = programs_[kindIndex];
    if (!program) {
        const size_t texture = kindIndex / 2;
        const bool radial = kindIndex % 2 == 1;
        std::string options = texture == 1   ? shaders::UiGlyphOption
                              : texture == 2 ? shaders::UiSpriteOption
                                             : "";
        if (radial) options += shaders::UiRadialOption;
        const char* const names[] = {"ui", "ui glyphs", "ui sprites"};
        program = std::make_unique<Program>();
        program->build(std::string(names[texture]) + (radial ? ", radial fill" : ""),
                       options + shaders::UiVertex, options + shaders::UiFragment);
        if (program->valid()) {
            // Uniforms are set on the program in use and stay with it, so the texture units are
            // given once: the atlas on unit 0, the sprite on unit 1, as draw() and drawRuns() bind
            // them.
            program->use();
            program->set("u_atlas", 0);
            program->set("u_sprite", 1);
        }
    }
    return program->valid() ? program.get() : nullptr;
}

UiPass::Box UiPass::toPixels(const UiRect::Box& box) const {
    return {box.min * scale_, box.max * scale_};
}

void UiPass::draw(const World& world, int width, int height) {
    // Each axis has its own scale: a 1920x1080 window over a 1280x720 canvas gives 1.5 for both,
    // while other shapes stretch.
    scale_ = Vec2(static_cast<float>(width), static_cast<float>(height)) / uiCanvasSize(world);
    vertices_.clear();
    runs_.clear();
    quads_ = 0;
    fonts_.preferScript(Localization::of(world).script());
    fonts_.beginFrame();
    const SpriteLibrary& sprites = SpriteLibrary::of(world);
    spriteTextures_.dropMissing(sprites);
    for (const GameObject* object : uiDrawOrder(world))
        drawObject(*object, sprites);
    // Returning here leaves the GL state untouched when there is nothing to show.
    if (vertices_.empty()) return;
    // Adding text asks the atlas for glyphs, so the upload waits until all objects have been
    // visited.
    fonts_.upload();

    BindFramebuffer(GL_FRAMEBUFFER, 0);
    Viewport(0, 0, width, height);
    // Quads cover one another purely by the order they are drawn in. Blending is switched off
    // again at the end, but depth test and culling stay disabled for whatever draws next.
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, fonts_.texture());
    drawRuns(Vec2(static_cast<float>(width), static_cast<float>(height)));
    // drawRuns() may have left unit 1 active.
    ActiveTexture(GL_TEXTURE0);
    Disable(GL_BLEND);
}

void UiPass::drawRuns(Vec2 screenSize) {
    for (size_t n = 0; n < runs_.size(); ++n) {
        const Run& run = runs_[n];
        // A run ends where the next begins. A quad is 6 * 11 = 66 floats, so with runs starting at
        // 0 and 66 and 198 floats in all, the second run holds two quads.
        const size_t end = n + 1 < runs_.size() ? runs_[n + 1].first : vertices_.size();
        Program* program = programFor(run.index);
        if (!program) continue;
        program->use();
        program->set("u_screenSize", screenSize);
        if (run.sprite) {
            ActiveTexture(GL_TEXTURE1);
            BindTexture(GL_TEXTURE_2D, run.sprite);
        }
        stream_.drawTriangles(vertices_.data() + run.first, end - run.first);
    }
}

// Walks from the object up to the root, adding each ancestor's turn after those already gathered.
// Working in pixels, after scaling, keeps turned elements from being skewed when the two axis
// scales differ.
UiPass::Turn UiPass::turnOf(const GameObject& object) const {
    Turn turn;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!turnsOnScreen(t->localRotation())) continue;
        const UiRect* rect = t->gameObject().getComponent<UiRect>();
        if (!rect) break; // above the canvas
        const Box box = toPixels(rect->canvasBox());
        // The pivot is a fraction of the box: 0.5 in a box from 100 to 300 is 200.
        const Vec2 pivot = box.min + (box.max - box.min) * rect->pivot;
        const float a = screenAngle(t->localRotation());
        const float c = std::cos(a), s = std::sin(a);
        // glm takes columns, so this turns counter-clockwise: at 90 degrees (10, 0) becomes (0,
        // 10).
        const glm::mat2 r(c, s, -s, c);
        // This rotation comes after the ones below it: about its pivot, r (p - pivot) + pivot.
        turn.rotation = r * turn.rotation;
        turn.offset = r * (turn.offset - pivot) + pivot;
        turn.turned = true;
    }
    return turn;
}

void UiPass::drawObject(const GameObject& object, const SpriteLibrary& sprites) {
    const UiRect* rect = object.getComponent<UiRect>();
    if (!rect) return;
    // Set before anything is added, because addQuad() reads it.
    turn_ = turnOf(object);
    const Box box = toPixels(rect->canvasBox());
    const Selectable* selectable = object.getComponent<Selectable>();
    const bool dimmed = selectable && selectable->isActiveAndEnabled() && !selectable->interactable;
    const Image* image = object.getComponent<Image>();
    const bool hasImage = image && image->isActiveAndEnabled();
    if (hasImage) addImage(*image, box, dimmed, sprites);

    // The default face stands in only when no enabled image supplies one. The cast of a null
    // selectable gives null, so objects without a widget fall through these checks.
    if (auto* button = dynamic_cast<const Button*>(selectable);
        button && button->isActiveAndEnabled() && !hasImage)
        addQuad(box.min, box.max, {dimmed ? times(ButtonColour, DisabledTint) : ButtonColour});
    if (auto* slider = dynamic_cast<const Slider*>(selectable);
        slider && slider->isActiveAndEnabled())
        addSlider(*slider, box);
    if (auto* dropdown = dynamic_cast<const Dropdown*>(selectable);
        dropdown && dropdown->isActiveAndEnabled())
        addDropdown(*dropdown, box, hasImage);

    // Comes last so that the text lies over the object's own image or widget.
    const Text* text = object.getComponent<Text>();
    if (text && text->isActiveAndEnabled() && !text->worldSpace && !text->text.empty())
        addText(decodeUtf8(text->text), text->fontSize, text->colour, text->align, box);
}

void UiPass::addImage(const Image& image, Box box, bool dimmed, const SpriteLibrary& sprites) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    QuadStyle style{dimmed ? times(image.colour, DisabledTint) : image.colour};
    if (style.colour.a <= 0.0f) return;
    if (!image.sprite.empty()) {
        // A texture of 0 makes kindOf() treat the quad as plain.
        style.sprite = spriteTextures_.texture(sprites, image.sprite);
        style.uvMax = {1.0f, 1.0f}; // rows run top to bottom, as the quad's v does
    }
    switch (image.fillMethod) {
    case FillMethod::None:
        break;
    case FillMethod::Horizontal:
        // The quad is cut short and localMax shrinks with it, so local coordinates remain
        // fractions of the full image. With fill 0.25, a box from 100 to 500 ends at 200 and
        // localMax.x is 0.25.
        box.max.x = box.min.x + (box.max.x - box.min.x) * fill;
        style.localMax.x = fill;
        break;
    case FillMethod::Vertical:
        box.max.y = box.min.y + (box.max.y - box.min.y) * fill;
        style.localMax.y = fill;
        break;
    case FillMethod::Radial360:
        // The quad keeps its full size; the fill travels with each vertex and selects the radial
        // program.
        style.radialFill = fill;
        break;
    }
    // Needed for the radial case, whose quad has a full size even at fill 0.
    if (image.fillMethod != FillMethod::None && fill <= 0.0f) return;
    addQuad(box.min, box.max, style);
}

void UiPass::addSlider(const Slider& slider, Box box) {
    // Laid out along its direction: u runs along the track, v across it.
    const int u = slider.direction == SliderDirection::LeftToRight ? 0 : 1;
    // The other axis: 0 and 1 swap.
    const int v = 1 - u;
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    const float across = box.max[v] - box.min[v];
    const float mid = (box.min[v] + box.max[v]) * 0.5f;
    // At t = 0 the fill has no length and addQuad() drops it.
    const float fillEnd = box.min[u] + (box.max[u] - box.min[u]) * t;
    auto quad = [&](float u0, float u1, float halfAcross, Colour colour) {
        Vec2 lo, hi;
        lo[u] = u0;
        hi[u] = u1;
        lo[v] = mid - halfAcross;
        hi[v] = mid + halfAcross;
        addQuad(lo, hi, {colour});
    };
    quad(box.min[u], box.max[u], across * 0.18f, TrackColour);
    quad(box.min[u], fillEnd, across * 0.18f, SliderFillColour);
    const float handle = across * 0.4f;
    // Centred on the end of the fill, so it reaches past the box at both extremes. For a slider 40
    // pixels across, handle is 16: the handle is 32 across and 19.2 along.
    quad(fillEnd - handle * 0.6f, fillEnd + handle * 0.6f, handle, HandleColour);
}

void UiPass::addDropdown(const Dropdown& dropdown, Box box, bool hasImage) {
    if (!hasImage) addQuad(box.min, box.max, {ButtonColour});
    // Divided by the scale because addText() multiplies by it again: a box 60 pixels high at scale
    // 1.5 gives 20, drawn at 30 pixels.
    const float fontSize = (box.max.y - box.min.y) / scale_.y * 0.5f;
    const float pad = CaptionPadding * scale_.x;
    const Box inner{{box.min.x + pad, box.min.y}, {box.max.x - pad, box.max.y}};
    const int value = dropdown.value();
    // A value outside the options leaves the caption blank; the arrow is still drawn.
    if (value >= 0 && value < static_cast<int>(dropdown.options.size()))
        addText(decodeUtf8(dropdown.options[static_cast<size_t>(value)]), fontSize, CaptionColour,
                TextAlign::Left, inner);
    addText({0x25BC}, fontSize * 0.7f, CaptionColour, TextAlign::Right, inner); // a down arrow
}

// A missing glyph counts as zero wide, matching addText(), which skips it without moving the pen.
float UiPass::advance(uint32_t codepoint, int pixelSize) {
    const Glyph* g = fonts_.glyph(codepoint, pixelSize);
    return g ? g->advance : 0.0f;
}

// Fills lines greedily and returns half-open ranges into text. With advances of 10 and maxWidth
// 45, "aa bb" reaches 30 after the space; "bb" would make 50, so the lines are [0, 2) and [3, 5),
// each 20 wide.
std::vector<UiPass::Line> UiPass::wrap(const std::vector<uint32_t>& text, int pixelSize,
                                       float maxWidth) {
    std::vector<Line> lines;
    Line line;
    auto finish = [&](size_t nextBegin) {
        // Trailing spaces leave the width too, or centred and right-aligned lines would sit off.
        while (line.end > line.begin && isSpace(text[line.end - 1])) {
            line.width -= advance(text[line.end - 1], pixelSize);
            --line.end;
        }
        lines.push_back(line);
        line = Line{nextBegin, nextBegin, 0.0f};
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            finish(i + 1);
            ++i;
            continue;
        }
        // The next unbreakable piece: a word, one space, or one character of a spaceless script.
        size_t end = i + 1;
        if (!isSpace(text[i]) && !breaksAnywhere(text[i]))
            while (end < text.size() && text[end] != '\n' && !isSpace(text[end]) &&
                   !breaksAnywhere(text[end]))
                ++end;
        float width = 0.0f;
        for (size_t k = i; k < end; ++k)
            width += advance(text[k], pixelSize);
        const bool empty = line.end == line.begin;
        // A space never forces a break, since finish() trims it. A piece wider than maxWidth stays
        // whole on its own line and overflows.
        if (!empty && !isSpace(text[i]) && line.width + width > maxWidth) finish(i);
        if (line.end == line.begin && isSpace(text[i]) && !lines.empty()) {
            line.begin = line.end = end; // no leading space on a wrapped line
        } else {
            line.width += width;
            line.end = end;
        }
        i = end;
    }
    // Runs even for empty text, so the result has at least one line.
    finish(text.size());
    return lines;
}

void UiPass::addText(const std::vector<uint32_t>& text, float fontSize, Colour colour,
                     TextAlign align, Box box) {
    if (!fonts_.hasFont() || colour.a <= 0.0f) return;
    // Glyphs are measured and drawn at real pixel size: 24 at scale 1.5 is 36.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * scale_.y)), 4, 256);
    const std::vector<Line> lines = wrap(text, pixelSize, box.max.x - box.min.x);
    const float lineHeight = fonts_.lineHeight(pixelSize);
    const float ascent = fonts_.ascent(pixelSize);
    // Centres the block vertically: two lines of 40 in a box from 100 to 200 start at 150 + 40 =
    // 190.
    const float blockTop = (box.min.y + box.max.y) * 0.5f + lineHeight * lines.size() * 0.5f;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // Continuing with ascent 30 and pixelSize 36, the baselines are 190 - 30 + 2 = 162 and
        // 122. Whole pixels keep unturned glyphs sharp.
        const float baseline = std::round(blockTop - ascent - lineHeight * static_cast<float>(n) +
                                          (lineHeight - pixelSize) * 0.5f);
        float x = box.min.x;
        if (align == TextAlign::Center) x = (box.min.x + box.max.x - line.width) * 0.5f;
        if (align == TextAlign::Right) x = box.max.x - line.width;
        x = std::round(x);
        for (size_t k = line.begin; k < line.end; ++k) {
            const Glyph* g = fonts_.glyph(text[k], pixelSize);
            if (!g) continue;
            // Glyphs without an area, such as spaces, only move the pen.
            if (g->size.x > 0.0f) {
                // Only the placed corner is rounded; x keeps its fraction, so rounding errors do
                // not add up along the line.
                const Vec2 topLeft(std::round(x + g->offset.x), baseline + g->offset.y);
                QuadStyle style{colour, g->uvMin, g->uvMax};
                style.glyph = true;
                addQuad({topLeft.x, topLeft.y - g->size.y}, {topLeft.x + g->size.x, topLeft.y},
                        style);
            }
            x += g->advance;
        }
    }
}

// A quad of another kind, or with another sprite, than the last one starts a run of its own.
void UiPass::startRun(const QuadStyle& style) {
    const size_t kind = kindOf(style);
    if (!runs_.empty() && runs_.back().index == kind && runs_.back().sprite == style.sprite) return;
    // addQuad() calls this before appending, so the current size is the index of the new quad's
    // first float.
    runs_.push_back({vertices_.size(), kind, style.sprite});
}

void UiPass::addQuad(Vec2 min, Vec2 max, const QuadStyle& s) {
    // Dropped before startRun(), so a run never ends up empty.
    if (max.x <= min.x || max.y <= min.y) return;
    startRun(s);
    // Glyph textures run top to bottom; the quad's top edge takes uvMin.y.
    const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners) {
        const float fx = c[0], fy = c[1];
        Vec2 at(min.x + (max.x - min.x) * fx, min.y + (max.y - min.y) * fy);
        // Only the position turns; texture and local coordinates stay tied to the corner.
        if (turn_.turned) at = turn_.apply(at);
        const float v[] = {
            at.x,
            at.y,
            s.uvMin.x + (s.uvMax.x - s.uvMin.x) * fx,
            s.uvMax.y + (s.uvMin.y - s.uvMax.y) * fy,
            s.colour.r,
            s.colour.g,
            s.colour.b,
            s.colour.a,
            s.localMin.x + (s.localMax.x - s.localMin.x) * fx,
            s.localMin.y + (s.localMax.y - s.localMin.y) * fy,
            s.radialFill,
        };
        vertices_.insert(vertices_.end(), std::begin(v), std::end(v));
    }
    ++quads_;
}

} // namespace rl::gl
