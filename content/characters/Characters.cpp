/*
 * Builds a whole character from a level's data: root object, walking agent, animation, behaviour,
 * weapon, body parts with hit zones, thermal look and health bar. A fixed profile per kind
 * supplies what the level leaves open. The builder works in a set order, because later steps read
 * what earlier ones stored: the body parts need the root's tag, the rig, the behaviour and the
 * thermal listener. The parts come from a layout that lists parents before their children, and
 * each part is collider, mesh and rig joint in one object.
 */
#include "content/characters/Characters.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/meshes/AnimalMeshes.h"
#include "content/meshes/ItemMeshes.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/SoldierMeshes.h"
#include "content/sounds/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterControllers.h"
#include "engine/anim/ProceduralRig.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fps/DamageReceiver.h"
#include "fps/GameLayers.h"
#include "fps/HealthBarWidget.h"
#include "fps/NpcWeapon.h"
#include "fps/TargetRegistry.h"
#include "fps/WaypointSet.h"
#include "npc/AI.h"
#include "npc/AIAnimal.h"
#include "npc/EnemyDead.h"
#include "npc/LocationDamageAnimal.h"
#include "weapons/ThermalVissionListner.h"

namespace rl {
namespace {

constexpr float HeadDamageMultiplier = 4.0f;
// Zones other than head and heart keep the multiplier their component starts with.
constexpr float HeartDamageMultiplier = 3.0f;

// What sets the kinds apart; the rest is the behaviour's defaults.
struct Profile {
    const char* name;
    // Decides the body, rig, meshes and sounds, but not the behaviour class, which isAnimalBrain
    // chooses.
    std::optional<Animal> animal; // empty: a soldier
    // Used when the level's data names no hit points of its own; damage below works the same way.
    float hitPoints;
    // The last resort for the side a character is on: a faction in the level's data comes first,
    // then the partner's.
    int faction;
    float runSpeed, walkSpeed;
    float eyeHeight;
    float barHeight;
    float agentRadius, agentHeight;
    // The weapon: a gun, or a bite when biteRange > 0.
    float damage, fireRate, biteRange;
    int burstShots;
    // For the kinds that bite this lies slightly beyond biteRange: 2.4 against 2.2 for the wolf,
    // 2.8 against 2.6 for the bear.
    float shootRange, shootAngle;
};

// The profiles are static, so the reference stays good for as long as a builder holds it. Deer and
// boar have neither damage nor a bite range; they do carry a weapon component, with zero damage
// unless the level's data sets some. A kind the switch does not know is built as a soldier.
const Profile& profileFor(CharacterKind kind) {
    static const Profile soldier{"Soldier", std::nullopt, 100,  2,     6.0f, 1.0f, 1.6f,  2.15f,
                                 0.4f,      1.85f,        8.0f, 0.15f, 0.0f, 3,    15.0f, 3.0f};
    static const Profile deer{"Deer", Animal::Deer, 60,   0,    7.0f, 1.2f, 1.2f,  1.75f,
                              0.45f,  1.4f,         0.0f, 1.0f, 0.0f, 1,    15.0f, 3.0f};
    static const Profile boar{"Boar", Animal::Boar, 120,  0,    6.5f, 1.0f, 0.7f,  1.2f,
                              0.45f,  0.9f,         0.0f, 1.0f, 0.0f, 1,    15.0f, 3.0f};
    static const Profile wolf{"Wolf", Animal::Wolf, 80,    2,    7.5f, 1.5f, 0.6f, 1.3f,
                              0.4f,   0.9f,         12.0f, 0.8f, 2.2f, 1,    2.4f, 25.0f};
    // Heavy and slow to bring down; it closes in at a run and swipes hard.
    static const Profile bear{"Bear", Animal::Bear, 260,   0,    7.5f, 1.1f, 1.1f, 1.75f,
                              0.6f,   1.3f,         28.0f, 1.2f, 2.6f, 1,    2.8f, 25.0f};
    switch (kind) {
    case CharacterKind::Bear:
        return bear;
    case CharacterKind::Deer:
        return deer;
    case CharacterKind::Boar:
        return boar;
    case CharacterKind::Wolf:
        return wolf;
    case CharacterKind::Soldier:
        break;
    }
    return soldier;
}

// Warm bodies: each face from a dull orange (facing down) to a hot yellow (facing up); heads
// run hotter.
MeshPtr thermalMesh(const MeshPtr& mesh, bool head) {
    if (!mesh) return nullptr;
    // The cache goes by the mesh's name, so two meshes that look different must have different
    // names, or the second would get the glow of the first. Head and body copies of one mesh are
    // kept apart by the suffix.
    return cachedMesh(mesh->name + (head ? "/thermalHead" : "/thermal"), [&] {
        Mesh glowing = *mesh;
        const Vec4 warm{0.95f, 0.35f, 0.08f, 1.0f}, hot{1.0f, 0.92f, 0.6f, 1.0f};
        for (size_t i = 0; i < glowing.colours.size(); ++i) {
            const float up = i < glowing.normals.size() ? glowing.normals[i].y : 0.0f;
            // A body face turned up gets 0.45 + 0.4 = 0.85, one turned sideways 0.45 and one
            // turned down 0.05. A head face turned up would reach 1.2 and is clamped to 1. A
            // vertex without a normal counts as sideways.
            const float heat = std::clamp(0.45f + 0.4f * up + (head ? 0.35f : 0.0f), 0.0f, 1.0f);
            glowing.colours[i] = glm::mix(warm, hot, heat);
        }
        return glowing;
    });
}

// How far a body's hit boxes may get from its feet: half as far again as at rest leaves room
// for every stride, lunge and fall the rig makes. The physics then places them only when a
// query or a contact comes near.
float partsReach(const BodyLayout& layout) {
    constexpr float Room = 1.5f;
    std::vector<std::pair<std::string_view, Vec3>> joints; // at rest, from the feet
    float farthest = 0.0f;
    for (const BodyPartInfo& part : layout.parts) {
        // Joints are given relative to the parent, so the parent's summed position must already be
        // in the list. A part whose parent is not found is measured from the feet.
        const auto parent = std::find_if(joints.begin(), joints.end(),
                                         [&](const auto& j) { return j.first == part.parent; });
        const Vec3 joint = part.joint + (parent != joints.end() ? parent->second : Vec3(0.0f));
        joints.emplace_back(part.name, joint);
        // Taking absolute values moves the box into the positive corner, where adding half the
        // size gives its farthest point. A centre at (-0.2, 1.6, 0) with size (0.2, 0.3, 0.2)
        // gives (0.3, 1.75, 0.1), about 1.78 from the feet, and a reach of about 2.67.
        const Vec3 corner = glm::abs(joint + part.colliderCentre) + 0.5f * part.colliderSize;
        farthest = std::max(farthest, glm::length(corner));
    }
    return Room * farthest;
}

// Only the wolf runs AIAnimal. Deer, boar and bear have animal bodies but run the same AI class as
// soldiers, so this is a different question from whether the profile names an animal. The
// behaviour, the hit zones and the animator's drive all depend on this one answer and must agree.
bool isAnimalBrain(CharacterKind kind) {
    return kind == CharacterKind::Wolf;
}

sounds::Ground groundFor(Environment biome) {
    switch (biome) {
    case Environment::DESERT:
        return sounds::Ground::Sand;
    case Environment::SNOW:
        return sounds::Ground::Snow;
    case Environment::GREEN:
        break;
    }
    return sounds::Ground::Grass;
}

// Serves for building a single character and is then thrown away. The pointers below start empty
// and are filled as build goes along, so the private steps cannot be called in just any order.
class CharacterBuilder {
public:
    CharacterBuilder(World& world, const CharacterData& data, Environment biome)
        : world_(world), data_(data), biome_(biome), profile_(profileFor(data.kind)) {}

