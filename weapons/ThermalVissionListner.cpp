/*
 * Compares the global thermal flag with the look last shown and swaps the two renderer sets when
 * they differ.
 */
#include "weapons/ThermalVissionListner.h"

#include "engine/render/MeshRenderer.h"
#include "state/GlobalConstant.h"
#include "weapons/WeaponInternals.h"

namespace rl {

void ThermalVissionListner::update() {
    if (GlobalConstant::isThermalEffect != isMaterialChange)
        showThermal(GlobalConstant::isThermalEffect);
}

void ThermalVissionListner::showThermal(bool on) {
    for (auto* looks : {&body, &head})
        for (const Ref<MeshRenderer>& renderer : *looks)
            weaponInternals::setRendererEnabled(renderer, !on);
    for (auto* looks : {&body_thermal, &head_thermal})
        for (const Ref<MeshRenderer>& renderer : *looks)
            weaponInternals::setRendererEnabled(renderer, on);
    // Without this record update() would repeat the swap every frame while the flag stayed on.
    isMaterialChange = on;
}

} // namespace rl
