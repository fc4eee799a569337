#pragma once
// The camera-side switch of thermal vision: while its object is active it shows the
// night-vision object when enabled (m_Enable) and tells every character's thermal listener
// through the shared isThermalEffect flag.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

class CameraEffect : public Component {
public:
    Ref<GameObject> nightVision;
    bool m_Enable = true;

    void update() override;
};

} // namespace rl