    GameObject* build(const Spawn& spawn, const CharacterLinks& links) {
        root_ = beginPrefab(world_, spawn, profile_.name);
        root_->layer = GameLayer::Characters;
        // Set before the parts are made, since each hit zone copies the root's tag.
        root_->tag = tagForParts();
        addAgent();
        addAnimation();
        NpcBehaviour& brain = addBrain(links);
        addWeapon();
        // Must exist before addBodyParts, which enters every part's normal and thermal renderer in
        // its lists.
        thermal_ = root_->addComponent<ThermalVissionListner>();
        addBodyParts(brain);
        auto* receiver = root_->addComponent<DamageReceiver>();
        receiver->hitPoints = data_.hitPoints.value_or(profile_.hitPoints);
        receiver->dieWith = DieWith::Animation;
        receiver->RewardOnDeadFlag = data_.isThisAnimalToKill;
        auto* bar = root_->addComponent<HealthBarWidget>();
        bar->heightAboveOrigin = profile_.barHeight;
        // The bar counts in whole numbers, so 62.5 hit points show as 62. It is filled from the
        // receiver after the level's override has been applied, which makes it start full.
        bar->maxValue = static_cast<int>(receiver->hitPoints);
        bar->value = bar->maxValue;
        receiver->eNPCHealthBar = bar;
        root_->addComponent<EnemyDead>();
        if (data_.partner) addFriendMarker();
        return finishPrefab(root_);
    }

private:
    // Tells the partner from the enemies at a glance: a green marker over the head that does
    // not block shots (no collider) and is seen at any distance (no shadow).
    void addFriendMarker() {
        GameObject* marker = world_.createObject("FriendMarker", &root_->transform());
        // Sits 0.35 above the health bar's height, which puts it at 2.5 for a soldier. As a child
        // of the root it moves along with the character.
        marker->transform().setLocalPosition({0.0f, profile_.barHeight + 0.35f, 0.0f});
        auto* renderer = marker->addComponent<MeshRenderer>();
        renderer->mesh = friendMarkerMesh();
        renderer->castShadows = false;
    }

