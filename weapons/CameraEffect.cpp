/*
 * Copies one enable switch every frame to the night-vision object and the shared thermal flag.
 */
#include "weapons/CameraEffect.h"

#include "state/GlobalConstant.h"
#include "weapons/WeaponInternals.h"

namespace rl {

void CameraEffect::update() {
    weaponInternals::setObjectActive(nightVision, m_Enable);
    GlobalConstant::isThermalEffect = m_Enable;
}

} // namespace rl
