#include "content/levels/LevelTemplate.h"

#include "content/ContentErrors.h"
#include "content/TerrainCache.h"
#include "content/characters/Characters.h"
#include "content/meshes/ItemMeshes.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PropMeshes.h"
#include "content/scenes/SceneParts.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "mission/LevelController.h"
#include "npc/AI.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

MeshPtr barrelMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("Barrel");
        const Vec4 red{0.55f, 0.14f, 0.1f, 1}, band{0.25f, 0.25f, 0.27f, 1};
        b.prism(10, 0.4f, 0.4f, 1.1f, red);
        for (float y : {0.2f, 0.85f}) b.prism(10, 0.42f, 0.42f, 0.06f, band, place({0, y, 0}));
        return std::make_shared<Mesh>(std::move(b).build());
    }();
    return mesh;
}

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
        addMeshRenderer(*bomb.timeBombObject, bombPointMarkerMesh());
        for (const BlownObjectData& blown : data.objectsToDestroy) bomb.objectsToDestroy.emplace_back(blownObject(blown));
        return bomb;
    }
    // Crates and walls look and collide as the terrain's own; a barrel stands 1.1 m tall.
    GameObject* blownObject(const BlownObjectData& data) {
        struct Look {
            const char* name;
            Vec3 size;
            MeshPtr mesh;
        };
        const Look looks[] = {
            {"Crate", propInfo(PropKind::Crate).collider.halfExtents * 2.0f, propMesh(PropKind::Crate, biome_)},
            {"Wall", propInfo(PropKind::Wall).collider.halfExtents * 2.0f, propMesh(PropKind::Wall, biome_)},
            {"Barrel", {0.8f, 1.1f, 0.8f}, barrelMesh()},
        };
        const Look& look = looks[static_cast<size_t>(data.kind)];
        GameObject* o = marker(look.name, data.place);
        o->layer = GameLayer::Breakable;
        auto* box = o->addComponent<BoxCollider>();
        box->setSize(look.size);
        box->setCenter({0, look.size.y * 0.5f, 0});
        o->addComponent<Rigidbody>()->setKinematic(true);
        addMeshRenderer(*o, look.mesh);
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
