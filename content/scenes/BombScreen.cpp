/*
 * Sets up a post with a text screen next to the level's bomb points and connects the two. The post
 * hangs under the point's transform and the screen under the post, while the switch component goes
 * on the point itself and refers to the screen from there. The level controller must be in the
 * container, with its bomb list filled, before addBombScreens runs.
 */
#include "content/scenes/BombScreen.h"

#include "content/meshes/ItemMeshes.h"
#include "content/meshes/MeshBuilder.h"
#include "content/scenes/SceneParts.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "mission/BombScreenSwitch.h"
#include "mission/LevelController.h"
#include "mission/SegmentText.h"
#include "mission/TypeWriter.h"
#include "state/SceneObjectsContainer.h"

namespace rl {
namespace {

constexpr float ScreenHeight = 1.3f; // at a standing player's chest

// Built on the first call and shared by the stands after that. The post's centre lies at half of
// ScreenHeight, so its foot is at height 0.
MeshPtr postMesh() {
    static const MeshPtr mesh = [] {
        MeshBuilder b("BombScreenPost");
        b.box({0.08f, ScreenHeight, 0.08f}, rgb(0.22f, 0.22f, 0.24f),
              place({0, ScreenHeight * 0.5f, -0.06f}));
        b.box({1.1f, 0.3f, 0.06f}, rgb(0.3f, 0.3f, 0.32f), place({0, ScreenHeight, -0.05f}));
        return std::make_shared<Mesh>(std::move(b).build());
    }();
    return mesh;
}

// What the screen drops at the player's feet: the bomb's look alone (the armed bomb is the
// controller's).
Prefab bombModel() {
    return [](World& world, const Spawn& spawn) {
        GameObject* model = beginPrefab(world, spawn, "DroppedBombModel");
        addMeshRenderer(*model, bombMesh());
        return finishPrefab(model);
    };
}

} // namespace

TypeWriter* addBombScreen(World& world, GameObject& point, int id,
                          SceneObjectsContainer& container) {
    GameObject* stand = world.createObject("BombScreenStand", &point.transform());
    stand->transform().setLocalPosition({BombPointRadius + 1.2f, 0, 0});
    if (const LevelController* level = container.levelController.get();
        level && level->playerPosition) {
        // The target is moved to the stand's own height, so lookAt only turns the stand sideways
        // and the post stays upright.
        Vec3 toward = level->playerPosition->transform().position();
        toward.y = stand->transform().position().y;
        stand->transform().lookAt(toward);
    }
    addMeshRenderer(*stand, postMesh());
    GameObject* screen = world.createObject("BombScreen", &stand->transform(), false);
    screen->transform().setLocalPosition({0, ScreenHeight, 0});
    auto* text = screen->addComponent<SegmentText>();
    auto* typer = screen->addComponent<TypeWriter>();
    typer->txt = text;
    typer->anim = container.timeBombAnimator;
    typer->C4Model = bombModel();
    auto* toggle = point.addComponent<BombScreenSwitch>();
    toggle->screen = screen;
    toggle->pointId = id;
    return typer;
}

void addBombScreens(World& world, SceneObjectsContainer& container) {
    LevelController* level = container.levelController.get();
    if (!level) return;
    // An entry with no object is skipped but still uses up its index, so ids stay equal to
    // positions in timeBombs: with entry 1 of three empty, the screens get ids 0 and 2.
    for (size_t i = 0; i < level->timeBombs.size(); ++i)
        if (GameObject* point = level->timeBombs[i].timeBombObject.get())
            addBombScreen(world, *point, static_cast<int>(i), container);
}

} // namespace rl