    std::string tagForParts() const {
        // Being a partner wins over being a target: a character marked as both is tagged as an
        // NPC.
        if (data_.partner) return "NPC";
        return data_.isThisAnimalToKill ? "AnimalHit" : "Untagged";
    }
    // The two AI types that see and then run or attack drive their animator by triggers, the
    // others by a state number. The wolf is excluded first because its behaviour takes no aiType.
    bool usesTriggers() const {
        return !isAnimalBrain(data_.kind) &&
               (data_.aiType == static_cast<int>(AIType::SeeAndRun) ||
                data_.aiType == static_cast<int>(AIType::SeeAndAttack));
    }

    // Joins the crowd before the behaviour asks whether it stands on the mesh.
    // The agent walks the character; a kinematic body on the root carries its hit boxes as one
    // object in the physics world, so they move together and trip triggers such as mines.
    void addAgent() {
        auto* agent = root_->addComponent<NavAgent>();
        agent->radius = profile_.agentRadius;
        agent->height = profile_.agentHeight;
        auto* body = root_->addComponent<Rigidbody>();
        // The agent moves the root, so physics must neither push it nor pull it down.
        body->setKinematic(true);
        body->setUseGravity(false);
        // Worked out from the layout rather than from the objects, because the body parts have not
        // been made yet.
        body->setPartsReach(partsReach(layout()));
    }

    void addAnimation() {
        // The drive picks the controller variant within either family, so an animal that runs the
        // soldiers' AI still gets an animal controller.
        const AnimDrive drive = usesTriggers() ? AnimDrive::Triggers : AnimDrive::StateInteger;
        root_->addComponent<Animator>(profile_.animal ? animalAnimatorController(drive)
                                                      : soldierAnimatorController(drive));
        rig_ = root_->addComponent<ProceduralRig>(profile_.animal ? RigKind::Quadruped
                                                                  : RigKind::Biped);
    }

    // Creates the behaviour and fills in the settings both classes share through NpcBehaviour. The
    // AI type, the target flag and the place to flee to exist only on the AI branch, so a wolf
    // takes none of them from the level.
    NpcBehaviour& addBrain(const CharacterLinks& links) {
        NpcBehaviour* brain = nullptr;
        if (isAnimalBrain(data_.kind)) {
            brain = root_->addComponent<AIAnimal>();
        } else {
            auto* soldier = root_->addComponent<AI>();
            soldier->aiType = static_cast<AIType>(data_.aiType);
            soldier->isThisAnimalToKill = data_.isThisAnimalToKill;
            soldier->targetPositionWhereToRun = links.fleeTo;
            brain = soldier;
        }
        // The level's faction wins, then 1 for a partner, then the kind's own.
        brain->factionNum = data_.factionNum.value_or(data_.partner ? 1 : profile_.faction);
        brain->followOnUse = data_.partner;
        brain->walkOnPatrol = data_.walkOnPatrol;
        brain->standWatch = data_.standWatch;
        brain->patrolOnce = data_.patrolOnce;
        brain->huntPlayer = data_.huntPlayer;
        brain->waypointGroup = links.route;
        brain->runSpeed = profile_.runSpeed;
        brain->walkSpeed = profile_.walkSpeed;
        brain->eyeHeight = profile_.eyeHeight;
        brain->shootRange = profile_.shootRange;
        brain->shootAngle = profile_.shootAngle;
        brain->walkStepTime = 0.55f;
        brain->runStepTime = 0.32f;
        // Without a reaction time in the data the behaviour keeps its own default.
        if (data_.reactionTime) brain->delayShootTime = *data_.reactionTime;
        // All takes of the footstep for this ground are added, giving the behaviour several to
        // choose from.
        for (int take = 0; take < sounds::FootstepTakes; ++take)
            brain->footSteps.push_back(sounds::footstep(groundFor(biome_), take));
        addVoice(*brain);
        return *brain;
    }

