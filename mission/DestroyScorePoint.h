#pragma once
// A score pop-up that removes itself a while after it appears.
#include "engine/core/Component.h"

namespace rl {

class DestroyScorePoint : public Component {
public:
    static constexpr float LifeSeconds = 3.0f;

    void start() override;
};

} // namespace rl
