/*
 * Makes waves of NPCs and tracks those still alive. start() spawns the first wave or schedules it,
 * and update() spawns another once `Npcs` is empty, the time has come and the wave limit allows
 * it. spawnOne() adds to `Npcs`; unregisterSpawn() and the sweep in update() take entries out.
 */
#include "fps/WaveSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "fps/TargetRegistry.h"

namespace rl {

void WaveSpawner::start() {
    if (spawnOnStart)
        spawnWave();
    else
        nextWaveTime_ = world().clock.time + waveInterval;
}

void WaveSpawner::update() {
    // An NPC destroyed without being unregistered would otherwise hold back the next wave for
    // good.
    std::erase_if(Npcs, [](const Ref<NpcBrain>& npc) { return !npc; });
    if (mayStartWave()) spawnWave();
}

bool WaveSpawner::mayStartWave() const {
    // The interval runs from the last spawn, not from the last death: with 20 seconds and a wave
    // at 10, clearing it at 15 brings the next at 30, clearing it at 40 brings it at once.
    if (!Npcs.empty() || world().clock.time < nextWaveTime_) return false;
    return maxWaves <= 0 || wavesSpawned < maxWaves;
}

void WaveSpawner::spawnWave() {
    if (npcTemplates.empty()) {
        Log::warning("WaveSpawner " + gameObject().name + " has no NPC templates");
        return;
    }
    for (int i = 0; i < npcsPerWave; ++i)
        spawnOne(i);
    ++wavesSpawned;
    nextWaveTime_ = world().clock.time + waveInterval;
}

NpcBrain* WaveSpawner::spawnOne(int index) {
    if (!staging_) staging_ = world().createObject("Staging", &transform(), false);
    Vec3 position = transform().position();
    if (!spawnPoints.empty()) {
        // Points are shared in turn: with two, NPCs 0, 1 and 2 use points 0, 1 and 0. A destroyed
        // point falls back to the spawner's position.
        const auto& point = spawnPoints[static_cast<size_t>(index) % spawnPoints.size()];
        if (point) position = point->transform().position();
    }
    const auto& prefab =
        npcTemplates[static_cast<size_t>(Random::range(0, static_cast<int>(npcTemplates.size())))];
    GameObject* npcObject =
        prefab ? prefab(world(), {&staging_->transform(), position, {}}) : nullptr;
    NpcBrain* npc = npcObject ? npcObject->getComponent<NpcBrain>() : nullptr;
    if (!npc) {
        Log::error("WaveSpawner " + gameObject().name + ": a template made no NPC");
        if (npcObject) world().destroy(npcObject);
        return nullptr;
    }
    npc->spawned = true;
    npc->huntPlayer = huntPlayer;
    npc->waypointGroup = waypointGroup;
    npc->NPCSpawnerComponent = this;
    npcObject->transform().setParent(nullptr); // enabled here, with the fields above in place
    npc->SpawnNPC();
    Npcs.emplace_back(npc);
    return npc;
}

void WaveSpawner::unregisterSpawn(const NpcBrain& npc) {
    std::erase_if(Npcs, [&](const Ref<NpcBrain>& r) { return !r || r.get() == &npc; });
}

} // namespace rl
