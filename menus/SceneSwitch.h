#pragma once
// The splash scene's timer: `time` seconds after its creation it loads the scene that follows
// the splash in the build's scene list (index 1).
#include <cstdint>

#include "engine/core/Component.h"

namespace rl {

class SceneSwitch : public Component {
public:
    static constexpr int NextSceneIndex = 1;

    int32_t time = 3; // seconds

    void onCreate() override;

private:
    Sequence switchAfterTime();
};

} // namespace rl
