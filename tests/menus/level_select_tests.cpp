#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/ValueJson.h"

using namespace rl;
using namespace rl::test;
using nlohmann::ordered_json;

namespace {

constexpr int LevelCount =
    20; // chapters 1 and 2 full, chapter 3 with four levels and four locked slots
// Not zero, so that adding to the counter can be told from overwriting it: a growth of 2 has to
// give 7.
constexpr int CounterBefore = 5;

// One saved unlock level and what the screen has to make of it. Chapters hold eight levels, so
// level 9 opens the second chapter and level 17 the third.
struct UnlockCase {
    int savedUnlockLevel;
    int open; // levels that can be played
    std::array<bool, 3> chapterOpen;
    // Counted from 0; it is the last open chapter, the one that holds the highest open level.
    int highlightedChapter;
    // One for each open chapter after the first, added to the saved counter once per menu load.
    int counterGrowthPerVisit;
};

// GoogleTest finds this by the argument's type and uses it in failure messages, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << "UnlockLevel " << c.savedUnlockLevel;
}

// WithParamInterface adds GetParam() to the fixture, so TEST_P and TEST_F can share it. GetParam()
// is valid only inside a TEST_P.
struct LevelSelectTest : StoreFixture, ::testing::WithParamInterface<UnlockCase> {
    LevelSelectTest() {
        levels.clear();
        // Made-up levels with numbered texts, so a check can tell which level is shown. The last
        // two numbers run 0, 1, 2 and round again: level 17, at index 16, has 1.
        for (int i = 0; i < LevelCount; ++i)
            levels.push_back({"Objective " + std::to_string(i + 1),
                              "Briefing " + std::to_string(i + 1), i + 1, i % 3, i % 3});
    }
    // A menu load, browsing to the rifle and on to the level selection.
    void visit() {
        // Goes by real presses, and press() is false for a button that cannot be pressed, so a
        // broken way in shows up here. A failed ASSERT leaves only this helper, not the calling
        // test.
        loadMenu();
        ASSERT_TRUE(press("btnGun1"));
        ASSERT_TRUE(press("btnSelect"));
        ASSERT_TRUE(shown("levelSelection"));
    }
    // Reads the control's own setting, whether or not the control is on a visible panel; the
    // object must have a Selectable.
    bool interactable(const std::string& name) const {
        return object(name).getComponent<Selectable>()->interactable;
    }
    std::string text(const std::string& name) const {
        return object(name).getComponent<Text>()->text;
    }
    // The same saved number that the tests set as prefs.GetUnlcokChapter.
    int savedCounter() const { return GameData::readInt(GameData::UnlockChapter); }
};

TEST_P(LevelSelectTest, OpensLevelsAndChaptersFromTheSavedUnlockLevel) {
    const UnlockCase& c = GetParam();
    set("prefs.UnlockLevel", c.savedUnlockLevel);
    set("prefs.GetUnlcokChapter", CounterBefore);
    visit();

    EXPECT_EQ(levelSelection().unlocklevel, c.open);
    // With 9 levels open, buttons 0 to 8 work, locks show from 9 on and only button 8 glows.
    // activeSelf() looks at the object's own flag, so the check also holds inside a level list
    // that is not shown.
    for (int i = 0; i < LevelCount; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(interactable("levelButtons" + n), i < c.open) << "level " << i + 1;
        EXPECT_EQ(object("locksImg" + n).activeSelf(), i >= c.open) << "lock of level " << i + 1;
        EXPECT_EQ(object("glowbtn" + n).activeSelf(), i == c.open - 1)
            << "highlight of level " << i + 1;
    }
    // Slots 20 to 23 fill the third chapter up to eight places, and no unlock level opens them,
    // not even 99.
    for (int slot = LevelCount; slot < 24; ++slot)
        EXPECT_FALSE(interactable("lockedLevel" + std::to_string(slot)))
            << "a slot without a level file";
    for (int chapter = 0; chapter < 3; ++chapter) {
        const std::string n = std::to_string(chapter);
        EXPECT_EQ(interactable("chapterList" + n), c.chapterOpen[static_cast<size_t>(chapter)])
            << "chapter " << n;
        EXPECT_EQ(object("chapterLock" + n).activeSelf(),
                  !c.chapterOpen[static_cast<size_t>(chapter)])
            << "lock of chapter " << n;
        EXPECT_EQ(object("chapterGlowBtn" + n).activeSelf(), chapter == c.highlightedChapter)
            << "chapter " << n;
    }
    // selectedlevel counts from 0 and the texts from 1: with 9 open it is 8 and the screen says
    // Level 9.
    EXPECT_EQ(GlobalConstant::selectedlevel, c.open - 1) << "the highest open level is preselected";
    EXPECT_EQ(text("seletecLevelText"), "Level " + std::to_string(c.open));
    EXPECT_EQ(text("killText"), "Objective " + std::to_string(c.open));
    EXPECT_EQ(text("PlantBombText"), std::to_string((c.open - 1) % 3));
    EXPECT_EQ(savedCounter(), CounterBefore + c.counterGrowthPerVisit);
    EXPECT_EQ(levelSelection().chapterUnlock, savedCounter());

    // Leaving for the store and coming back stays in the same menu scene, so the counter must not
    // move; visit() then loads a new one. With unlock level 17 it goes from 5 to 7, stays at 7,
    // and ends at 9.
    ASSERT_TRUE(press("btnLevelSelectBack"));
    ASSERT_TRUE(press("btnSelect"));
    EXPECT_EQ(savedCounter(), CounterBefore + c.counterGrowthPerVisit) << "once per menu load";
    visit();
    EXPECT_EQ(savedCounter(), CounterBefore + 2 * c.counterGrowthPerVisit)
        << "and again on the next";
}

