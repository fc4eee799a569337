/*
 * Builds an outdoor scene for one biome from a terrain description that holds a palette, a mesh, a
 * height field, water bodies and props. The returned builder only remembers the biome; when it
 * runs, it chooses a layout, fetches the description and adds sky, sound, ground, water and props
 * in turn. The nav mesh is built last because it is collected from the static geometry the earlier
 * steps have put in the scene. Visible shapes and colliders are made side by side from the same
 * description, so what is seen and what is walked on agree.
 */
#include "content/scenes/TerrainScene.h"

#include <memory>

#include "content/TerrainCache.h"
#include "content/meshes/PropMeshes.h"
#include "content/scenes/SceneParts.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "fps/GameLayers.h"
#include "props/WaterMove.h"

namespace rl {
namespace {

constexpr float AmbienceVolume = 0.45f;

Colour colourOf(const Vec4& v) {
    return {v.r, v.g, v.b, v.a};
}

} // namespace

// Stands outside the unnamed namespace so that other scenes can light themselves from a palette.
// It hands back the settings for a caller that wants to adjust them; buildTerrain ignores the
// result.
RenderSettings* addSkyAndSun(World& world, const TerrainPalette& palette) {
    GameObject* sky = world.createObject("RenderSettings");
    auto* settings = sky->addComponent<RenderSettings>();
    settings->skyTop = colourOf(palette.skyTop);
    settings->skyHorizon = colourOf(palette.skyHorizon);
    settings->fogColour = colourOf(palette.fogColour);
    settings->fogStart = palette.fogStart;
    settings->fogEnd = palette.fogEnd;
    settings->ambientSky = colourOf(palette.ambientSky);
    settings->ambientGround = colourOf(palette.ambientGround);

    GameObject* sun = world.createObject("Sun");
    // The sun's direction is held by the object's forward axis; the light component gets only
    // colour and strength.
    sun->transform().setForward(palette.sunDirection);
    auto* light = sun->addComponent<Light>();
    light->colour = colourOf(palette.sunColour);
    light->intensity = palette.sunIntensity;
    return settings;
}

namespace {

void addGround(World& world, const TerrainDescription& terrain) {
    GameObject* ground = world.createObject("Terrain");
    ground->tag = "scene";
    ground->layer = 0;
    addMeshRenderer(*ground, std::make_shared<Mesh>(toMesh(terrain.mesh)));
    // The collider's origin is its first sample.
    GameObject* collider = world.createObject("TerrainCollider", &ground->transform());
    // The collider is on an object of its own, so it needs the tag as well as its parent.
    collider->tag = "scene";
    const HeightField& field = terrain.heights;
    // Only x and z are shifted to the field's corner. The samples are passed on as they are, so y
    // stays 0; adding the lowest height here would raise the ground a second time.
    collider->transform().setPosition({field.minBounds().x, 0.0f, field.minBounds().z});
    std::vector<float> heights;
    const int n = field.samplesPerSide();
    heights.reserve(static_cast<size_t>(n * n));
    // Row by row with i running fastest, so sample (i, j) lands at index j * n + i: with n = 3,
    // sample (2, 1) is number 5. Swapping the loops would mirror the ground across its diagonal.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            heights.push_back(field.sample(i, j));
    collider->addComponent<HeightFieldCollider>()->setHeights(n, n, field.spacing(),
                                                              std::move(heights));
}

void addProp(World& world, GameObject& parent, const Prop& prop, Environment biome) {
    const PropInfo& info = propInfo(prop.kind);
    GameObject* object = world.createObject(std::string(info.name), &parent.transform());
    object->layer = 0;
    object->transform().setPosition(prop.position);
    // Only the yaw is applied, so a prop stands upright even on a slope.
    object->transform().setEulerAngles({0.0f, prop.yawDegrees, 0.0f});
    object->transform().setLocalScale(prop.scale);
    MeshRenderer* renderer = addMeshRenderer(*object, propMesh(prop.kind, prop.position, biome));
    // Plants thin out with distance on the lower quality presets; rocks and buildings stay.
    renderer->detail = prop.kind == PropKind::Cactus || prop.kind == PropKind::Pine ||
                       prop.kind == PropKind::BroadleafTree;
    const PropCollider& shape = info.collider;
    if (shape.shape == ColliderShape::Box) {
        auto* box = object->addComponent<BoxCollider>();
        // The description stores half sizes measured about the middle, while a prop's origin is at
        // its foot. Half extents of 1.5 in y give a box 3 high centred at 1.5, which spans 0 to 3.
        box->setSize(shape.halfExtents * 2.0f);
        box->setCenter({0.0f, shape.halfExtents.y, 0.0f});
    } else {
        // Every shape other than Box ends up here, so a new collider shape needs its own branch.
        // The centre is again raised by half the height.
        auto* capsule = object->addComponent<CapsuleCollider>();
        capsule->setRadius(shape.radius);
        capsule->setHeight(shape.height);
        capsule->setCenter({0.0f, shape.height * 0.5f, 0.0f});
    }
}

// The terrain's own sound under everything else: wind, or birds and insects.
void addAmbience(World& world, Environment biome) {
    // Any biome that is neither GREEN nor SNOW gets the desert wind.
    const sounds::Ambience kind = biome == Environment::GREEN  ? sounds::Ambience::ForestLife
                                  : biome == Environment::SNOW ? sounds::Ambience::SnowWind
                                                               : sounds::Ambience::DesertWind;
    auto* source = world.createObject("Ambience")->addComponent<AudioSource>();
    source->clip = sounds::ambience(kind);
    source->loop = true;
    source->volume = AmbienceVolume;
    source->play();
}

// One box of water per lake, or per stretch of a stream, from its bed to its surface. It is
// tagged "Water" for the walker and the shots, on the water layer that collides with nothing
// (the player wades in), and kinematic so the nav mesh is not baked over it.
void addWaterVolume(World& world, GameObject& water, Vec2 from, Vec2 to, const WaterBody& body) {
    GameObject* volume = world.createObject("WaterVolume", &water.transform());
    volume->tag = "Water";
    volume->layer = GameLayer::Water;
    // The path points are flat: their y is the world's z.
    const Vec2 middle = (from + to) * 0.5f;
    const float depth = body.surface - body.bed;
    // Halfway between bed and surface: a surface at 2 and a bed at -1 give a depth of 3 and a
    // centre at 0.5.
    volume->transform().setPosition({middle.x, body.surface - depth * 0.5f, middle.y});
    const Vec2 along = to - from;
    // A lake passes the same point twice, which leaves no direction to look along, so its box
    // keeps the default rotation.
    if (glm::length(along) > 0.0f)
        volume->transform().setRotation(math::lookRotation({along.x, 0.0f, along.y}));
    auto* box = volume->addComponent<BoxCollider>();
    // The length grows by one radius at both ends, so neighbouring stretches overlap where a
    // stream bends. A stretch 6 long with radius 2 gives a box 4 by 10; a lake with radius 5 gives
    // 10 by 10.
    box->setSize({body.radius * 2.0f, depth, glm::length(along) + body.radius * 2.0f});
    volume->addComponent<Rigidbody>()->setKinematic(true);
}

void addWater(World& world, const TerrainDescription& terrain) {
    PhysicsWorld& physics = PhysicsWorld::of(world);
    // Covers all 32 layers, the water layer itself included, before the first volume exists.
    for (int layer = 0; layer < 32; ++layer)
        physics.setLayerCollision(GameLayer::Water, layer, false);
    for (const WaterBody& body : terrain.water) {
        GameObject* water = world.createObject("Water");
        water->tag = "Water";
        water->layer = GameLayer::Water;
        MeshRenderer* surface = addMeshRenderer(
            *water, std::make_shared<Mesh>(
                        toMesh(buildWaterMesh(terrain.heights, body, terrain.palette.water))));
        surface->castShadows = false;
        // The palette stores opacity and the material wants the opposite: an alpha of 0.7 becomes
        // a transparency of 0.3.
        surface->material.transparency = 1.0f - terrain.palette.water.a;
        water->addComponent<WaterMove>()->material = surface;
        // A path of one point is a lake and gets one volume. A path of four points gets three, one
        // per pair of neighbours; an empty path leaves just the surface.
        if (body.path.size() == 1) addWaterVolume(world, *water, body.path[0], body.path[0], body);
        for (size_t k = 1; k < body.path.size(); ++k)
            addWaterVolume(world, *water, body.path[k - 1], body.path[k], body);
    }
}

void buildTerrain(World& world, Scene& scene, Environment biome) {
    const TerrainLayout layout = chosenTerrainLayout(world, biome);
    const TerrainDescription& terrain = terrainFor(layout);
    addSkyAndSun(world, terrain.palette);
    addAmbience(world, biome);
    addGround(world, terrain);
    addWater(world, terrain);
    GameObject* props = world.createObject("Props");
    for (const Prop& prop : terrain.props)
        addProp(world, *props, prop, biome);
    // Must follow everything that blocks or carries a walker, since whatever is added later is not
    // in the collected geometry.
    NavWorld::of(world).build(NavWorld::collectStaticGeometry(scene),
                              DataFolder::inside("navcache"), &scene);
}

} // namespace

// The biome is captured by value, so the builder can be stored and run long after this call.
SceneBuilder terrainSceneBuilder(Environment biome) {
    return [biome](World& world, Scene& scene) { buildTerrain(world, scene, biome); };
}

} // namespace rl
