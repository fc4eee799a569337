/*
 * Builds the weapon store: a hidden weaponMenu panel that carries the Store component, with the
 * gunStor screen and an error panel inside. addStoreScreen fills the Store's names and prices from
 * the items, then passes it through the build functions, which make the widgets, bind presses to
 * Store methods and leave pointers for the Store to work with. Names, prices, models, list
 * buttons, statistics and ammunition are parallel lists in item order, so one index means the same
 * weapon in all of them. The weapon on show is a 3D model standing far from the menu and drawn by
 * a camera of its own.
 */
#include "content/scenes/StoreScreen.h"

#include <algorithm>

#include "content/ContentErrors.h"
#include "content/ContentPaths.h"
#include "content/scenes/MenuLook.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/UiBuilder.h"
#include "content/weapons/WeaponLooks.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "menus/MenuParts.h"
#include "menus/ObjectRotateController.h"
#include "menus/SpriteResize.h"
#include "menus/Store.h"
#include "menus/WeaponStatsPanel.h"

namespace rl {
namespace {

using namespace menu_look;

constexpr Colour Clear{0, 0, 0, 0};
constexpr Colour Shade{0.05f, 0.07f, 0.09f, 0.72f};
constexpr Colour BuyGreen{0.2f, 0.62f, 0.3f, 0.95f};
constexpr Colour SelectBlue{0.16f, 0.45f, 0.78f, 0.95f};
constexpr Colour BarTrack{1, 1, 1, 0.12f};

// The displayed weapons stand far from the menu's backdrop, on a layer only the store's
// camera draws.
constexpr int DisplayLayer = 30;
const Vec3 DisplayPlace{0, -500, 0};
// Every weapon on show is as long as the view allows, unless that would make it too tall.
constexpr float DisplayedLength = 1.35f; // metres
constexpr float DisplayedHeight = 0.45f;
constexpr float BackdropDistance = 6.1f; // from the store's camera, behind the weapon

// Puts the object on DisplayLayer. The layer is set on the objects one by one, so a mesh added to
// the display by another route would be missing from the store camera's view.
GameObject* displayObject(World& world, const std::string& name, Transform& parent,
                          const Vec3& localPosition) {
    GameObject* object = world.createObject(name, &parent);
    object->layer = DisplayLayer;
    object->transform().setLocalPosition(localPosition);
    return object;
}

// The wall behind the weapon: a flat picture across the store camera's axis, sized to fill its
// view at any window shape.
void addBackdrop(World& world, Transform& display, Camera& view) {
    GameObject* backdrop = displayObject(world, "storeBackdrop", display, {0, 0, 0});
    backdrop->setActive(false); // resized once its camera is known
    const Transform& eye = view.transform();
    // Uses world coordinates, straight ahead of the camera and turned the same way, so the camera
    // has to be placed and aimed before this is called.
    backdrop->transform().setPositionAndRotation(eye.position() + eye.forward() * BackdropDistance,
                                                 eye.rotation());
    addMeshRenderer(*backdrop, boxLook("storeBackdrop", {1, 1, 0.05f}, {0.34f, 0.38f, 0.43f, 1}));
    backdrop->addComponent<SpriteResize>()->view = &view;
    backdrop->setActive(true);
}

void addDisplayRoom(World& world, Transform& display) {
    GameObject* camera = displayObject(world, "storeCamera", display, {0, 0.15f, -2.6f});
    // The target is a world point, so the display must already stand at its final place. Looking
    // from 0.15 down to 0.05 over a distance of 2.6 tilts the camera by about 2 degrees.
    camera->transform().lookAt(display.position() + Vec3(0, 0.05f, 0));
    auto* view = camera->addComponent<Camera>();
    view->fieldOfView = 38;
    view->depth = 10; // over the menu's own backdrop camera
    // Only bit 30 is set, so the menu's own objects on other layers stay out of this view.
    view->cullingMask = 1u << DisplayLayer;

    GameObject* light = displayObject(world, "storeLight", display, {0, 0, 0});
    // Shines downwards and away from the camera, so it falls on the side of the weapon that faces
    // the view.
    light->transform().setForward(Vec3(0.45f, -0.6f, 0.65f));
    auto* sun = light->addComponent<Light>();
    sun->castShadows = false;
    sun->intensity = 1.3f;

    addBackdrop(world, display, *view);
    addMeshRenderer(*displayObject(world, "storeFloor", display, {0, -0.75f, 1.0f}),
                    boxLook("storeFloor", {14, 0.1f, 6}, {0.2f, 0.22f, 0.25f, 1}));
}

// A weapon's view model without the hands, turned to show its side and scaled so every weapon fills
// the view.
GameObject* addDisplayedWeapon(World& world, Transform& turntable, const StoreItem& item, int g) {
    GameObject* holder = displayObject(world, "Items" + std::to_string(g), turntable, {0, 0, 0});
    const WeaponLook* look = weaponLook(item.viewModel);
    // An item without a model still gets its holder, left empty, so that Items keeps one object
    // for each item and later indices do not shift.
    if (!look || !look->weaponOnly) return holder;
    const Vec3 low = look->weaponOnly->boundsMin(), high = look->weaponOnly->boundsMax();
    const Vec3 size = high - low;
    // The smaller factor wins, so neither limit is exceeded. A rifle 0.9 long and 0.2 tall gets
    // min(1.5, 2.25) = 1.5 and fills the length; a pistol 0.2 long and 0.15 tall gets min(6.75, 3)
    // = 3 and stops at the height. The floor of 0.01 prevents a division by zero for a flat mesh.
    const float scale = std::min(DisplayedLength / std::max(size.z, 0.01f),
                                 DisplayedHeight / std::max(size.y, 0.01f));
    GameObject* model =
        displayObject(world, "Items" + std::to_string(g) + "Model", holder->transform(), {0, 0, 0});
    model->transform().setLocalScale(Vec3(scale));
    model->transform().setLocalEulerAngles({0, 75, 0});
    // Brings the middle of the mesh to the holder's origin, so the weapon turns about its centre.
    // The position applies after scale and rotation, so the offset has to be scaled and rotated
    // too, and the rotation must be set first. A centre at z 0.3 with scale 1.5 needs a shift of
    // 0.45 against the turned z axis.
    model->transform().setLocalPosition(model->transform().localRotation() *
                                        (-(low + high) * 0.5f * scale));
    addMeshRenderer(*model, look->weaponOnly)->castShadows = false;
    // The holders share one spot on the turntable, so they start hidden; otherwise the weapons
    // would be drawn through each other.
    holder->setActive(false);
    return holder;
}

void buildDisplay(World& world, GameObject& gunStor, Store& store,
                  const std::vector<StoreItem>& items, UiRect& dragArea) {
    GameObject* display = world.createObject("storeDisplay", &gunStor.transform());
    // The display is a child of gunStor, so it goes with the screen, but it is placed in world
    // coordinates, which makes the panel's own position irrelevant.
    display->transform().setPosition(DisplayPlace);
    addDisplayRoom(world, display->transform());
    GameObject* turntable =
        displayObject(world, "weaponTurntable", display->transform(), {0, 0, 0});
    for (size_t g = 0; g < items.size(); ++g)
        store.Items.push_back(
            addDisplayedWeapon(world, turntable->transform(), items[g], static_cast<int>(g)));
    // The controller sits on the turntable above the holders, so one drag rotation applies to
    // whichever weapon is shown.
    turntable->addComponent<ObjectRotateController>()->dragArea = &dragArea;
}

// A coin: a gold square turned on its corner, about its middle.
void addCoinIcon(UiBuilder& ui, GameObject& parent, const std::string& name, UiBox box) {
    // The panel holds the place and stays upright while the picture centred in it is turned. The
    // corners reach past the box: a 22 wide square is about 31 across when it stands on its
    // corner.
    GameObject* place = ui.panel(parent, name, box);
    ui.image(*place, name + "Face", {Anchor::Center, {0, 0}, box.size}, Gold)
        ->transform()
        .setLocalEulerAngles({0, 0, 45});
}

void buildTopBar(UiBuilder& ui, GameObject& gunStor, Store& store) {
    GameObject* bar = ui.panel(gunStor, "storeTopBar", {Anchor::Top, {0, 0}, {1280, 84}}, Shade);
    backKey(menu::bindPress(
        ui.labelledButton(*bar, "btnStoreBack", "store.back", {Anchor::Left, {20, 0}, {130, 54}}),
        store, &Store::Close));
    ui.label(*bar, "storeTitle", "store.title", {Anchor::Left, {180, 0}, {420, 50}}, 34,
             {1, 1, 1, 1}, TextAlign::Left);

    GameObject* progress = ui.panel(*bar, "storeProgress", {Anchor::Right, {-290, 0}, {250, 60}});
    ui.label(*progress, "storeProgressLabel", "store.progress", {Anchor::Top, {0, 0}, {250, 24}},
             16, Muted);
    // Open levels against all of them; the level selection knows how many there are.
    Slider* xp = ui.slider(*progress, "Xpbar", {Anchor::Bottom, {0, 8}, {230, 16}}, 0, 1, 1);
    // The slider serves as a gauge, so the player must not be able to drag it.
    xp->interactable = false;
    store.Xpbar = xp;

    GameObject* coins =
        ui.panel(*bar, "coinsPannel", {Anchor::Right, {-20, 0}, {240, 54}}, {0, 0, 0, 0.35f});
    addCoinIcon(ui, *coins, "coinIcon", {Anchor::Left, {16, 0}, {22, 22}});
    store.totalCoins = ui.text(*coins, "totalCoins", "0", {Anchor::Right, {-14, 0}, {180, 44}}, 30,
                               Gold, TextAlign::Right);
}

void buildWeaponList(UiBuilder& ui, GameObject& gunStor, Store& store,
                     const std::vector<StoreItem>& items) {
    // 64 for the title and margins plus 60 for each weapon. Five weapons give 364; the fifth
    // button starts 298 below the top, is 52 high and ends at 350, which leaves 14 under it.
    const float height = 64.0f + 60.0f * static_cast<float>(items.size());
    GameObject* list =
        ui.panel(gunStor, "weaponList", {Anchor::TopLeft, {20, -104}, {300, height}}, Shade);
    ui.label(*list, "weaponListTitle", "store.weapons", {Anchor::Top, {0, -10}, {280, 40}}, 24,
             Muted);
    for (size_t g = 0; g < items.size(); ++g) {
        const int item = static_cast<int>(g);
        Button* button = ui.button(*list, "btnGun" + std::to_string(g), "",
                                   {Anchor::Top, {0, -58 - 60 * static_cast<float>(g)}, {276, 52}},
                                   store.normalImageGunBtn);
        ui.text(button->gameObject(), "btnGun" + std::to_string(g) + "Label", items[g].name,
                {Anchor::Stretch, {0, 0}, {-24, 0}}, 22, {1, 1, 1, 1}, TextAlign::Left);
        // The callback holds its own copy of the index, so after the loop has ended each button
        // still selects its own weapon.
        menu::bindPress(button, store, [item](Store& s) { s.SelectedGun(item); });
        store.allGunsBtnImage.push_back(button->gameObject().getComponent<Image>());
    }
}

void buildShowcase(UiBuilder& ui, GameObject& gunStor, Store& store) {
    store.item_name = ui.text(gunStor, "item_name", "", {Anchor::Top, {0, -112}, {560, 56}}, 42);
    Image* detail = ui.image(gunStor, "imageDetail", {Anchor::Top, {0, -170}, {220, 4}}, Gold);
    store.imageDetail = detail;
    ui.label(gunStor, "dragHint", "store.dragHint", {Anchor::Bottom, {0, 40}, {500, 30}}, 18,
             Muted);
}

// Here y is the top of the label, with the bar 34 below it. A row therefore takes 42, and the
// callers' step of 64 leaves 22 before the next one.
void addStatRow(UiBuilder& ui, GameObject& panel, WeaponStatsPanel::StatRow& row,
                const std::string& name, const std::string& labelKey, float y) {
    ui.label(panel, name + "Label", labelKey, {Anchor::Top, {-40, y}, {220, 30}}, 20, Muted,
             TextAlign::Left);
    row.figure = ui.text(panel, name + "Text", "", {Anchor::Top, {100, y}, {80, 30}}, 22,
                         {1, 1, 1, 1}, TextAlign::Right);
    ui.image(panel, name + "Track", {Anchor::Top, {0, y - 34}, {280, 8}}, BarTrack);
    // Has the same box as the track and is made after it, so the gold part lies over the track and
    // the rest of the track shows the missing share.
    Image* bar = ui.image(panel, name + "Bar", {Anchor::Top, {0, y - 34}, {280, 8}}, Gold);
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    row.bar = bar;
}

void buildStats(UiBuilder& ui, GameObject& gunStor, Store& store,
                const std::vector<StoreItem>& items) {
    GameObject* panel =
        ui.panel(gunStor, "weaponStats", {Anchor::TopRight, {-20, -104}, {320, 330}}, Shade);
    auto* stats = panel->addComponent<WeaponStatsPanel>();
    stats->store = &store;
    for (const StoreItem& item : items) {
        // The values go in by position, in the same order as the rows below: damage, range, rate
        // of fire, magazine. The cast is there because a brace list accepts no narrowing
        // conversion.
        stats->stats.push_back(
            {item.damage, item.range, item.shotsPerSecond, static_cast<float>(item.magazine)});
        store.ammunition.push_back(item.ammo);
    }
    using Row = WeaponStatsPanel::Row;
    auto& rows = stats->rows;
    addStatRow(ui, *panel, rows[Row::Damage], "damage", "store.damage", -18);
    addStatRow(ui, *panel, rows[Row::Range], "range", "store.range", -82);
    addStatRow(ui, *panel, rows[Row::RateOfFire], "fireRate", "store.fireRate", -146);
    addStatRow(ui, *panel, rows[Row::Magazine], "magazine", "store.magazine", -210);
    ui.label(*panel, "ammoLabel", "store.ammo", {Anchor::Top, {-40, -280}, {220, 30}}, 20, Muted,
             TextAlign::Left);
    // The ammunition figure is handed to the Store and not to the panel's rows, so it has no bar.
    store.ammo = ui.text(*panel, "ammo", "", {Anchor::Top, {100, -280}, {80, 30}}, 22, {1, 1, 1, 1},
                         TextAlign::Right);
}

void buildPurchase(UiBuilder& ui, GameObject& gunStor, Store& store) {
    GameObject* area =
        ui.panel(gunStor, "purchaseArea", {Anchor::BottomRight, {-20, 20}, {320, 190}}, Shade);
    // Spans 120 to 176 above the bottom of the area, with its middle at 148. The owned text hangs
    // on the select button, whose top is at 88, and has its middle at 148 as well, so the two can
    // stand in for each other.
    GameObject* price = ui.panel(*area, "pricePannel", {Anchor::Top, {0, -14}, {290, 56}});
    ui.label(*price, "priceLabel", "store.price", {Anchor::Left, {6, 0}, {120, 40}}, 22, Muted,
             TextAlign::Left);
    addCoinIcon(ui, *price, "priceCoin", {Anchor::Right, {-152, 0}, {18, 18}});
    store.priceText = ui.text(*price, "priceText", "", {Anchor::Right, {-6, 0}, {140, 44}}, 32,
                              Gold, TextAlign::Right);
    store.pricePannel = price;
    Button* buy = ui.labelledButton(*area, "btnBuy", "store.buy",
                                    {Anchor::Bottom, {0, 18}, {290, 70}}, BuyGreen);
    // The buy and select buttons share one box, so just one of them should be visible at a time.
    // The Store gets their game objects, which it can switch on and off, and not the Button
    // components.
    store.buyButton = &menu::bindPress(buy, store, &Store::Buy)->gameObject();
    Button* select = ui.labelledButton(*area, "btnSelect", "store.select",
                                       {Anchor::Bottom, {0, 18}, {290, 70}}, SelectBlue);
    store.selectButton = &menu::bindPress(select, store, &Store::SelectBtn)->gameObject();
    // Shown with the select button, where the price stands for weapons on offer.
    ui.label(select->gameObject(), "ownedText", "store.owned", {Anchor::Top, {0, 82}, {290, 44}},
             28, Muted);
}

void buildErrorPanel(UiBuilder& ui, GameObject& weaponMenu, Store& store) {
    // A child of weaponMenu beside gunStor and made after it, so it covers the whole store once it
    // is shown. It starts hidden.
    GameObject* panel = ui.panel(weaponMenu, "errorPannel", FullScreen, Dim, false);
    GameObject* box = ui.panel(*panel, "errorBox", {Anchor::Center, {0, 0}, {580, 300}},
                               {0.1f, 0.12f, 0.15f, 0.97f});
    ui.label(*box, "errorTitle", "store.notEnoughCoins", {Anchor::Top, {0, -28}, {520, 50}}, 34,
             Gold);
    ui.label(*box, "errorMessage", "store.notEnoughCoinsHint", {Anchor::Center, {0, 20}, {520, 60}},
             21, Muted);
    menu::bindPress(ui.labelledButton(*box, "btnErrorCancel", "store.cancel",
                                      {Anchor::Bottom, {-140, 30}, {230, 64}}),
                    store, &Store::CancelBtn);
    menu::bindPress(ui.labelledButton(*box, "btnErrorWatchVideo", "store.watchVideo",
                                      {Anchor::Bottom, {140, 30}, {230, 64}}, BuyGreen),
                    store, &Store::WatchVideo);
    store.errorPannel = panel;
}

} // namespace

// An unusable weapons.json is reported and gives an empty list. addStoreScreen accepts that and
// builds a store without weapon buttons.
std::vector<StoreItem> shippedStoreItems() {
    const WeaponCatalogResult result = readWeaponCatalog(contentDir() / "weapons.json");
    if (result.catalog) return storeItems(*result.catalog);
    reportContentError(result.error);
    return {};
}

StoreScreen addStoreScreen(World& world, Transform& canvas, const std::vector<StoreItem>& items) {
    UiBuilder ui(world);
    GameObject* weaponMenu = ui.panel(canvas.gameObject(), "weaponMenu", FullScreen, Clear, false);
    // weaponMenu is still inactive here, so the Store's lists and widget pointers can be filled
    // before the menu is first opened.
    auto* store = weaponMenu->addComponent<Store>();
    store->weaponMenu = weaponMenu;
    for (const StoreItem& item : items) {
        store->ItemName.push_back(item.name);
        store->price.push_back(item.price);
        store->sprit_Detail.push_back("detail/" + item.viewModel);
    }
    GameObject* gunStor = ui.panel(*weaponMenu, "gunStor", FullScreen);
    store->gunStor = gunStor;
    // Pressed inside it, the pointer turns the weapon; it holds no widget of its own.
    GameObject* dragArea =
        ui.panel(*gunStor, "weaponDragArea", {Anchor::Center, {0, -10}, {560, 440}});
    // Needs the drag area's rectangle, so that panel comes first. The bars, list and buttons are
    // made after it and lie above it, which lets them keep their own presses.
    buildDisplay(world, *gunStor, *store, items, *dragArea->getComponent<UiRect>());
    buildTopBar(ui, *gunStor, *store);
    buildWeaponList(ui, *gunStor, *store, items);
    buildShowcase(ui, *gunStor, *store);
    buildStats(ui, *gunStor, *store, items);
    buildPurchase(ui, *gunStor, *store);
    buildErrorPanel(ui, *weaponMenu, *store);
    return {weaponMenu, store};
}

} // namespace rl
