#pragma once
// Offsets the camera and view-model animations add on top of the sights; plain data read by
// the view-model code.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

class CamAndWeapAnims : public Component {
public:
    Vec3 camPosAnim{0.0f};
    Vec3 camAngleAnim{0.0f};
    Vec3 weapPosAnim{0.0f};
    Vec3 weapAngleAnim{0.0f};
};

} // namespace rl
