#pragma once
// A look an image can be given: a named sprite and the colour it is drawn in.
#include <string>

#include "engine/core/Colour.h"
#include "engine/ui/Widgets.h"

namespace rl {

struct ImageLook {
    std::string sprite;
    Colour colour;

    void applyTo(Image& image) const {
        image.sprite = sprite;
        image.colour = colour;
    }
    bool isOn(const Image& image) const { return image.sprite == sprite && image.colour == colour; }
};

} // namespace rl
