#pragma once
// A small scene to look at: rolling ground, a few boxes, a sun and sky, a HUD text, a button,
// a radial gauge, a slider, smoke and a laser line. Used by the window tests and the render
// benchmark.
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Widgets.h"

namespace rl::demo {

// Where the HUD pieces sit on the reference canvas (origin bottom-left).
inline constexpr UiRect::Box HudTextBox{{20.0f, 640.0f}, {620.0f, 700.0f}};
inline constexpr UiRect::Box PlayButtonBox{{540.0f, 40.0f}, {740.0f, 110.0f}};
inline constexpr Colour HudTextColour{1.0f, 0.95f, 0.2f, 1.0f};

struct DemoScene {
    Camera* camera = nullptr;
    Button* playButton = nullptr;
    Text* hudText = nullptr;
    int boxCount = 0;
};

DemoScene build(World& world);
// A unit cube, flat-shaded, white.
MeshPtr boxMesh();

} // namespace rl::demo
