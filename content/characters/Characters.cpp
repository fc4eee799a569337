#include "content/characters/Characters.h"

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "npc/AI.h"

namespace rl {
namespace {

const char* kindName(CharacterKind kind) {
    switch (kind) {
    case CharacterKind::Soldier: return "Soldier";
    case CharacterKind::Deer: return "Deer";
    case CharacterKind::Boar: return "Boar";
    case CharacterKind::Wolf: return "Wolf";
    }
    return "Character";
}

} // namespace

GameObject* spawnCharacter(World& world, Transform* parent, const CharacterData& data, const Vec3& position) {
    GameObject* root = beginPrefab(world, {parent, position, math::euler(0, data.place.heading, 0)}, kindName(data.kind));
    root->layer = GameLayer::Characters;
    if (data.isThisAnimalToKill) root->tag = "AnimalHit";
    auto* ai = root->addComponent<AI>();
    ai->aiType = static_cast<AIType>(data.aiType);
    ai->isThisAnimalToKill = data.isThisAnimalToKill;
    ai->walkOnPatrol = data.walkOnPatrol;
    auto* body = root->addComponent<CapsuleCollider>();
    const bool soldier = data.kind == CharacterKind::Soldier;
    body->setRadius(soldier ? 0.35f : 0.45f);
    body->setHeight(soldier ? 1.8f : 1.3f);
    body->setCenter({0, soldier ? 0.9f : 0.65f, 0});
    return finishPrefab(root);
}

} // namespace rl
