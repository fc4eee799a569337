#pragma once
// A linear RGBA colour, 0..1 per channel: materials, lights, sky, particles and widgets.
namespace rl {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Colour&) const = default;
};

} // namespace rl