    // Soldiers get no voice here, and deer and boar get an alert call but no taunt.
    void addVoice(NpcBehaviour& brain) const {
        switch (data_.kind) {
        case CharacterKind::Deer:
            brain.alertSnds = {sounds::deerCall()};
            break;
        case CharacterKind::Boar:
            brain.alertSnds = {sounds::boarGrunt()};
            break;
        case CharacterKind::Wolf:
            brain.alertSnds = {sounds::wolfGrowl()};
            brain.tauntSnds = {sounds::wolfGrowl(), sounds::wolfHowl()};
            break;
        case CharacterKind::Bear:
            brain.alertSnds = {sounds::bearRoar()};
            brain.tauntSnds = {sounds::bearHuff()};
            break;
        case CharacterKind::Soldier:
            break;
        }
    }

    // Every kind gets the weapon component, whether it shoots, bites or does neither; the bite
    // range sets a biting animal apart from a gunman.
    void addWeapon() {
        auto* weapon = root_->addComponent<NpcWeapon>();
        weapon->damage = data_.damage.value_or(profile_.damage);
        weapon->fireRate = profile_.fireRate;
        weapon->burstShots = profile_.burstShots;
        weapon->biteRange = profile_.biteRange;
        if (profile_.animal) {
            if (data_.kind == CharacterKind::Wolf) weapon->fireSnd = sounds::wolfGrowl();
            if (data_.kind == CharacterKind::Bear) weapon->fireSnd = sounds::bearRoar();
            // Animals stop here: they have no muzzle or flash, and deer and boar no attack sound
            // either.
            return;
        }
        weapon->fireSnd = sounds::rifleShot();
        GameObject* muzzle = world_.createObject("Muzzle", &root_->transform());
        // Placed relative to the root and not to an arm, so the flash keeps its place in front of
        // the body whatever the rig does with the arms.
        muzzle->transform().setLocalPosition({0.2f, 1.4f, 0.55f});
        auto* flash = muzzle->addComponent<ParticleSystem>();
        // Otherwise the flash would go off once as the character appears.
        flash->playOnEnable = false;
        flash->duration = 0.05f;
        flash->burstCount = 6;
        flash->startLifetime = 0.06f;
        flash->startSpeed = 2.0f;
        flash->startSize = 0.15f;
        flash->startColour = {1.0f, 0.85f, 0.4f, 1.0f};
        weapon->muzzleFlash = flash;
    }

    const BodyLayout& layout() const {
        return profile_.animal ? animalLayout(*profile_.animal) : soldierLayout();
    }
    MeshPtr partMesh(std::string_view part) const {
        // The look number matters for soldiers alone; without one they wear camouflage 0 of their
        // ground.
        return profile_.animal ? animalPartMesh(*profile_.animal, part)
                               : soldierPartMesh(part, camoFor(biome_, data_.look.value_or(0)));
    }

    void addBodyParts(NpcBehaviour& brain) {
        const BodyLayout& parts = layout();
        for (const BodyPartInfo& info : parts.parts) {
            // The search sees only objects made so far, so the layout must list each parent before
            // its children. An empty parent name means the part hangs directly on the root.
            Transform* parent = info.parent.empty() ? &root_->transform() : findPart(info.parent);
            GameObject* part = world_.createObject(std::string(info.name), parent);
            part->transform().setLocalPosition(info.joint);
            auto* look = part->addComponent<MeshRenderer>();
            look->mesh = partMesh(info.name);
            addHitZone(*part, info.colliderCentre, info.colliderSize,
                       static_cast<BodyPart>(info.zone), brain);
            // Comes after the mesh is set, because the thermal copy is made from it.
            addThermalLook(*part, *look, static_cast<BodyPart>(info.zone) == BodyPart::HeadShot);
            rig_->bindPart(info.name, part->transform());
        }
        // Added last, since the heart hangs on one of the parts made in the loop.
        addHeart(parts, brain);
    }

    // The heart is a plate through the chest, a little proud of its front and back, so a ray
    // aimed at it meets it before the part around it.
    void addHeart(const BodyLayout& parts, NpcBehaviour& brain) {
        const BodyPartInfo* holder = parts.find(parts.heartPart);
        Transform* holderPart = holder ? findPart(holder->name) : nullptr;
        // A layout that names no heart part, or one not found, simply gives a character without a
        // heart zone.
        if (!holderPart) return;
        GameObject* heart = world_.createObject("Heart", holderPart);
        // Height and side come from the heart's own data, but depth follows the part around it. A
        // chest 0.30 deep gives a plate 0.32 deep, standing out 0.01 at the front and at the back.
        const Vec3 centre{parts.heartCentre.x, parts.heartCentre.y, holder->colliderCentre.z};
        const Vec3 size{parts.heartSize.x, parts.heartSize.y, holder->colliderSize.z + 0.02f};
        addHitZone(*heart, centre, size, BodyPart::HeartShot, brain);
    }

