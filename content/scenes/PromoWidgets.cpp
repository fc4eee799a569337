/*
 * Builds the promotion widgets and connects them to the handlers that drive them. The self
 * promotion and the native ad share addPromotion and differ in handler type, names and box; the
 * more-apps list is put together from a button, a full-screen panel, a scroll controller and rows
 * made by moreAppsRow. applySettings hands the current settings to a handler while it is being
 * built, so configurePromotions has to run before the widgets are added. Click callbacks hold a
 * Ref to their target and test it at the click, since the target may be gone by then.
 */
#include "content/scenes/PromoWidgets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/ContentPaths.h"
#include "content/JsonDocument.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Sprites.h"
#include "promo/ItemView.h"
#include "promo/MoreAppsHandler.h"
#include "promo/NativeAdsHandler.h"
#include "promo/PromoSettings.h"
#include "promo/SelfCrossPromotionHandler.h"

namespace rl {
namespace {

constexpr Colour Clear{0, 0, 0, 0};
constexpr Colour Shade{0.05f, 0.07f, 0.09f, 0.75f};
constexpr Colour CloseColour{0.55f, 0.12f, 0.1f, 0.95f};
constexpr Colour PlayColour{0.85f, 0.55f, 0.1f, 0.95f};

constexpr float RowHeight = 100.0f;
constexpr int VisibleRows = 4;
constexpr int StaticIconSide = 64;

// The catalogue address is looked up by the class name in the handler's variant, so different
// kinds of handler can have different catalogues, while the log switch and the time limit are
// common to them.
void applySettings(PromoCatalogHandler& handler) {
    const PromoSettings& settings = PromoSettings::current();
    handler.configFileUrl = settings.catalogueUrl(handler.variant().className);
    handler.logOn = settings.logOn;
    handler.timeoutSeconds = settings.timeoutSeconds;
}

// Where a promotion's widgets go and what they are called.
struct PromotionLook {
    // The first five members have the same type and are filled by position, so two names in the
    // wrong order would still compile.
    const char* holder;
    const char* frame;
    const char* image;
    const char* play;
    const char* close;
    UiBox box;
};

// The icon fills the frame and is itself the play button; the close button hides the frame.
// The handler sits beside the frame, so closing it stops no download.
template <class H> H* addPromotion(World& world, GameObject& parent, const PromotionLook& look) {
    UiBuilder ui(world);
    GameObject* frame = ui.panel(parent, look.frame, look.box);
    Image* picture = ui.image(*frame, look.image, FullScreen);
    // The picture starts disabled, so no blank image covers the frame. It also takes no pointer
    // hits, which leaves them to the transparent play button of the same size.
    picture->setEnabled(false);
    picture->raycastTarget = false;
    Button* play = ui.button(*frame, look.play, "", FullScreen, Clear);
    // Made after the play button so that it lies on top; in the other order the play button, which
    // fills the frame, would take its presses.
    Button* close = ui.labelledButton(*frame, look.close, "promo.close",
                                      {Anchor::TopRight, {14, 14}, {40, 40}}, CloseColour, false);
    close->onClick.add([frame = Ref<GameObject>(frame)] {
        if (frame) frame->setActive(false);
    });

    // H has to offer PromoImage, PlayBtn and closeButton, and to convert to the
    // PromoCatalogHandler reference that applySettings takes.
    auto* handler = world.createObject(look.holder, &parent.transform())->addComponent<H>();
    handler->PromoImage = picture;
    handler->PlayBtn = play;
    handler->closeButton = &close->gameObject();
    applySettings(*handler);
    return handler;
}

// Serves as the list's itemTemplate. It dereferences spawn.parent, so a row cannot be made without
// a parent. The row starts with an empty name, and its ItemView keeps the three widgets that
// differ from entry to entry.
GameObject* moreAppsRow(World& world, const Spawn& spawn) {
    UiBuilder ui(world);
    // The panel is 90 high in a row step of 100, which leaves a gap of 10 between neighbours.
    GameObject* row = ui.panel(spawn.parent->gameObject(), "moreAppsEntry",
                               {Anchor::Center, {0, 0}, {640, RowHeight - 10}}, Shade);
    auto* view = row->addComponent<ItemView>();
    view->icon = ui.image(*row, "moreAppsEntryIcon", {Anchor::Left, {8, 0}, {76, 76}});
    view->nameText = ui.text(*row, "moreAppsEntryName", "", {Anchor::Left, {100, 0}, {360, 50}}, 26,
                             {1, 1, 1, 1}, TextAlign::Left);
    view->button = ui.labelledButton(*row, "btnMoreAppPlay", "promo.play",
                                     {Anchor::Right, {-10, 0}, {150, 60}}, PlayColour);
    return row;
}

// Returns the button it was given, so a call can wrap a button as it is created. The same helper
// opens the list with true and closes it with false.
Button* showing(Button* button, GameObject& target, bool active) {
    button->onClick.add([target = Ref<GameObject>(&target), active] {
        if (target) target->setActive(active);
    });
    return button;
}

// A badge of the entry's colour with a darker rim, for the list's shipped entries.
Sprite badge(Colour colour) {
    Sprite sprite;
    sprite.width = sprite.height = StaticIconSide;
    sprite.rgba.resize(static_cast<size_t>(StaticIconSide) * StaticIconSide * 4);
    for (int y = 0; y < StaticIconSide; ++y)
        for (int x = 0; x < StaticIconSide; ++x) {
            // Distance in pixels to the nearest side, 0 on the outermost ring. The pixel at x 3, y
            // 40 gives min(3, 40, 60, 23) = 3, which is below 5, so it is darkened; the rim is 5
            // pixels wide.
            const int edge = std::min({x, y, StaticIconSide - 1 - x, StaticIconSide - 1 - y});
            const float shade = edge < 5 ? 0.6f : 1.0f;
            // Rows follow one another at 4 bytes a pixel: x 2, y 1 starts at byte (64 + 2) * 4 =
            // 264.
            std::uint8_t* pixel = &sprite.rgba[(static_cast<size_t>(y) * StaticIconSide + x) * 4];
            // Needs channels from 0 to 1, as colourAt delivers, because a larger product would not
            // fit the byte. The fraction is cut off: 0.5 in the rim gives 0.5 * 0.6 * 255 = 76.5,
            // stored as 76.
            pixel[0] = static_cast<std::uint8_t>(colour.r * shade * 255.0f);
            pixel[1] = static_cast<std::uint8_t>(colour.g * shade * 255.0f);
            pixel[2] = static_cast<std::uint8_t>(colour.b * shade * 255.0f);
            pixel[3] = 255;
        }
    return sprite;
}

// The colour is optional, and a null one gives mid grey. A malformed one goes to reader.fail,
// which must not return, since the array is indexed afterwards without another check.
Colour colourAt(const JsonFieldReader& reader, const nlohmann::json& entry, const std::string& at) {
    const nlohmann::json& rgb = reader.field(entry, at, "colour", false);
    if (rgb.is_null()) return {0.5f, 0.5f, 0.5f, 1};
    if (!rgb.is_array() || rgb.size() != 3 ||
        !std::all_of(rgb.begin(), rgb.end(), [](const auto& c) { return c.is_number(); }))
        reader.fail(at + "/colour", "expected three numbers from 0 to 1");
    // Numbers outside the range are accepted and clamped, so 1.7 counts as 1.
    auto channel = [&](int i) { return std::clamp(rgb[i].get<float>(), 0.0f, 1.0f); };
    return {channel(0), channel(1), channel(2), 1};
}

} // namespace

void configurePromotions(const std::filesystem::path& configFolder) {
    PromoSettings::current().read(configFolder / "promo.json");
}

SelfCrossPromotionHandler* addSelfPromotion(World& world, GameObject& canvas) {
    return addPromotion<SelfCrossPromotionHandler>(world, canvas,
                                                   {"SelfCrossPromotionHandler",
                                                    "selfCrossPromotion",
                                                    "PromoImage",
                                                    "btnPromoPlay",
                                                    "btnPromoClose",
                                                    {Anchor::BottomRight, {-30, 30}, {170, 170}}});
}

NativeAdsHandler* addNativeAd(World& world, GameObject& panel) {
    return addPromotion<NativeAdsHandler>(world, panel,
                                          {"NativeAdsHandler",
                                           "nativeAd",
                                           "nativeAdImage",
                                           "btnNativeAdPlay",
                                           "btnNativeAdClose",
                                           {Anchor::BottomRight, {-40, 90}, {150, 150}}});
}

MoreAppsHandler* addMoreAppsList(World& world, GameObject& canvas,
                                 const std::vector<ItemLoader::Entry>& staticEntries) {
    UiBuilder ui(world);
    Button* open = ui.labelledButton(canvas, "btnMoreGames", "menu.moreGames",
                                     {Anchor::BottomLeft, {30, 30}, {260, 64}}, PlayColour, false);
    // Made after the button, so the open list covers it.
    GameObject* panel = ui.panel(canvas, "moreAppsPanel", FullScreen, {0, 0, 0, 0.8f}, false);
    showing(open, *panel, true);
    ui.label(*panel, "moreAppsTitle", "menu.moreGames", {Anchor::Top, {0, -40}, {600, 60}}, 44);
    GameObject* content = ui.panel(*panel, "moreAppsContent", {Anchor::Top, {0, -160}, {640, 90}});
    showing(ui.labelledButton(*panel, "btnMoreAppsClose", "promo.closeList",
                              {Anchor::Bottom, {0, 30}, {240, 60}}),
            *panel, false);

    // The holder hangs on the canvas and not in the panel, so the handler, the loader and the
    // scroll controller stay active while the list is closed.
    GameObject* holder = world.createObject("MoreAppsHandler", &canvas.transform());
    auto* list = holder->addComponent<MoreAppsScrollController>();
    list->itemTemplate = moreAppsRow;
    list->content = content;
    list->rowHeight = RowHeight;
    list->visibleRows = VisibleRows;
    // Makes a click callback for a fixed step, so the up and down buttons differ just in the sign
    // of the number they pass.
    auto scrolling = [list = Ref<MoreAppsScrollController>(list)](int rows) {
        return [list, rows] {
            if (list) list->scrollBy(rows);
        };
    };
    ui.labelledButton(*panel, "btnMoreAppsUp", "promo.up", {Anchor::Right, {-60, 120}, {70, 70}})
        ->onClick.add(scrolling(-1));
    ui.labelledButton(*panel, "btnMoreAppsDown", "promo.down",
                      {Anchor::Right, {-60, -120}, {70, 70}})
        ->onClick.add(scrolling(1));

    holder->addComponent<ItemLoader>()->entries = staticEntries;
    auto* handler = holder->addComponent<MoreAppsHandler>();
    handler->moreAppsButton = &open->gameObject();
    handler->scrollController = list;
    applySettings(*handler);
    return handler;
}

MoreAppsHandler* addMoreAppsList(World& world, GameObject& canvas) {
    return addMoreAppsList(
        world, canvas, shippedMoreAppsEntries(world, contentDir() / "config" / "more_apps.json"));
}

// A file that cannot be opened reaches the parser as empty text and needs no branch of its own.
// The first error ends the reading but keeps the entries before it: with a faulty third entry, two
// are returned.
std::vector<ItemLoader::Entry> shippedMoreAppsEntries(World& world,
                                                      const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto root = parseJsonDocument(text.str(), file.string(), error);
    const JsonFieldReader reader(file.string());
    std::vector<ItemLoader::Entry> entries;
    try {
        if (!root) throw JsonFieldReader::Error{error};
        const nlohmann::json& list = reader.field(*root, "", "entries", true);
        if (!list.is_array()) reader.fail("/entries", "expected a list");
        for (size_t n = 0; n < list.size(); ++n) {
            // Locates the entry in error messages, for example /entries/2/name for the name of the
            // third one.
            const std::string at = "/entries/" + std::to_string(n);
            ItemLoader::Entry entry;
            entry.name = reader.text(reader.field(list[n], at, "name", true), at + "/name");
            entry.id = reader.text(reader.field(list[n], at, "id", true), at + "/id");
            // The sprite name comes from the id, so two entries with the same id would share one
            // sprite name; ids have to differ for separate badges.
            entry.icon = "moreApps/" + entry.id;
            // The colour is read before the badge is stored, so an entry with a bad colour leaves
            // no sprite behind.
            SpriteLibrary::of(world).put(entry.icon, badge(colourAt(reader, list[n], at)));
            entries.push_back(std::move(entry));
        }
    } catch (const JsonFieldReader::Error& e) {
        Log::error(e.message);
    }
    return entries;
}

} // namespace rl
