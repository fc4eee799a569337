#pragma once
// A flat picture standing in the world (its object's mesh, drawn facing a camera), sized once at
// creation to cover that camera's whole view, a little wider than exact so no edge shows at the
// sides: the backdrop behind the store's weapon. The view's half-height is taken at the
// picture's distance along the camera's axis, the screen's shape from the window.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace rl {

class SpriteResize : public Component {
public:
    static constexpr float ExtraWidth = 0.02f; // added to the x scale

    Ref<Camera> view; // the camera whose view it covers; the screen's camera when empty

    void onCreate() override;
    // Scale 1, then x and y scales that stretch the mesh's width and height over the view.
    // Nothing happens without a mesh, a camera, or with the picture behind the camera (logged).
    void resize();
};

} // namespace rl