    // Makes one object a place that can be hit. The damage component is chosen by the same test as
    // the behaviour, so the two match: the wolf's zones are not handed a behaviour or a body part,
    // while those of the other kinds get both.
    void addHitZone(GameObject& part, const Vec3& centre, const Vec3& size, BodyPart bodyPart,
                    NpcBehaviour& brain) {
        part.layer = GameLayer::Characters;
        part.tag = root_->tag;
        auto* box = part.addComponent<BoxCollider>();
        box->setCenter(centre);
        box->setSize(size);
        DamageZone* zone = nullptr;
        if (isAnimalBrain(data_.kind)) {
            zone = part.addComponent<LocationDamageAnimal>();
        } else {
            auto* soldierPart = part.addComponent<BodyPartReceiver>();
            soldierPart->AIComponent = &brain;
            soldierPart->bodyPart = bodyPart;
            zone = soldierPart;
        }
        // Despite the field's name, every zone gets this flesh sound, not just the head.
        zone->headShot = sounds::impact(sounds::Material::Flesh);
        // Set after the branch, so head and heart count for more on wolves too.
        if (bodyPart == BodyPart::HeadShot) zone->damageMultiplier = HeadDamageMultiplier;
        if (bodyPart == BodyPart::HeartShot) zone->damageMultiplier = HeartDamageMultiplier;
    }

    // The part as thermal vision shows it, hidden until then; on the characters' layer, which
    // the thermal camera shows through whatever stands in front.
    void addThermalLook(GameObject& part, MeshRenderer& look, bool head) {
        // A child at the part's own origin, so the glow follows every movement the rig gives the
        // part.
        GameObject* glow = world_.createObject("Thermal", &part.transform());
        glow->layer = GameLayer::Characters;
        auto* thermal = glow->addComponent<MeshRenderer>();
        thermal->mesh = thermalMesh(look.mesh, head);
        // The heat is already in the vertex colours, and lighting would darken them.
        thermal->material.unlit = true;
        thermal->castShadows = false;
        // The part's own renderer and its glow are entered together below, so the same index in
        // the normal and thermal lists means the same part.
        thermal->setEnabled(false);
        (head ? thermal_->head : thermal_->body).push_back(&look);
        (head ? thermal_->head_thermal : thermal_->body_thermal).push_back(thermal);
    }

    // Returns the first match, searching from the root down, parents before children. Part names
    // must therefore be unique and differ from the helper objects already hanging there, such as
    // Muzzle and Thermal.
    Transform* findPart(std::string_view name) const {
        for (Transform* t : allParts())
            if (t->gameObject().name == name) return t;
        return nullptr;
    }
    // Gathered afresh on each call, because the tree grows while the parts are being added.
    std::vector<Transform*> allParts() const {
        std::vector<Transform*> out;
        collect(root_->transform(), out);
        return out;
    }
    static void collect(Transform& t, std::vector<Transform*>& out) {
        out.push_back(&t);
        for (Transform* child : t.children())
            collect(*child, out);
    }

    World& world_;
    // Held by reference, so the caller's data must last until build returns.
    const CharacterData& data_;
    Environment biome_;
    const Profile& profile_;
    GameObject* root_ = nullptr;
    ProceduralRig* rig_ = nullptr;
    ThermalVissionListner* thermal_ = nullptr;
};

} // namespace

GameObject* spawnCharacter(World& world, const Spawn& spawn, const CharacterData& data,
                           Environment biome, const CharacterLinks& links) {
    // The builder lives only for this call, which is why it may hold references to the arguments.
    return CharacterBuilder(world, data, biome).build(spawn, links);
}

Prefab characterTemplate(const CharacterData& data, Environment biome) {
    // Data and biome are captured by value, so the template can be kept and used after the
    // caller's data is gone. No links are passed, so characters spawned this way get the default
    // ones.
    return [data, biome](World& world, const Spawn& spawn) {
        return spawnCharacter(world, spawn, data, biome);
    };
}

GameObject* buildNpcManager(World& world) {
    GameObject* manager = world.createObject("NPC Manager");
    manager->addComponent<TargetRegistry>();
    return manager;
}

} // namespace rl
