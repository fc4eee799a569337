/*
 * Adds objects and components that scenes have in common, and turns terrain data into a mesh that
 * can be drawn. The functions do not call one another; they work on the world or object passed in
 * and leave further wiring to the caller.
 */
#include "content/scenes/SceneParts.h"

#include "ads/AdNetworkClient.h"
#include "ads/AdsIds.h"
#include "ads/RewardedAdsController.h"
#include "content/sounds/Sounds.h"
#include "content/terrain/TerrainMesh.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

namespace rl {

void addGameData(World& world) {
    world.createObject("GameData")->addComponent<GameData>();
}

void addAdServices(World& world) {
    if (AdNetworkClient::Instance()) return; // the first scene's serve the whole run
    // Created inactive and switched on after the three components are attached, so none of them
    // starts before the others are on the object.
    GameObject* ads = world.createObject("AdServices", nullptr, false);
    ads->addComponent<AdsIds>(BannerPosition::Bottom, BannerSize::SmartBanner);
    ads->addComponent<AdNetworkClient>();
    ads->addComponent<RewardedAdsController>();
    ads->setActive(true);
}

SoundManager* addSoundManager(World& world) {
    GameObject* object = world.createObject("SoundManager");
    auto* manager = object->addComponent<SoundManager>();
    manager->btnSoundSource = object->addComponent<AudioSource>();
    manager->btnSoundClip = sounds::uiClick();
    manager->btnSoundClip2 = sounds::goClick();
    manager->bgSoundSource = object->addComponent<AudioSource>();
    // Music and button clicks have separate sources, so looping is set for the music alone.
    manager->bgSoundSource->loop = true;
    manager->bgActionSoundStart = sounds::battleMusic();
    return manager;
}

MeshRenderer* addMeshRenderer(GameObject& object, MeshPtr mesh, Colour tint) {
    auto* renderer = object.addComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material.tintColour = tint;
    return renderer;
}

// The indices are taken over unchanged, so positions, normals and colours have to keep their order
// for the triangles to stay right.
Mesh toMesh(const TerrainMesh& terrain) {
    Mesh mesh;
    mesh.name = "Terrain";
    mesh.positions = terrain.positions;
    mesh.normals = terrain.normals;
    mesh.colours = terrain.colours;
    mesh.indices = terrain.indices;
    return mesh;
}

} // namespace rl
