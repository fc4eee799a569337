/*
 * Builds the screen on which a chapter and then a level are picked and started, along with its
 * loading screen. The widgets go into lists on the LevelSelectionController, and partly on a
 * MissionObjective, whose entries are found by chapter or level index, so the order of building is
 * also the order of those lists. The data comes in as level summaries, read from the level files
 * by shippedLevelSummaries. Within the build, texts come first, then the chapter panel, then the
 * level panel, since later steps read what earlier ones stored.
 */
#include "content/scenes/LevelSelectScreen.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsCaller.h"
#include "content/ContentErrors.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelFiles.h"
#include "content/levels/LevelTexts.h"
#include "content/scenes/MenuLook.h"
#include "content/scenes/StoreScreen.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "menus/LevelSelectionController.h"
#include "menus/MenuParts.h"
#include "menus/MissionObjective.h"
#include "menus/RotateUI.h"
#include "menus/Store.h"

namespace rl {
namespace {

using namespace menu_look;

using Controller = LevelSelectionController;
constexpr int Chapters = Controller::ChapterCount;
constexpr int SlotsPerChapter = Controller::LevelsPerChapter;
constexpr int SlotColumns = 4;

constexpr Colour Clear{0, 0, 0, 0};
constexpr Colour Backdrop{0.07f, 0.09f, 0.11f, 1};
constexpr Colour Shade{0.12f, 0.15f, 0.18f, 0.9f};
constexpr Colour PlayGreen{0.2f, 0.62f, 0.3f, 0.95f};
constexpr Colour LockShade{0, 0, 0, 0.45f};
constexpr Colour LockMetal{0.8f, 0.8f, 0.78f, 1};

// Level buttons take the colour of their terrain, chapters one each.
Colour terrainColour(int environmentType) {
    // Also called with a chapter index, which gives chapter 0 the desert colour, 1 the green and 2
    // the snow. Any value without a case becomes desert.
    switch (environmentType) {
    case 1:
        return {0.27f, 0.47f, 0.28f, 1}; // GREEN
    case 2:
        return {0.45f, 0.55f, 0.66f, 1}; // SNOW
    default:
        return {0.66f, 0.52f, 0.3f, 1}; // DESERT
    }
}

// A padlock in the corner of a slot that cannot be played, its number still readable.
GameObject* addLock(UiBuilder& ui, GameObject& slot, const std::string& name, UiBox box) {
    // The shade fills the given box and the metal parts are its children, so switching off the
    // returned object removes the whole lock.
    Image* shade = ui.image(slot, name, box, LockShade);
    GameObject& lock = shade->gameObject();
    ui.image(lock, name + "Body", {Anchor::BottomRight, {-10, 10}, {34, 26}}, LockMetal);
    ui.image(lock, name + "ShackleLeft", {Anchor::BottomRight, {-36, 34}, {5, 18}}, LockMetal);
    ui.image(lock, name + "ShackleRight", {Anchor::BottomRight, {-15, 34}, {5, 18}}, LockMetal);
    ui.image(lock, name + "ShackleTop", {Anchor::BottomRight, {-15, 48}, {26, 5}}, LockMetal);
    return &lock;
}

// Shared by the build functions for the length of addLevelSelectScreen. It holds references to
// that function's builder and trimmed level list, so it must not be kept beyond the call.
struct Built {
    UiBuilder& ui;
    Controller& controller;
    MissionObjective* detail; // on the level panel, once it is built
    const std::vector<LevelSummary>& levels;
    std::vector<LevelTextKeys> texts; // the string-table keys of each level's objective

