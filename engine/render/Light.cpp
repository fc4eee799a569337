/*
 * Reads a light's world-space direction and position straight from its object's transform.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace rl {

Vec3 Light::direction() const {
    return transform().forward();
}

Vec3 Light::position() const {
    return transform().position();
}

} // namespace rl