TEST_P(LevelSelectTest, ChoosingLevelFiveStartsItWithTheStoresWeapon) {
    const UnlockCase& c = GetParam();
    set("prefs.UnlockLevel", c.savedUnlockLevel);
    visit();
    ASSERT_TRUE(press("chapterList0"));
    EXPECT_TRUE(shown("chapterLevelList0"));
    EXPECT_FALSE(shown("chapterPannel"));
    EXPECT_EQ(text("chapterText"), "Chapter 1");

    const bool open = c.open >= 5;
    // press() finds no pressable button on a locked level, so its result has to match the lock. Of
    // the cases, only unlock level 1 leaves level 5 locked.
    EXPECT_EQ(press("levelButtons4"), open);
    // Calls the handler directly to show that it checks the lock itself and does not rely on the
    // button being disabled.
    if (!open) levelSelection().levelBtnClick(4); // by name, past the lock
    world.runFrames(3);
    if (!open) {
        EXPECT_FALSE(missionWeapon) << "a locked level does not start";
        EXPECT_EQ(GlobalConstant::selectedlevel, c.open - 1);
        // Still the start value, because a refused click must not write the level either.
        EXPECT_EQ(GlobalConstant::currentLevel, 0);
        return;
    }
    EXPECT_EQ(GlobalConstant::selectedlevel, 4);
    EXPECT_EQ(GlobalConstant::currentLevel, 4);
    // Has to be an ASSERT: the next line reads the optional, which is empty if GamePlay never
    // loaded.
    ASSERT_TRUE(missionWeapon) << "GamePlay loads";
    // The store's item at index 1 is saved as gun 2.
    EXPECT_EQ(*missionWeapon, 2) << "the rifle the store showed last";
    EXPECT_EQ(world.activeScene()->name(), "GamePlay");
}

// The values sit on both sides of each chapter's start, 8 and 9, then 16 and 17. 99 lies past the
// last level and must be cut to the 20 that exist.
INSTANTIATE_TEST_SUITE_P(UnlockLevels, LevelSelectTest,
                         ::testing::Values(UnlockCase{1, 1, {true, false, false}, 0, 0},
                                           UnlockCase{8, 8, {true, false, false}, 0, 0},
                                           UnlockCase{9, 9, {true, true, false}, 1, 1},
                                           UnlockCase{16, 16, {true, true, false}, 1, 1},
                                           UnlockCase{17, 17, {true, true, true}, 2, 2},
                                           UnlockCase{99, LevelCount, {true, true, true}, 2, 2}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so the saved level is used and not the open count.
                             return "UnlockLevel" + std::to_string(info.param.savedUnlockLevel);
                         });

// The level's name and objective show the moment it is chosen, and the loading screen covers the
// menu while the mission loads in the background.
TEST_F(LevelSelectTest, AChosenLevelShowsItsNumberAndTheLoadingScreenUntilTheMissionIsBuilt) {
    set("prefs.UnlockLevel", 9);
    visit();
    ASSERT_TRUE(press("chapterList0"));
    levelSelection().levelBtnClick(4);
    EXPECT_EQ(text("seletecLevelText"), "Level 5");
    EXPECT_EQ(text("killText"), "Objective 5");
    EXPECT_TRUE(shown("loadingScreen"));
    // The glow has moved from the preselected level 9, at index 8, to the level just clicked.
    EXPECT_TRUE(object("glowbtn4").activeSelf());
    EXPECT_FALSE(object("glowbtn8").activeSelf());
    EXPECT_FALSE(missionWeapon) << "loaded in the background, not at once";
    // A second click while the load is under way must not keep GamePlay from coming up.
    levelSelection().levelBtnClick(4);
    world.runFrames(3);
    EXPECT_EQ(world.activeScene()->name(), "GamePlay");
}

