#pragma once
// The kit's wave spawner: makes NPCs from templates at its spawn points, a wave at a time,
// hands each its route and hunting mode, and forgets them as they die. The next wave comes
// once a wave is gone and the interval has passed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace rl {

class NpcBrain;
class WaypointSet;

class WaveSpawner : public Component {
public:
    std::vector<Prefab> npcTemplates;
    std::vector<Ref<GameObject>> spawnPoints; // the spawner's own position when empty
    Ref<WaypointSet> waypointGroup;
    bool huntPlayer = true;
    int npcsPerWave = 3;
    float waveInterval = 20.0f;
    int maxWaves = 1; // 0: no limit
    bool spawnOnStart = true;

    // The NPCs of the waves that are still alive.
    std::vector<Ref<NpcBrain>> Npcs;
    int wavesSpawned = 0;

    void start() override;
    void update() override;

    void spawnWave();
    // Called by an NPC's damage receiver when it dies.
    void unregisterSpawn(const NpcBrain& npc);

private:
    NpcBrain* spawnOne(int index);
    bool mayStartWave() const;
    double nextWaveTime_ = 0.0;
    Ref<GameObject> staging_; // inactive holder: NPCs are set up before they are enabled
};

} // namespace rl
