#pragma once
// A 3-D text on a screen in the world, such as a bomb's display: digits in seven segments
// standing off a dark plate, made as a mesh so the scene's light falls on them as on anything
// else. Characters without a glyph leave a gap.
#include <string>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace rl {

class SegmentText : public Component {
public:
    std::string text;
    int columns = 9;           // the plate is as wide as this many characters
    float glyphHeight = 0.14f; // metres
    Colour ink{0.5f, 1.0f, 0.55f, 1.0f};
    Colour plate{0.04f, 0.06f, 0.05f, 1.0f};

    void onEnable() override;
    void lateUpdate() override;

    // The segments lit for a character, a bit per segment (a top, b top right, c bottom right,
    // d bottom, e bottom left, f top left, g middle); 0 for no glyph.
    static unsigned segmentsOf(char character);
    // The display's mesh for `text`: the plate, then one box per lit segment.
    static Mesh build(const std::string& text, int columns, float glyphHeight, Colour ink,
                      Colour plate);

private:
    void rebuild();
    std::string shown_;
    bool built_ = false;
};

} // namespace rl
