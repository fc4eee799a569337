/*
 * Reads the video offers from JSON and builds the screen that shows them. Parsed offers are copied
 * into the WatchVideoStore, whose text and panel pointers are then filled in as the widgets are
 * made; the number texts start empty here. Clicks travel back by name: each routed button passes
 * its object's name to BtnClick, so those names are part of the behaviour and not just labels. Bad
 * configuration is reported and replaced by default offers, so the screen can still be built.
 */
#include "content/scenes/VideoOffersScreen.h"

#include <fstream>
#include <sstream>

#include "ads/WatchVideoStore.h"
#include "content/ContentErrors.h"
#include "content/ContentPaths.h"
#include "content/JsonDocument.h"
#include "content/scenes/MenuLook.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/World.h"
#include "menus/MainMenu_FPS.h"
#include "menus/Store.h"

namespace rl {
namespace {

using namespace menu_look;

constexpr Colour Tile{0.12f, 0.15f, 0.18f, 1};
constexpr Colour WatchGreen{0.16f, 0.52f, 0.30f, 1};
// Tiles are 230 wide, so this leaves a gap of 20 between neighbours.
constexpr float TileSpacing = 250;
// Upper limits accepted from the JSON; a larger number makes the whole file fail to parse instead
// of being clamped.
constexpr int MostVideos = 1000;
constexpr int MostCoins = 1000000;

// The screen's buttons go to WatchVideoStore.BtnClick, by name.
Button* routed(Button* button, WatchVideoStore& store) {
    // The name is copied when the button is wired, so renaming the object later does not change
    // what BtnClick receives. The store is held through a Ref and tested on each click.
    button->onClick.add([name = button->gameObject().name, store = Ref<WatchVideoStore>(&store)] {
        if (store) store->BtnClick(name);
    });
    return button;
}

void buildOfferTile(UiBuilder& ui, GameObject& card, WatchVideoStore& store, int i) {
    const std::string n = std::to_string(i);
    // Centres four tiles on the card: i = 0, 1, 2, 3 gives x = -375, -125, 125, 375. With their
    // width they span 980 of the card's 1060, so a fifth tile would not fit.
    const float x = TileSpacing * (static_cast<float>(i) - 1.5f);
    GameObject* tile =
        ui.panel(card, "videoOffer" + n, {Anchor::Center, {x, -10}, {230, 330}}, Tile);
    // "Gold" and the coins meet at the middle: "Gold500", whatever the language's word.
    ui.label(*tile, "rewardGold" + n, "videos.gold", {Anchor::Top, {-55, -26}, {110, 50}}, 32, Gold,
             TextAlign::Right);
    store.rewardText[i] = ui.text(*tile, "rewardText" + n, "", {Anchor::Top, {55, -26}, {110, 50}},
                                  32, Gold, TextAlign::Left);
    ui.label(*tile, "videoOfferWatched" + n, "videos.watched", {Anchor::Top, {0, -100}, {214, 34}},
             20, Muted);
    // The count, the slash and the target are three texts, aligned towards the middle so that they
    // read as one fraction however many digits each side has.
    store.watchvideoCount[i] =
        ui.text(*tile, "watchvideoCount" + n, "", {Anchor::Top, {-50, -150}, {90, 56}}, 44, Ink,
                TextAlign::Right);
    ui.text(*tile, "videoOfferOf" + n, "/", {Anchor::Top, {0, -150}, {20, 56}}, 40, Muted);
    store.TotalWatchVideoText[i] =
        ui.text(*tile, "TotalWatchVideoText" + n, "", {Anchor::Top, {50, -150}, {90, 56}}, 44, Ink,
                TextAlign::Left);
    // Button names count from 1 while the other names in the tile count from 0: the tile for offer
    // 0 sends "watc1" to BtnClick.
    routed(ui.labelledButton(*tile, "watc" + std::to_string(i + 1), "videos.watch",
                             {Anchor::Bottom, {0, 24}, {190, 62}}, WatchGreen),
           store);
}

void buildBalance(UiBuilder& ui, GameObject& card, WatchVideoStore& store) {
    ui.label(card, "videoStoreCoinsLabel", "videos.coins",
             {Anchor::TopRight, {-150, -34}, {200, 40}}, 22, Muted, TextAlign::Right);
    store.money = ui.text(card, "money", "", {Anchor::TopRight, {-30, -30}, {120, 48}}, 32, Gold,
                          TextAlign::Right);
}

GameObject* buildNoConnectionPanel(UiBuilder& ui, GameObject& screen, WatchVideoStore& store) {
    // Starts inactive and hangs under the screen itself, not the card, so its dimming covers the
    // card too.
    GameObject* panel = ui.panel(screen, "erroPanel", FullScreen, Dim, false);
    GameObject* box = ui.panel(*panel, "erroPanelCard", {Anchor::Center, {0, 0}, {580, 280}}, Card);
    ui.label(*box, "noConnectionTitle", "videos.noConnection", {Anchor::Top, {0, -30}, {520, 50}},
             34, Gold);
    ui.label(*box, "noConnectionHint", "videos.noConnectionHint",
             {Anchor::Center, {0, 10}, {520, 60}}, 21, Muted);
    routed(backKey(ui.labelledButton(*box, "btnErrorOk", "videos.ok",
                                     {Anchor::Bottom, {0, 30}, {220, 62}})),
           store);
    return panel;
}

// "btnFreeCoins" opens the screen: the main menu hides itself, the screen stops time.
void openFromFreeCoins(World& world, WatchVideoStore& store) {
    GameObject* freeCoins = world.find("btnFreeCoins", true);
    Button* button = freeCoins ? freeCoins->getComponent<Button>() : nullptr;
    // Without the button the problem is reported and only this way in is lost; the rest of the
    // screen stays linked.
    if (!button) return reportContentError("Menu scene: no btnFreeCoins opens the video offers");
    // Not wired through routed(), which would send the button's own name, "btnFreeCoins", instead
    // of this command.
    button->onClick.add([store = Ref<WatchVideoStore>(&store)] {
        if (store) store->BtnClick("BtnWatchVideoPannel");
    });
}

VideoOffer readOffer(const JsonFieldReader& read, const nlohmann::json& entry,
                     const std::string& at) {
    // A failed check leaves by exception and is turned into the error text in parseVideoOffers().
    if (!entry.is_object()) read.fail(at, "an object");
    // Braced values are evaluated left to right, so when both fields are wrong the error names
    // "videos". The order must also match the members of VideoOffer, as both are ints and a swap
    // would compile.
    return {read.wholeNumber(read.field(entry, at, "videos", true), at + "/videos", 1, MostVideos),
            read.wholeNumber(read.field(entry, at, "coins", true), at + "/coins", 0, MostCoins)};
}

} // namespace

std::optional<std::vector<VideoOffer>>
parseVideoOffers(const std::string& text, const std::string& fileName, std::string& error) {
    const auto document = parseJsonDocument(text, fileName, error);
    if (!document) return std::nullopt;
    try {
        const JsonFieldReader read(fileName);
        const nlohmann::json& list = read.field(*document, "", "offers", true);
        // The count must match exactly; a shorter or longer list is refused, not padded or cut.
        if (!list.is_array() || list.size() != WatchVideoStore::Offers)
            read.fail("/offers",
                      "a list of " + std::to_string(WatchVideoStore::Offers) + " offers");
        std::vector<VideoOffer> offers;
        // The index goes into the path, so a bad coin value in the third offer is reported at
        // "/offers/2/coins". One bad entry discards the whole list.
        for (size_t i = 0; i < list.size(); ++i)
            offers.push_back(readOffer(read, list[i], "/offers/" + std::to_string(i)));
        return offers;
    } catch (const JsonFieldReader::Error& e) {
        error = e.message;
        return std::nullopt;
    }
}

std::vector<VideoOffer> shippedVideoOffers() {
    const auto path = contentDir() / "config" / "video_offers.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Stands as the message when the file does not open; a failed parse replaces it with its own.
    std::string error = path.string() + ": cannot be read";
    if (in) {
        if (auto offers = parseVideoOffers(text.str(), path.string(), error)) return *offers;
    }
    reportContentError(error);
    return std::vector<VideoOffer>(WatchVideoStore::Offers);
}

WatchVideoStore& addVideoOffersScreen(GameObject& canvas, MainMenu_FPS& menu,
                                      const std::vector<VideoOffer>& offers) {
    World& world = canvas.world();
    UiBuilder ui(world);
    // Reuses a store already on the menu object, so a second component does not answer the same
    // clicks.
    WatchVideoStore* made = menu.gameObject().getComponent<WatchVideoStore>();
    WatchVideoStore& store = made ? *made : *menu.gameObject().addComponent<WatchVideoStore>();
    // Bounded on both sides: extra offers are ignored, and with fewer the remaining slots keep the
    // values the store already had.
    for (size_t i = 0; i < offers.size() && i < WatchVideoStore::Offers; ++i) {
        store.numberOfvideo[i] = offers[i].videos;
        store.reward[i] = offers[i].coins;
    }

    // Named as the main menu knows it.
    GameObject* screen = ui.panel(canvas, "watchVideoPannel", FullScreen, Dim, false);
    GameObject* card =
        ui.panel(*screen, "videoStoreCard", {Anchor::Center, {0, 0}, {1060, 580}}, Card);
    ui.label(*card, "watchVideoTitle", "videos.title", {Anchor::Top, {0, -28}, {600, 56}}, 40,
             Gold);
    ui.label(*card, "watchVideoHint", "videos.hint", {Anchor::Top, {0, -84}, {900, 32}}, 20, Muted);
    buildBalance(ui, *card, store);
    for (int i = 0; i < WatchVideoStore::Offers; ++i)
        buildOfferTile(ui, *card, store, i);
    routed(backKey(ui.labelledButton(*card, "btnCancel", "videos.back",
                                     {Anchor::Bottom, {0, 26}, {240, 58}}, BackButton)),
           store);
    store.erroPanel = buildNoConnectionPanel(ui, *screen, store);

    // From here the links run both ways: the store learns which menu objects it works with, and
    // the menu and its gun store learn which panel to open.
    store.videoStore = screen;
    store.mainPannel = menu.firstMenu;
    store.mainMenuEnv = menu.mainMenuEnv;
    menu.watchVideoPannel = screen;
    // A menu without a gun store is accepted; gunStore is then left as it was.
    if (menu.store) {
        menu.store->WatchVideoPannel = screen;
        store.gunStore = menu.store->gunStor;
    }
    openFromFreeCoins(world, store);
    return store;
}

} // namespace rl
