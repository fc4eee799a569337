#pragma once
// A stand-alone quit button's component.
#include "engine/core/Component.h"

namespace rl {

class ApplicationManager : public Component {
public:
    void onCreate() override;
    // Ends the game after this frame.
    void Quit();
};

} // namespace rl
