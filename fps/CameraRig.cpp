/*
 * Binds four fields to string names through member pointers and registers them as "CameraRig";
 * renaming a member leaves its string unchanged.
 */
#include "fps/CameraRig.h"

#include "engine/core/ValueRegistry.h"

namespace rl {

void CameraRig::registerValues() {
    FieldTable<CameraRig>()
        .field("rotating", &CameraRig::rotating)
        .field("thirdPersonActive", &CameraRig::thirdPersonActive)
        .field("zoomDistance", &CameraRig::zoomDistance)
        .field("animationAngles", &CameraRig::animationAngles)
        .registerAs("CameraRig");
}

} // namespace rl
