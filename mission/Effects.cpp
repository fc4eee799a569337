/*
 * Drops a randomly picked kill reward at a given place, and shows effect objects and starts their
 * particles.
 */
#include "mission/Effects.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "mission/UiHelpers.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

const Prefab* pickAllButLast(const std::vector<Prefab>& templates) {
    // Without this check, size() - 1 would give the range an upper bound of -1.
    if (templates.empty()) return nullptr;
    const int index = Random::range(0, static_cast<int>(templates.size()) - 1);
    return &templates[static_cast<size_t>(index)];
}

// A missing container, missing templates and an empty reward list all end in the same report and a
// null return, so callers must allow for null.
GameObject* dropKillReward(const Vec3& position, const Quat& rotation) {
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    const auto* templates = container ? container->templatesContainer.get() : nullptr;
    const Prefab* reward = templates ? pickAllButLast(templates->rewardsOnKill) : nullptr;
    if (!reward) {
        reportMissing("TemplatesContainer.rewardsOnKill");
        return nullptr;
    }
    return instantiate(*reward, {nullptr, position, rotation});
}

void playParticles(const Ref<GameObject>& effect, std::string_view what) {
    show(effect, what);
    if (!effect) return;
    for (ParticleSystem* particles : effect->getComponentsInChildren<ParticleSystem>())
        particles->play();
}

} // namespace rl
