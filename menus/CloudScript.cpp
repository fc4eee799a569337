#include "menus/CloudScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "menus/EnvironmentScript.h"

namespace rl {

void CloudScript::onCreate() {
    velocityValue = Random::range(SlowestSpeed, 0.0f);
}

// The position is judged before this step moves the cloud, as a body's velocity set in a step
// only moves it in that step's integration.
void CloudScript::fixedUpdate() {
    if (replaced_) return;
    if (transform().localPosition().x <= LeaveX) {
        replaced_ = true;
        GameObject* env = world().find("Env");
        EnvironmentScript* sky = env ? env->getComponent<EnvironmentScript>() : nullptr;
        if (sky)
            sky->CreateClouds();
        else
            Log::warning("CloudScript: no EnvironmentScript on \"Env\"");
        world().destroy(&gameObject());
        return;
    }
    Vec3 position = transform().localPosition();
    position.x += velocityValue * world().clock.deltaTime;
    transform().setLocalPosition(position);
}

} // namespace rl
