#pragma once
// A particle effect the player sets off by coming near (birds flushed from a bush, snow
// shaken off a tree, dust): played when the target walks into the trigger volume while the
// effect's renderer is on screen, then not again for `waitTimeToStopTrigger` seconds.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

class MeshRenderer;
class ParticleSystem;

class ParticlesEffectNearToPlayer : public Component {
public:
    float waitTimeToStopTrigger = 10.0f;
    float timeDelay = 10.0f; // seconds since the last play, up to waitTimeToStopTrigger
    std::string targetTag = "Player";
    Ref<ParticleSystem> particleSystemComponent;
    Ref<MeshRenderer> rendererComponent;
    bool couldPlay = false;

    void update() override;
    void onTriggerEnter(Collider& other) override;
};

// Whether any enabled camera sees some of the renderer's mesh (headless worlds have cameras
// too, so this needs no window).
bool visibleOnScreen(const MeshRenderer& renderer);

} // namespace rl
