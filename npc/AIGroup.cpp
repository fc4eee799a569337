/*
 * Spawns soldiers around the group's position over time. At the start it scatters the spawn points
 * and finds the player; after that each update passes a chain of tests (start delay, interval,
 * living count, the player's view, remaining budget) before TrySpawn makes one soldier. TrySpawn
 * enters it in m_AliveAgents, and its death event or the sweep in update takes it out, which frees
 * a place.
 */
#include "npc/AIGroup.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "npc/AI.h"
#include "npc/EnemyDead.h"
#include "npc/PlayerDead.h"

namespace rl {

// At creation, after the first enabling.
void AIGroup::start() {
    makeSpawnPoints();
    // If neither lookup finds a player, m_Player stays empty and playerFacesGroup() answers false,
    // so the view never holds back a spawn.
    if (PlayerDead* player = PlayerDead::Instance())
        m_Player = &player->transform();
    else if (GameObject* tagged = world().findWithTag("Player"))
        m_Player = &tagged->transform();
}

void AIGroup::makeSpawnPoints() {
    m_SpawnPoints.clear();
    snapped_.clear();
    for (int i = 0; i < m_MaxCount; ++i) {
        const Vec2 a = Random::insideUnitCircle();
        const Vec2 b = Random::insideUnitCircle();
        // x and z come from two separate draws, so with a radius of 10 a point can lie up to about
        // 14.1 from the centre, in a corner of the square.
        m_SpawnPoints.push_back(transform().position() + Vec3(a.x, 0.0f, b.y) * m_GroupRadius);
        snapped_.push_back(false);
    }
    snapSpawnPointsToNavMesh();
}

// A point with no mesh near it is kept as it is. The terrain's mesh may arrive after the group,
// so points that found none try again before each spawn.
void AIGroup::snapSpawnPointsToNavMesh() {
    NavWorld& nav = NavWorld::of(world());
    for (size_t i = 0; i < m_SpawnPoints.size(); ++i) {
        if (snapped_[i]) continue;
        if (auto onMesh = nav.nearestPoint(m_SpawnPoints[i], NavSearchDistance)) {
            m_SpawnPoints[i] = *onMesh;
            snapped_[i] = true;
        }
    }
}

bool AIGroup::playerFacesGroup() const {
    if (!m_Player) return false;
    const Vec3 v = transform().position() - m_Player->position();
    // Scaling by the length avoids a division by zero: a group 10 away is faced from a dot product
    // of 6 up, and a player exactly on the group's position counts as facing it.
    return glm::dot(m_Player->forward(), v) >= FacingDot * glm::length(v);
}

void AIGroup::update() {
    timeToStart += world().clock.deltaTime;
    if (timeToStart < StartDelaySeconds) return;
    std::erase_if(m_AliveAgents, [](const Ref<EnemyDead>& agent) { return !agent; });
    if (!m_EnableSpawning || world().clock.time <= m_LastUpdateTime) return;
    if (static_cast<int>(m_AliveAgents.size()) >= m_MaxCount) return;
    if (!instantiateOnFacingPlayerFlag && playerFacesGroup()) return;
    if (maxObjectsToInstantiate > 0) TrySpawn();
}

GameObject* AIGroup::TrySpawn() {
    // Set before the checks, so a failed attempt also waits the whole interval instead of trying
    // again next frame.
    m_LastUpdateTime = static_cast<float>(world().clock.time) + m_SpawnInterval;
    if (m_SpawnPoints.empty() || m_Templates.empty()) return nullptr;
    snapSpawnPointsToNavMesh();
    const Vec3 at = m_SpawnPoints[static_cast<size_t>(
        Random::range(0, static_cast<int>(m_SpawnPoints.size())))];
    const Prefab& prefab =
        m_Templates[static_cast<size_t>(Random::range(0, static_cast<int>(m_Templates.size())))];
    const Quat yaw = math::euler(0.0f, Random::range(-360.0f, 360.0f), 0.0f);
    GameObject* soldier = prefab ? prefab(world(), {nullptr, at, yaw}) : nullptr;
    if (!soldier) return nullptr;

    if (!waypointGroup) {
        Log::info("waypointGroup is Null");
    } else if (AI* ai = soldier->getComponent<AI>(); ai && !ai->waypointGroup) {
        ai->waypointGroup = waypointGroup;
        ai->SpawnNPC();
    }
    // Only a soldier that was really made uses up the budget.
    maxObjectsToInstantiate -= 1;
    if (m_MakeAgentsChildren) soldier->transform().setParent(&transform(), true);
    // A soldier without EnemyDead is never listed, so it doesn't count towards m_MaxCount.
    if (auto* dead = soldier->getComponent<EnemyDead>()) {
        m_AliveAgents.emplace_back(dead);
        Ref<EnemyDead> handle(dead);
        Ref<AIGroup> group(this);
        dead->OnDead->add([group, handle] {
            // Both handles are tested because the group or the soldier may be gone when the event
            // is raised.
            if (group && handle) group->On_AgentDeath(*handle);
        });
    }
    return soldier;
}

void AIGroup::On_AgentDeath(EnemyDead& agent) {
    std::erase_if(m_AliveAgents, [&](const Ref<EnemyDead>& r) { return !r || r.get() == &agent; });
}

} // namespace rl
