#include "content/scenes/SplashScene.h"

#include <memory>

#include "content/TerrainCache.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "menus/Languages.h"
#include "menus/RotateUI.h"
#include "menus/SceneSwitch.h"
#include "menus/SplashLoader.h"

namespace rl {
namespace {

constexpr Colour Night{0.04f, 0.06f, 0.07f, 1};
constexpr Colour Gold{1.0f, 0.78f, 0.28f, 1};
constexpr int SecondsAfterLoading = 1;

// The string tables of every language, read once for this run.
LoadingStep stringTables() {
    return {"splash.loadingTexts", []() -> Sequence {
                Localization& localization = Localization::of(World::current());
                for (std::string_view language : LanguageNames) {
                    localization.table(language);
                    co_await nextFrame();
                }
            }};
}

// The terrain's shape, props and mesh, kept for the run.
LoadingStep terrain(Environment biome) {
    return {"splash.loadingTerrain", [biome]() -> Sequence {
                terrainFor(biome);
                co_return;
            }};
}

// Building the terrain scene bakes its nav mesh into the data folder's cache (or finds it
// there), so the level loads without the wait; the scene goes again at once.
LoadingStep navMesh(Environment biome) {
    return {"splash.loadingNavigation", [biome]() -> Sequence {
                World& world = World::current();
                auto load =
                    world.loadSceneAsync(std::string(terrainSceneName(biome)), LoadMode::Additive);
                // A plain pointer: GCC 12 ends a co_await's temporary lambda too often for a
                // captured shared_ptr (the address sanitizer sees it). `load` keeps it alive.
                const SceneLoad* pending = load.get();
                co_await waitUntil([pending] { return pending->isDone; });
                world.unloadScene(load->scene);
                co_await nextFrame();
            }};
}

std::vector<LoadingStep> loadingSteps() {
    std::vector<LoadingStep> steps{stringTables()};
    for (Environment biome : AllEnvironments)
        steps.push_back(terrain(biome));
    for (Environment biome : AllEnvironments)
        steps.push_back(navMesh(biome));
    return steps;
}

// Three peaks (squares turned on their corners) rising from a ground line.
void buildLogo(UiBuilder& ui, GameObject& canvas) {
    GameObject* logo = ui.panel(canvas, "logo", {Anchor::Center, {0, 150}, {420, 160}});
    constexpr float Ground = -40;
    struct Peak {
        float x, size;
        Colour colour;
    };
    for (const Peak& peak :
         {Peak{-95, 120, {0.30f, 0.42f, 0.36f, 1}}, Peak{75, 105, {0.24f, 0.34f, 0.30f, 1}},
          Peak{0, 165, {0.44f, 0.58f, 0.50f, 1}}}) {
        Image* image =
            ui.image(*logo, "logoPeak", {Anchor::Center, {peak.x, Ground}, {peak.size, peak.size}},
                     peak.colour);
        image->transform().setLocalEulerAngles({0, 0, 45});
        image->raycastTarget = false;
    }
    ui.image(*logo, "logoGround", {Anchor::Center, {0, Ground - 62}, {440, 124}}, Night)
        ->raycastTarget = false;
    ui.image(*logo, "logoRidgeLine", {Anchor::Center, {0, Ground}, {400, 4}}, Gold)->raycastTarget =
        false;
    ui.label(canvas, "logoTitle", "splash.title", {Anchor::Center, {0, -10}, {800, 80}}, 64,
             {0.95f, 0.95f, 0.92f, 1});
    ui.label(canvas, "logoTagline", "splash.tagline", {Anchor::Center, {0, -62}, {800, 36}}, 22,
             {0.70f, 0.76f, 0.72f, 1});
}

SplashLoader& buildLoadingBar(UiBuilder& ui, GameObject& canvas) {
    GameObject* frame = ui.panel(canvas, "loadingBar", {Anchor::Bottom, {0, 150}, {600, 14}},
                                 {0.16f, 0.19f, 0.20f, 1});
    Image* fill = ui.image(*frame, "loadingBarFill", FullScreen, Gold);
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    Image* spinner =
        ui.image(canvas, "loadingSpinner", {Anchor::Bottom, {-291, 124}, {18, 18}}, Gold);
    spinner->gameObject().getComponent<UiRect>()->pivot = {0.5f, 0.5f}; // turns about its centre
    spinner->gameObject().addComponent<RotateUI>();
    auto* loader = frame->addComponent<SplashLoader>();
    loader->bar = fill;
    loader->label = ui.label(canvas, "loadingLabel", "splash.loadingTexts",
                             {Anchor::Bottom, {20, 110}, {560, 30}}, 20, {0.80f, 0.84f, 0.82f, 1},
                             TextAlign::Left);
    return *loader;
}

} // namespace

void buildSplashScene(World& world, Scene&) {
    addGameData(world);
    UiBuilder ui(world);
    GameObject* canvas = ui.canvas("SplashCanvas", 0);
    ui.image(*canvas, "splashBackground", FullScreen, Night);
    buildLogo(ui, *canvas);

    // Its timer starts when the loading is done.
    GameObject* switcher = world.createObject("SceneSwitch", nullptr, false);
    switcher->addComponent<SceneSwitch>()->time = SecondsAfterLoading;
    SplashLoader& loader = buildLoadingBar(ui, *canvas);
    loader.whenDone = switcher;
    loader.steps = loadingSteps();
}

} // namespace rl
