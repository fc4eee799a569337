#pragma once
// A look an image can be given: a named sprite and the colour it is drawn in.
#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Ref.h"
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

// A row of choice buttons: the chosen one looks `on`, the others `off`.
inline void markChosen(const std::vector<Ref<Image>>& buttons, int chosen, const ImageLook& on,
                       const ImageLook& off) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (Image* image = buttons[i].get())
            (static_cast<int>(i) == chosen ? on : off).applyTo(*image);
}

// The index of the button that looks `on`, or -1.
inline int chosenIndex(const std::vector<Ref<Image>>& buttons, const ImageLook& on) {
    for (size_t i = 0; i < buttons.size(); ++i)
        if (const Image* image = buttons[i].get(); image && on.isOn(*image))
            return static_cast<int>(i);
    return -1;
}

} // namespace rl
