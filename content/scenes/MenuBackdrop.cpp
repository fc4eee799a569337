/*
 * Builds the scenery behind the menu from one terrain description, which supplies the ground mesh,
 * the props, the sky palette and the ground height under the camera. The camera comes first,
 * because the ground step picks props by its position and direction and the sky step hangs the
 * clouds in front of it. Ground, props and clouds are children of the returned object and hide
 * with it, while the camera has no parent and stays. Props are picked once, so a camera moved or
 * turned later would show gaps.
 */
#include "content/scenes/MenuBackdrop.h"

#include <memory>

#include "content/TerrainCache.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/meshes/PropMeshes.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/TerrainScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "menus/CloudScript.h"
#include "menus/EnvironmentScript.h"

namespace rl {
namespace {

// Picks both the terrain and the look of its props, so the two agree.
constexpr Environment Vista = Environment::GREEN;
// Where the camera stands, as a share of the terrain's half size, and how high over the ground.
constexpr Vec2 CameraSpot{-0.55f, -0.62f};
constexpr float EyeHeight = 14.0f;
constexpr float PitchDegrees = 6.0f; // looking down
constexpr float PropRange = 420.0f;  // props further off are left out of the backdrop
// The sky's plane: ahead of the camera and above it, scaled so its 30 units span the view.
constexpr float SkyDistance = 150.0f;
constexpr float SkyRise = -4.0f;
constexpr float SkyScale = 11.0f; // x 15 lies just off the right edge

MeshPtr cloudMesh(int variant) {
    // The key holds the variant because that alone decides the shape; anything new that alters the
    // mesh must join the key, or a cached cloud of another shape comes back.
    return cachedMesh("menu-cloud-" + std::to_string(variant), [variant] {
        MeshBuilder cloud("Cloud");
        // Brighter than white, so the shaded undersides stay light.
        const Vec4 white = rgb(1.7f, 1.7f, 1.75f);
        // Three to five puffs, so the division by puffs - 1 below can't hit zero. Variant 1 gives
        // four, with t running from -0.5 to 0.5 and radii 0.5, 0.65, 0.35 and 0.5.
        const int puffs = 3 + variant % 3;
        for (int i = 0; i < puffs; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(puffs - 1) - 0.5f;
            const float radius = 0.35f + 0.15f * static_cast<float>((i + variant) % 3);
            const Vec3 at(t * (0.9f + 0.15f * static_cast<float>(variant)), 0.15f * radius, 0.0f);
            cloud.sphere(radius, 1, i % 2 ? white : shade(white, 0.94f),
                         place(at, Vec3(0.0f), Vec3(1.0f, 0.62f, 0.8f)));
        }
        return std::move(cloud).build();
    });
}

Prefab cloudTemplate(int variant) {
    return [variant](World& world, const Spawn& spawn) {
        GameObject* cloud = beginPrefab(world, spawn, "Cloud");
        addMeshRenderer(*cloud, cloudMesh(variant));
        cloud->addComponent<CloudScript>();
        return finishPrefab(cloud);
    };
}

// Made inactive so the sky has its templates when it makes its first clouds.
void addSky(World& world, GameObject& env, const Camera& camera) {
    GameObject* sky = world.createObject("Env", &env.transform(), false);
    const Transform& eye = camera.transform();
    // Flattened so the camera's downward pitch neither tilts the cloud plane nor pulls it lower; a
    // camera looking straight down would leave nothing to normalize.
    const Vec3 ahead = glm::normalize(Vec3(eye.forward().x, 0.0f, eye.forward().z));
    sky->transform().setPositionAndRotation(eye.position() + ahead * SkyDistance +
                                                Vec3(0.0f, SkyRise, 0.0f),
                                            math::lookRotation(ahead));
    sky->transform().setLocalScale(Vec3(SkyScale));
    auto* clouds = sky->addComponent<EnvironmentScript>();
    for (int variant = 0; variant < EnvironmentScript::CloudCount; ++variant)
        clouds->clouds.push_back(cloudTemplate(variant));
    sky->setActive(true);
}

Camera& addCamera(World& world, const TerrainDescription& terrain) {
    const float half = terrain.heights.halfExtent();
    // With a half size of 500 the spot is (-275, -310); the terrain's centre is the origin, so
    // negating the spot gives the way to it.
    const Vec2 spot = CameraSpot * half;
    const Vec3 eye(spot.x, terrain.heights.height(spot.x, spot.y) + EyeHeight, spot.y);
    GameObject* object = world.createObject("MenuCamera");
    object->transform().setPosition(eye);
    const Vec3 toCentre = glm::normalize(Vec3(-spot.x, 0.0f, -spot.y));
    // Yaw, then pitch about the camera's own side axis; in the other order the pitch would turn
    // about the world's x axis and roll the view.
    object->transform().setRotation(math::lookRotation(toCentre) *
                                    math::euler(Vec3(PitchDegrees, 0.0f, 0.0f)));
    auto* camera = object->addComponent<Camera>();
    camera->fieldOfView = 55;
    camera->farClip = 1500;
    object->addComponent<AudioListener>();
    return *camera;
}

void addGround(World& world, GameObject& env, const TerrainDescription& terrain,
               const Camera& camera) {
    GameObject* ground = world.createObject("Terrain", &env.transform());
    addMeshRenderer(*ground, std::make_shared<Mesh>(toMesh(terrain.mesh)));
    GameObject* props = world.createObject("Props", &env.transform());
    const Vec3 eye = camera.transform().position();
    const Vec3 ahead = camera.transform().forward();
    for (const Prop& prop : terrain.props) {
        const Vec3 offset = prop.position - eye;
        // The distance is a straight line, so a prop 300 ahead and 300 to the side, about 424
        // away, is skipped. The dot product drops whatever lies behind the camera.
        if (glm::length(offset) > PropRange || glm::dot(offset, ahead) < 0.0f) continue;
        GameObject* object = world.createObject("Prop", &props->transform());
        object->transform().setPosition(prop.position);
        object->transform().setEulerAngles({0.0f, prop.yawDegrees, 0.0f});
        object->transform().setLocalScale(prop.scale);
        addMeshRenderer(*object, propMesh(prop.kind, prop.position, Vista));
    }
}

} // namespace

const TerrainDescription& menuBackdropTerrain() {
    return terrainFor(Vista);
}

GameObject* buildMenuBackdrop(World& world) {
    const TerrainDescription& terrain = menuBackdropTerrain();
    RenderSettings* sky = addSkyAndSun(world, terrain.palette);
    sky->fogStart *= 2.5f; // a long view over the valley
    sky->fogEnd *= 3.0f;
    Camera& camera = addCamera(world, terrain);
    GameObject* env = world.createObject("mainMenuEnv");
    addGround(world, *env, terrain, camera);
    addSky(world, *env, camera);
    return env;
}

} // namespace rl