// Play without choosing starts the preselected level; the details of another level change
// neither the choice nor the level button last pressed.
TEST_F(LevelSelectTest, PlayStartsThePreselectedLevelAndDetailsOnlyShow) {
    set("prefs.UnlockLevel", 9);
    // A marker that differs from both levels in play, 8 and 2: if it is still 7 at the end,
    // neither the details nor Play wrote currentLevel.
    GlobalConstant::currentLevel = 7;
    visit();
    ASSERT_TRUE(press("chapterList0"));
    ASSERT_TRUE(press("btnMission2"));
    // Only the details panel of index 2 may be active; an earlier one left open would fail here.
    for (int i = 0; i < LevelCount; ++i)
        EXPECT_EQ(object("levelallButton" + std::to_string(i)).activeSelf(), i == 2) << i;
    EXPECT_EQ(text("PlantBombText"), "2");
    EXPECT_EQ(GlobalConstant::selectedlevel, 8);
    ASSERT_TRUE(press("btnPlayLevel"));
    world.runFrames(3);
    EXPECT_TRUE(missionWeapon);
    EXPECT_EQ(GlobalConstant::selectedlevel, 8);
    EXPECT_EQ(GlobalConstant::currentLevel, 7);
}

// Texts with numbers in them follow the language like keyed ones: written in the language
// current when the screen shows, and again in the next frame after a switch while it shows.
TEST_F(LevelSelectTest, TextsWithNumbersFollowTheLanguage) {
    set("prefs.UnlockLevel", 17);
    Localization::of(world).setCurrentLanguage("French");
    visit();
    EXPECT_EQ(text("seletecLevelText"), "Niveau 17");
    EXPECT_EQ(text("chapterName1"), "Chapitre 2");
    EXPECT_EQ(text("chapterLevels1"), "Niveaux 9 à 16");
    EXPECT_EQ(text("chapterReady2"), "4 niveaux") << "four of chapter 3's eight levels exist";
    EXPECT_EQ(text("levelBriefingTitle4"), "Briefing du niveau 5");
    ASSERT_TRUE(press("chapterList2"));
    EXPECT_EQ(text("chapterText"), "Chapitre 3");

    Localization::of(world).setCurrentLanguage("Japanese");
    // One frame is needed because texts with numbers are filled in again on the next frame, not
    // inside setCurrentLanguage.
    world.step(Frame);
    EXPECT_EQ(text("seletecLevelText"), "レベル 17");
    EXPECT_EQ(text("chapterText"), "チャプター 3");
    ASSERT_TRUE(press("btnChapterBack"));
    ASSERT_TRUE(press("btnLevelSelectBack"));
    Localization::of(world).setCurrentLanguage("English"); // while the screen is hidden
    ASSERT_TRUE(press("btnSelect"));
    EXPECT_EQ(text("chapterLevels1"), "Levels 9-16");
    EXPECT_EQ(text("chapterText"), "Chapter 3");
}

TEST_F(LevelSelectTest, AChapterWithOneLevelOrNoneSaysSo) {
    // The scene reads the list when it is built, so the cut has to come before visit(). 17 levels
    // are 8, 8 and 1; the 8 used further down leave the second chapter empty.
    levels.resize(17);
    visit();
    EXPECT_EQ(text("chapterReady0"), "8 levels");
    EXPECT_EQ(text("chapterReady2"), "1 level");
    levels.resize(8);
    visit();
    EXPECT_EQ(text("chapterReady1"), "Coming soon");
    // This text has no number in it, so it carries a key and is relabelled like other keyed texts.
    EXPECT_EQ(object("chapterReady1").getComponent<Text>()->key, "levelSelect.comingSoon");
}

// Places are filled from left to right until the numbers run out. Doubled braces are no escape: in
// {{}} the inner pair is the place, so 7 gives {7}.
TEST(NumberedTexts, EachPlaceTakesTheNextNumberAndPlacesPastThemStay) {
    const struct {
        const char* format;
        std::vector<int> numbers;
        const char* filled;
    } cases[] = {
        {"Level {}", {5}, "Level 5"},
        {"第 {} 章", {2}, "第 2 章"},
        {"Levels {}-{}", {9, 16}, "Levels 9-16"},
        {"{} and {}", {1}, "1 and {}"},
        {"Play", {3}, "Play"},
        {"{{}}", {7}, "{7}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelSelectionController::fillNumbers(c.format, c.numbers), c.filled) << c.format;
}

TEST_F(LevelSelectTest, TheWaysBackLeadToTheChaptersAndToTheStore) {
    visit();
    ASSERT_TRUE(press("chapterList0"));
    ASSERT_TRUE(press("btnChapterBack"));
    EXPECT_TRUE(shown("chapterPannel"));
    EXPECT_FALSE(shown("levelSelectionPannel"));
    // shown() would be false here anyway, as the panel around the list is hidden; activeSelf()
    // proves that the list itself was closed and will not reappear beside another chapter's.
    EXPECT_FALSE(object("chapterLevelList0").activeSelf());
    ASSERT_TRUE(press("btnLevelSelectBack"));
    EXPECT_FALSE(shown("levelSelection"));
    EXPECT_TRUE(shown("weaponMenu"));
    // The way back stays in the same scene, so the store still has the index set by btnGun1.
    EXPECT_EQ(store().index, 1) << "back on the weapon chosen";
    EXPECT_TRUE(shown("Items1"));
}

} // namespace
