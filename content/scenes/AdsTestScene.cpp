/*
 * Builds a screen for trying out ads: two panels, each with an AdsCaller for its own location, and
 * three buttons that call AdsTest. Game data and ad services are added to the world first, then
 * the canvas, the AdsTest component with its two panels, and finally the buttons that need that
 * component.
 */
#include "content/scenes/AdsTestScene.h"

#include "ads/AdsCaller.h"
#include "ads/AdsTest.h"
#include "content/scenes/MenuLook.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/World.h"

namespace rl {
namespace {

using namespace menu_look;

constexpr Colour Night{0.05f, 0.07f, 0.09f, 1};
constexpr Colour MenuTint{0.10f, 0.22f, 0.30f, 1};
constexpr Colour SelectionTint{0.26f, 0.20f, 0.08f, 1};

// One of the two panels, named after the place it stands for.
GameObject* locationPanel(UiBuilder& ui, GameObject& canvas, const std::string& name,
                          const std::string& key, Colour tint, AdsCaller::AdLocation location,
                          bool shown) {
    // Both panels occupy the same rectangle, so one is meant to be visible at a time; the scene
    // starts with the main menu's shown and the selection's inactive.
    GameObject* panel = ui.panel(canvas, name, {Anchor::Center, {0, 60}, {700, 300}}, tint, false);
    ui.label(*panel, name + "Title", key, {Anchor::Center, {0, 0}, {640, 60}}, 36, Ink);
    panel->addComponent<AdsCaller>(location);
    panel->setActive(shown);
    return panel;
}

template <class F>
void bindButton(UiBuilder& ui, GameObject& canvas, const std::string& name, const std::string& key,
                float x, AdsTest& test, F operation) {
    Button* button = ui.labelledButton(canvas, name, key, {Anchor::Bottom, {x, 90}, {260, 64}});
    // The handler holds a Ref rather than the plain reference and tests it on each click, so a
    // click after the component is gone does nothing.
    button->onClick.add([test = Ref<AdsTest>(&test), operation] {
        if (test) (test.get()->*operation)();
    });
}

} // namespace

void buildAdsTestScene(World& world, Scene&) {
    addGameData(world);
    addAdServices(world);
    UiBuilder ui(world);
    GameObject* canvas = ui.canvas("AdsTestCanvas", 0);
    // Covers the whole screen, so it is kept from taking pointer hits.
    ui.image(*canvas, "adsTestBackground", FullScreen, Night)->raycastTarget = false;
    ui.label(*canvas, "adsTestTitle", "adsTest.title", {Anchor::Top, {0, -40}, {900, 60}}, 44, Ink);

    auto* test = canvas->addComponent<AdsTest>();
    test->mainMenuPanel = locationPanel(ui, *canvas, "adsTestMainMenu", "adsTest.mainMenu",
                                        MenuTint, AdsCaller::AdLocation::MainMenu, true);
    test->selectionPanel = locationPanel(ui, *canvas, "adsTestSelection", "adsTest.selection",
                                         SelectionTint, AdsCaller::AdLocation::Selection, false);
    // Buttons 260 wide at steps of 300 leave gaps of 40.
    bindButton(ui, *canvas, "btnMainMenu", "adsTest.showMainMenu", -300, *test,
               &AdsTest::BtnMainMenu);
    bindButton(ui, *canvas, "btnSelection", "adsTest.showSelection", 0, *test,
               &AdsTest::BtnSelection);
    bindButton(ui, *canvas, "btnGamePlay", "adsTest.play", 300, *test, &AdsTest::BtnGamePlay);
}

} // namespace rl
