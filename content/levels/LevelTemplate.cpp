#include "content/levels/LevelTemplate.h"

#include "content/ContentErrors.h"
#include "content/TerrainCache.h"
#include "content/characters/Characters.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "mission/LevelController.h"
#include "npc/AI.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

class LevelBuilder {
public:
    LevelBuilder(World& world, const LevelData& data)
        : world_(world), data_(data), biome_(static_cast<Biome>(data.environmentType)) {}

    GameObject* build(const Spawn& spawn) {
        root_ = beginPrefab(world_, spawn, "Level");
        auto* level = root_->addComponent<LevelController>();
        level->environmentType = static_cast<Environment>(data_.environmentType);
        level->remainingTimeForLevel = data_.remainingTimeForLevel;
        level->animalsTokill = data_.animalsTokill;
        level->animalsToKillWithHeadShoot = data_.animalsToKillWithHeadShoot;
        level->animalsToKillWithHeartShoot = data_.animalsToKillWithHeartShoot;
        level->timeToComplete = data_.timeToComplete;
        level->navmeshAgentSpeed = data_.navmeshAgentSpeed;
        level->enemiesToKillsFirstPart = data_.enemiesToKillsFirstPart;
        level->objectiveText = data_.objectiveText;
        level->objectiveDescription = data_.objectiveDescription;
        level->playerPosition = marker("PlayerStart", data_.playerPosition);
        level->objectiveCameraPositionToStart = marker("BriefingCameraStart", data_.objectiveCameraPositionToStart);
        level->objectiveCamerasTargetTransform = marker("BriefingTarget", data_.objectiveCamerasTargetTransform);
        level->targetPositionToMove = marker("NextPoint", data_.targetPositionToMove);
        for (size_t i = 0; i < data_.timeBombs.size(); ++i) level->timeBombs.push_back(bombPoint(data_.timeBombs[i], i));
        GameObject* characters = world_.createObject("Characters", &root_->transform());
        for (const CharacterData& c : data_.characters)
            if (GameObject* o = spawnCharacter(world_, &characters->transform(), c, position(c.place)))
                level->animalsInThisLevel.emplace_back(o->getComponent<AI>());
        return finishPrefab(root_);
    }

private:
    Vec3 position(const Place& p) const {
        const float y = p.y ? *p.y : groundHeight(biome_, p.x, p.z);
        return {p.x, y + p.aboveGround, p.z};
    }
    GameObject* marker(const std::string& name, const Place& p) {
        GameObject* o = world_.createObject(name, &root_->transform());
        o->transform().setPositionAndRotation(position(p), math::euler(0, p.heading, 0));
        return o;
    }
    TimeBomb bombPoint(const TimeBombData& data, size_t index) {
        TimeBomb bomb;
        bomb.timeBombObject = marker("TimeBombPoint" + std::to_string(index), data.place);
        for (const BlownObjectData& blown : data.objectsToDestroy) bomb.objectsToDestroy.emplace_back(blownObject(blown));
        return bomb;
    }
    GameObject* blownObject(const BlownObjectData& data) {
        static const char* names[] = {"Crate", "Wall", "Barrel"};
        static const Vec3 sizes[] = {{1.2f, 1.2f, 1.2f}, {4.0f, 2.2f, 0.4f}, {0.8f, 1.1f, 0.8f}};
        const auto kind = static_cast<size_t>(data.kind);
        GameObject* o = marker(names[kind], data.place);
        o->layer = GameLayer::Breakable;
        auto* box = o->addComponent<BoxCollider>();
        box->setSize(sizes[kind]);
        box->setCenter({0, sizes[kind].y * 0.5f, 0});
        o->addComponent<Rigidbody>()->setKinematic(true);
        return o;
    }

    World& world_;
    const LevelData& data_;
    Biome biome_;
    GameObject* root_ = nullptr;
};

} // namespace

Prefab levelTemplate(const LevelParseResult& parsed) {
    if (!parsed.level) {
        return [error = parsed.error](World& world, const Spawn&) -> GameObject* {
            reportContentError(error);
            world.loadScene(GlobalConstant::mainMenuSceneName);
            return nullptr;
        };
    }
    return [data = *parsed.level](World& world, const Spawn& spawn) { return LevelBuilder(world, data).build(spawn); };
}

} // namespace rl
