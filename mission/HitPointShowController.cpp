/*
 * Turns the shared isHited flag into at most one marker per update. The flag is cleared before the
 * marker is made, so a failed attempt is not repeated in the next frame.
 */
#include "mission/HitPointShowController.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "mission/UiHelpers.h"
#include "state/GlobalConstant.h"

namespace rl {

void HitPointShowController::onCreate() {
    expose("DestroyObj", [this] { DestroyObj(); });
}

void HitPointShowController::update() {
    if (!GlobalConstant::isHited) return;
    GlobalConstant::isHited = false;
    makeMarker();
}

void HitPointShowController::makeMarker() {
    if (hitPointPrefeb.empty() || !genPos) return reportMissing("HitPointShowController markers");
    const Prefab& marker = hitPointPrefeb[static_cast<size_t>(
        Random::range(0, static_cast<int>(hitPointPrefeb.size())))];
    tempObj = instantiate(marker, {genPos.get(), genPos->position(), genPos->rotation()});
    // Made at genPos, then handed to parent; without one it stays under genPos.
    if (tempObj && parent) tempObj->transform().setParent(parent.get(), true);
}

void HitPointShowController::DestroyObj() {
    world().destroy(&gameObject());
}

} // namespace rl
