#pragma once
// A spawn point for soldiers: a few spawn positions around it on the nav mesh, and while the
// mission runs one new soldier at a time from its templates, at most m_MaxCount alive, only
// while the player looks away (unless told otherwise), each handed the group's route.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Widgets.h"
#include "fps/TransformRef.h"

namespace rl {

class EnemyDead;
class WaypointSet;

class AIGroup : public Component {
public:
    Colour m_GroupColor{0.2f, 0.2f, 0.2f, 0.5f};
    bool m_EnableSpawning = true;
    bool m_MakeAgentsChildren = true;
    std::vector<Prefab> m_Templates;
    int maxObjectsToInstantiate = 20;
    float m_GroupRadius = 10.0f;
    int m_MaxCount = 3;
    float m_SpawnInterval = 30.0f;
    float m_LastUpdateTime = 0.0f;
    std::vector<Vec3> m_SpawnPoints;
    std::vector<Ref<EnemyDead>> m_AliveAgents;
    TransformRef m_Player;
    Ref<WaypointSet> waypointGroup;
    bool instantiateOnFacingPlayerFlag = false;
    float timeToStart = 0.0f;

    static constexpr float StartDelaySeconds = 3.0f;
    static constexpr float NavSearchDistance = 10.0f;
    // cos of about 53 degrees: the group must lie further off the view than this.
    static constexpr float FacingDot = 0.6f;

    void start() override;
    void update() override;

    GameObject* TrySpawn();
    void On_AgentDeath(EnemyDead& agent);

    // The player looks towards the group (within about 53 degrees of the view).
    bool playerFacesGroup() const;

private:
    void makeSpawnPoints();
    void snapSpawnPointsToNavMesh();
    std::vector<bool> snapped_;
};

} // namespace rl