    // A text of words with numbers in them, kept in the current language by the controller.
    void numbered(GameObject& parent, const std::string& name, std::string key,
                  std::vector<int> numbers, UiBox box, float fontSize, Colour colour = {1, 1, 1, 1},
                  TextAlign align = TextAlign::Center) const {
        Text* text = ui.text(parent, name, "", box, fontSize, colour, align);
        controller.setNumbered(*text, std::move(key), std::move(numbers));
    }
};

// How many of the chapter's levels can be played, or that none can yet.
void addLevelsReady(const Built& b, GameObject& face, const std::string& name, int count) {
    const UiBox box{Anchor::Bottom, {0, 50}, {320, 30}};
    const Colour colour{1, 1, 1, 0.85f};
    // Zero has a text without a number, and one has its own key so that the wording can be
    // singular.
    if (count == 0) {
        b.ui.label(face, name, "levelSelect.comingSoon", box, 20, colour);
        return;
    }
    b.numbered(face, name, count == 1 ? "levelSelect.levelReady" : "levelSelect.levelsReady",
               {count}, box, 20, colour);
}

void addLevelSlot(Built& b, GameObject& group, int level) {
    const int j = level % SlotsPerChapter;
    const std::string n = std::to_string(level);
    const float x = static_cast<float>(j % SlotColumns) * 195.0f,
                y = -static_cast<float>(j / SlotColumns) * 220.0f;
    GameObject* slot = b.ui.panel(group, "levelSlot" + n, {Anchor::TopLeft, {x, y}, {180, 210}});
    const UiBox face{Anchor::Top, {0, -10}, {156, 156}};
    const std::string number = std::to_string(level + 1);
    // Such a slot gets a dead button and a lock, and nothing is added to the controller's lists.
    // As levels are added in rising order and those with data come first, an index in glowbtn,
    // levelButtons or locksImg is the level's own number.
    if (level >= static_cast<int>(b.levels.size())) { // no level file yet
        b.ui.button(*slot, "lockedLevel" + n, number, face, terrainColour(0))->interactable = false;
        addLock(b.ui, *slot, "lockedLevelLock" + n, face);
        return;
    }
    const LevelSummary& summary = b.levels[static_cast<size_t>(level)];
    // Made before the button so that it lies behind it. At 174 against the face's 156 it shows as
    // a rim of 9 on each side, once it is switched on.
    b.controller.glowbtn.push_back(
        &b.ui.image(*slot, "glowbtn" + n, {Anchor::Top, {0, -1}, {174, 174}}, Gold, false)
             ->gameObject());
    Button* button = b.ui.button(*slot, "levelButtons" + n, number, face,
                                 terrainColour(summary.environmentType));
    button->interactable = false; // the unlock opens it
    menu::bindPress(button, b.controller, [level](Controller& c) { c.levelBtnClick(level); });
    b.controller.levelButtons.push_back(button);
    b.controller.locksImg.push_back(addLock(b.ui, *slot, "locksImg" + n, face));
    // Sits below the face, clear of the lock, and is not disabled here, so the details of a locked
    // level can still be asked for.
    menu::bindPress(b.ui.labelledButton(*slot, "btnMission" + n, "levelSelect.details",
                                        {Anchor::Bottom, {0, 4}, {124, 34}}),
                    b.controller, [level](Controller& c) { c.MissionBtn(level); });
}

// Has to run before buildLevelPanel, which passes the chapterPannel set here on to the detail
// panel.
void buildChapterPanel(Built& b, GameObject& root) {
    GameObject* panel = b.ui.panel(root, "chapterPannel", FullScreen);
    b.controller.chapterPannel = panel;
    backKey(menu::bindPress(b.ui.labelledButton(*panel, "btnLevelSelectBack", "levelSelect.back",
                                                {Anchor::TopLeft, {20, -14}, {130, 54}}),
                            b.controller, &Controller::BtnBack));
    b.ui.label(*panel, "chapterTitle", "levelSelect.chooseChapter",
               {Anchor::Top, {0, -24}, {600, 50}}, 36);
    const int levelCount = static_cast<int>(b.levels.size());
    for (int c = 0; c < Chapters; ++c) {
        const std::string n = std::to_string(c);
        // Centres the middle card of three: the offsets are -410, 0 and 410, leaving 50 between
        // cards 360 wide. Another number of chapters would no longer be centred.
        const UiBox card{Anchor::Center, {static_cast<float>(c - 1) * 410.0f, -20}, {360, 400}};
        // Larger than the card by 24 both ways and built ahead of it, so it appears as a rim of 12
        // behind the button.
        b.controller.chapterGlowBtn.push_back(&b.ui.image(*panel, "chapterGlowBtn" + n,
                                                          {card.anchor, card.position, {384, 424}},
                                                          Gold, false)
                                                   ->gameObject());
        Button* button = b.ui.button(*panel, "chapterList" + n, "", card, terrainColour(c));
        button->interactable = c == 0; // the later chapters open with the levels before them
        menu::bindPress(button, b.controller, [c](Controller& ctl) { ctl.chapterBtnClick(c); });
        b.controller.chapterList.push_back(button);
        GameObject& face = button->gameObject();
        b.numbered(face, "chapterName" + n, "levelSelect.chapter", {c + 1},
                   {Anchor::Top, {0, -60}, {320, 60}}, 44);
        // Levels are shown counting from 1. With S levels to a chapter, the card of chapter index
        // 1 reads S + 1 to 2 * S.
        const int first = c * SlotsPerChapter + 1;
        b.numbered(face, "chapterLevels" + n, "levelSelect.levels",
                   {first, first + SlotsPerChapter - 1}, {Anchor::Center, {0, 0}, {320, 34}}, 24);
        // The chapter's share of the levels there are. With one full chapter and three levels
        // more, the cards get a full count, 3 and 0; the clamp keeps later chapters from going
        // below zero.
        addLevelsReady(b, face, "chapterReady" + n,
                       std::clamp(levelCount - c * SlotsPerChapter, 0, SlotsPerChapter));
        // The first chapter gets a lock too, hidden on the next line, so that an index in
        // chapterLocks remains the chapter's index.
        b.controller.chapterLocks.push_back(addLock(b.ui, face, "chapterLock" + n, FullScreen));
        if (c == 0) b.controller.chapterLocks.back()->setActive(false); // open from the start
    }
}

// The level Play starts, above; below, the briefing of the level whose details were asked for
// (at first the same one), with its bomb count.
void buildSummary(Built& b, GameObject& panel) {
    GameObject* box =
        b.ui.panel(panel, "objectivePannel", {Anchor::TopRight, {-20, -96}, {400, 604}}, Shade);
    b.controller.seletecLevelText =
        b.ui.text(*box, "seletecLevelText", "", {Anchor::Top, {0, -16}, {360, 52}}, 40, Gold);
    const auto label = [&](const std::string& name, const std::string& key, float y) {
        b.ui.label(*box, name, key, {Anchor::Top, {0, y}, {360, 26}}, 18, Muted, TextAlign::Left);
    };
    label("objectiveLabel", "levelSelect.objective", -74);
    b.controller.killText = b.ui.text(*box, "killText", "", {Anchor::Top, {0, -100}, {360, 64}}, 21,
                                      {1, 1, 1, 1}, TextAlign::Left);
    label("killsNeededLabel", "levelSelect.killsNeeded", -178);
    // Belongs to the detail component, not the controller, so b.detail must already be set when
    // the summary is built.
    b.detail->missionText = b.ui.text(
        *box, "missionText", "", {Anchor::Top, {130, -174}, {100, 34}}, 26, Gold, TextAlign::Right);
    b.ui.image(*box, "briefingRule", {Anchor::Top, {0, -224}, {360, 2}}, {1, 1, 1, 0.15f});
    // The briefings lie on top of one another in the same place, all built hidden, and are added
    // in level order so that one can be shown by its level index.
    for (size_t level = 0; level < b.levels.size(); ++level) {
        const std::string n = std::to_string(level);
        // Tall enough for the longest briefing, French, in ten lines.
        GameObject* card = b.ui.panel(*box, "levelallButton" + n,
                                      {Anchor::Top, {0, -236}, {360, 232}}, Clear, false);
        b.numbered(*card, "levelBriefingTitle" + n, "levelSelect.briefing",
                   {static_cast<int>(level) + 1}, {Anchor::Top, {0, 0}, {360, 26}}, 18, Muted,
                   TextAlign::Left);
        // Takes the key made by addLevelTexts, not the text itself, so b.texts needs an entry for
        // each level by now.
        b.ui.label(*card, "levelBriefing" + n, b.texts[level].description,
                   {Anchor::Bottom, {0, 0}, {360, 202}}, 16, {0.9f, 0.92f, 0.94f, 1},
                   TextAlign::Left);
        b.controller.levelallButton.push_back(card);
    }
    label("bombsLabel", "levelSelect.bombs", -478);
    // One text serves all levels: it starts empty, and the controller that holds it has the bomb
    // counts in its objective list.
    b.controller.PlantBombText =
        b.ui.text(*box, "PlantBombText", "", {Anchor::Top, {130, -474}, {100, 34}}, 26, Gold,
                  TextAlign::Right);
    menu::bindPress(b.ui.labelledButton(*box, "btnPlayLevel", "levelSelect.play",
                                        {Anchor::Bottom, {0, 20}, {360, 72}}, PlayGreen),
                    b.controller, &Controller::btnPlay);
}

void buildLevelPanel(Built& b, GameObject& root) {
    GameObject* panel = b.ui.panel(root, "levelSelectionPannel", FullScreen, Clear, false);
    b.controller.levelSelectionPannel = panel;
    // The level panel is also the level-detail panel: its go and back operations start the
    // chosen level and return to the chapters.
    b.detail = panel->addComponent<MissionObjective>();
    // The panel that going back leads to; it was stored by buildChapterPanel.
    b.detail->levelMenu = b.controller.chapterPannel;
    menu::bindPress(b.ui.labelledButton(*panel, "btnChapterBack", "levelSelect.chapters",
                                        {Anchor::TopLeft, {20, -14}, {150, 54}}),
                    b.controller, &Controller::chapterBtnBack);
    b.controller.chapterText =
        b.ui.text(*panel, "chapterText", "", {Anchor::Top, {-220, -24}, {500, 50}}, 36);
    // The groups share one place on the panel and start hidden, so one chapter's slots can be
    // shown at a time. Walking chapters and slots in order is what makes the level numbers passed
    // to addLevelSlot rise by one from 0.
    for (int c = 0; c < Chapters; ++c) {
        GameObject* group = b.ui.panel(*panel, "chapterLevelList" + std::to_string(c),
                                       {Anchor::TopLeft, {40, -100}, {780, 440}}, Clear, false);
        b.controller.chapterLevelList.push_back(group);
        for (int j = 0; j < SlotsPerChapter; ++j)
            addLevelSlot(b, *group, c * SlotsPerChapter + j);
    }
    // Needs b.detail, set above.
    buildSummary(b, *panel);
}

// A ring of dots fading round it, turned by the spinner.
void addSpinner(UiBuilder& ui, GameObject& screen) {
    constexpr int Dots = 10;
    constexpr float Radius = 34;
    GameObject* icon = ui.panel(screen, "loadingIcon", {Anchor::Center, {0, 40}, {84, 84}});
    for (int i = 0; i < Dots; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / Dots;
        Colour dot = Gold;
        // Rises from 0.15 for the first dot to 1 for the last. Dividing by Dots - 1 makes dot 9
        // fully opaque, and the jump back to the faint dot 0 is the head of the turning tail.
        dot.a = 0.15f + 0.85f * static_cast<float>(i) / (Dots - 1);
        ui.image(*icon, "loadingDot" + std::to_string(i),
                 {Anchor::Center, {Radius * std::cos(angle), Radius * std::sin(angle)}, {12, 12}},
                 dot);
    }
    // On the icon, so the dots turn with it as its children while the text below stays still.
    icon->addComponent<RotateUI>();
}

GameObject* buildLoadingScreen(UiBuilder& ui, GameObject& root) {
    GameObject* screen =
        ui.panel(root, "loadingScreen", FullScreen, {0.04f, 0.05f, 0.06f, 1}, false);
    addSpinner(ui, *screen);
    ui.label(*screen, "loadingText", "levelSelect.loading", {Anchor::Center, {0, -50}, {400, 50}},
             34);
    return screen;
}

} // namespace

std::vector<LevelSummary> shippedLevelSummaries() {
    std::vector<LevelSummary> summaries;
    // A file that fails to parse is reported but still adds a summary, made from a default
    // LevelData. Dropping it would shift the levels after it to lower numbers.
    for (const LevelParseResult& result : readLevelFiles(contentDir() / "levels")) {
        if (!result.level) reportContentError(result.error);
        const LevelData level = result.level.value_or(LevelData{});
        summaries.push_back({level.objectiveText, level.objectiveDescription, level.animalsTokill,
                             static_cast<int>(level.timeBombs.size()),
                             static_cast<int>(level.environmentType)});
    }
    return summaries;
}

LevelSelectScreen addLevelSelectScreen(World& world, Transform& canvas,
                                       const std::vector<LevelSummary>& levels,
                                       const StoreScreen& store) {
    // Levels beyond the last slot are cut off here rather than later, so the panels, the texts and
    // both objective lists all work from the same `shown`.
    constexpr size_t Slots = Chapters * SlotsPerChapter;
    if (levels.size() > Slots)
        Log::warning("Level selection: " + std::to_string(levels.size()) +
                     " levels, only the first " + std::to_string(Slots) + " have a place");
    const std::vector<LevelSummary> shown(
        levels.begin(),
        levels.begin() + static_cast<std::ptrdiff_t>(std::min(levels.size(), Slots)));

    UiBuilder ui(world);
    GameObject* root = ui.panel(canvas.gameObject(), "levelSelection", FullScreen, Backdrop, false);
    auto* controller = root->addComponent<Controller>();
    root->addComponent<AdsCaller>(AdsCaller::AdLocation::Selection);
    // `detail` stays null until buildLevelPanel adds the component, and `shown` has to outlive b,
    // which refers to it.
    Built b{ui, *controller, nullptr, shown, {}};
    // Filled before any panel is built, because the briefings look up their keys by level index.
    // addLevelTexts is given the level number from 1.
    for (size_t level = 0; level < shown.size(); ++level)
        b.texts.push_back(addLevelTexts(world, static_cast<int>(level) + 1,
                                        shown[level].objectiveText,
                                        shown[level].objectiveDescription));
    buildChapterPanel(b, *root);
    buildLevelPanel(b, *root);
    // Runs after the panels because b.detail is null before them. The two lists go by level index
    // but differ in content: the controller gets the objective's text key and the bombs, the
    // detail panel the kills and the bombs.
    for (size_t level = 0; level < shown.size(); ++level) {
        controller->objective.push_back({b.texts[level].objective, shown[level].bombs});
        b.detail->objective.push_back({shown[level].kills, shown[level].bombs});
    }
    GameObject* loading = buildLoadingScreen(ui, *root); // last, over everything
    // The controller and the detail panel both start levels, so they share the one loading screen.
    controller->loadingScreen = loading;
    b.detail->loadingScreen = loading;
    controller->weaponMenu = store.weaponMenu;
    // The store is optional. When there is one, it is given this screen's root as its way to the
    // level selection.
    if (store.store) {
        store.store->levelSelection = root;
        if (Slider* progress = store.store->Xpbar.get())
            progress->maxValue = static_cast<float>(std::max<size_t>(shown.size(), 1));
    }
    return {root, controller};
}

} // namespace rl
