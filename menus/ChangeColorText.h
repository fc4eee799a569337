#pragma once
// A text that darkens under the pointer: black while the pointer is over this object's
// rectangle, grey once it leaves.
#include "engine/core/Colour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

class ChangeColorText : public Component {
public:
    static constexpr Colour Over{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Colour Away{0.5f, 0.5f, 0.5f, 1.0f};

    Ref<Text> t;

    void update() override;
    void onDisable() override;

private:
    bool pointerOver() const;
    bool over_ = false;
};

} // namespace rl
