#include "content/scenes/TerrainScene.h"

#include <memory>

#include "content/TerrainCache.h"
#include "content/meshes/PropMeshes.h"
#include "content/scenes/SceneParts.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace rl {
namespace {

Colour colourOf(const Vec4& v) {
    return {v.r, v.g, v.b, v.a};
}

void addSkyAndSun(World& world, const TerrainPalette& palette) {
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
    sun->transform().setForward(palette.sunDirection);
    auto* light = sun->addComponent<Light>();
    light->colour = colourOf(palette.sunColour);
    light->intensity = palette.sunIntensity;
}

void addGround(World& world, const TerrainDescription& terrain) {
    GameObject* ground = world.createObject("Terrain");
    ground->tag = "scene";
    ground->layer = 0;
    addMeshRenderer(*ground, std::make_shared<Mesh>(toMesh(terrain.mesh)));
    // The collider's origin is its first sample.
    GameObject* collider = world.createObject("TerrainCollider", &ground->transform());
    collider->tag = "scene";
    const HeightField& field = terrain.heights;
    collider->transform().setPosition({field.minBounds().x, 0.0f, field.minBounds().z});
    std::vector<float> heights;
    const int n = field.samplesPerSide();
    heights.reserve(static_cast<size_t>(n * n));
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
    object->transform().setEulerAngles({0.0f, prop.yawDegrees, 0.0f});
    object->transform().setLocalScale(prop.scale);
    addMeshRenderer(*object, propMesh(prop.kind, prop.position, biome));
    const PropCollider& shape = info.collider;
    if (shape.shape == ColliderShape::Box) {
        auto* box = object->addComponent<BoxCollider>();
        box->setSize(shape.halfExtents * 2.0f);
        box->setCenter({0.0f, shape.halfExtents.y, 0.0f});
    } else {
        auto* capsule = object->addComponent<CapsuleCollider>();
        capsule->setRadius(shape.radius);
        capsule->setHeight(shape.height);
        capsule->setCenter({0.0f, shape.height * 0.5f, 0.0f});
    }
}

void buildTerrain(World& world, Scene& scene, Environment biome) {
    const TerrainDescription& terrain = terrainFor(biome);
    addSkyAndSun(world, terrain.palette);
    addGround(world, terrain);
    GameObject* props = world.createObject("Props");
    for (const Prop& prop : terrain.props)
        addProp(world, *props, prop, biome);
    NavWorld::of(world).build(NavWorld::collectStaticGeometry(scene),
                              DataFolder::inside("navcache"), &scene);
}

} // namespace

SceneBuilder terrainSceneBuilder(Environment biome) {
    return [biome](World& world, Scene& scene) { buildTerrain(world, scene, biome); };
}

} // namespace rl
