/*
 * Opens chapter and level buttons according to the saved level counter, and loads the gameplay
 * scene for the level picked. onCreate clears the highlights and calls unlockLevels, which opens
 * the buttons, preselects the highest open level and shows its details; the button methods then
 * move the highlight, swap panels or start the load. The picked level reaches other code through
 * GlobalConstant. Labels with numbers are remembered in numberedTexts, so that a change of
 * language, checked on enable and on each update, can write them again.
 */
#include "menus/LevelSelectionController.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "menus/MenuParts.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "state/SoundManager.h"

namespace rl {
namespace {

void setText(const Ref<Text>& text, std::string value, std::string_view what) {
    if (text)
        text->text = std::move(value);
    else
        menu::reportMissing(what);
}

// localize is given the key itself, so these texts are not listed in numberedTexts and relabelling
// here does not touch them.
void setKeyed(const Ref<Text>& text, std::string key, std::string_view what) {
    if (text)
        localize(*text, std::move(key));
    else
        menu::reportMissing(what);
}

} // namespace

int LevelSelectionController::chapterOfLevel(int levelNumber) {
    // Levels count from 1 and chapters from 0. The subtraction keeps a chapter's last level in
    // that chapter: level LevelsPerChapter gives 0 and the one after it gives 1, before the clamp.
    // Levels past the last chapter count as part of it, and a level below 1 falls in the first.
    return std::clamp((levelNumber - 1) / LevelsPerChapter, 0, ChapterCount - 1);
}

std::string LevelSelectionController::fillNumbers(std::string_view format,
                                                  const std::vector<int>& numbers) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // Marks take the numbers in order, and one left without a number is copied as it stands:
        // "{} of {}" with only 3 gives "3 of {}". At the last character substr returns a single
        // character, so the comparison fails without reading past the end.
        if (next < numbers.size() && format.substr(i, 2) == "{}") {
            out += std::to_string(numbers[next++]);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void LevelSelectionController::setNumbered(Text& text, std::string key, std::vector<int> numbers) {
    auto same = std::find_if(numberedTexts.begin(), numberedTexts.end(),
                             [&text](const NumberedText& n) { return n.text == &text; });
    // Each Text has one entry, so a later call replaces its key and numbers; a second entry would
    // let a relabelling write the old label back. insert returns the new element's position, which
    // stays right even if the vector moved its storage.
    if (same == numberedTexts.end()) same = numberedTexts.insert(same, {&text, {}, {}});
    same->key = std::move(key);
    same->numbers = std::move(numbers);
    writeNumbered(*same);
}

void LevelSelectionController::showNumbered(const Ref<Text>& text, std::string key, int number,
                                            std::string_view what) {
    if (text)
        setNumbered(*text, std::move(key), {number});
    else
        menu::reportMissing(what);
}

void LevelSelectionController::writeNumbered(const NumberedText& numbered) {
    // The entry may outlive its widget; an empty reference is skipped.
    if (Text* text = numbered.text.get())
        text->text = fillNumbers(Localization::of(world()).text(numbered.key), numbered.numbers);
}

// The language may change while the screen is hidden (the settings) or shown (a scenario).
void LevelSelectionController::relabelIfLanguageChanged() {
    const std::string& language = Localization::of(world()).currentLanguage();
    // This runs every frame while the screen is shown, so the labels are rewritten only when the
    // language differs from the one they were last written in.
    if (language == labelledIn_) return;
    labelledIn_ = language;
    for (const NumberedText& numbered : numberedTexts)
        writeNumbered(numbered);
}

void LevelSelectionController::onEnable() {
    relabelIfLanguageChanged();
}

void LevelSelectionController::update() {
    relabelIfLanguageChanged();
}

void LevelSelectionController::onCreate() {
    exposeOperations();
    // Once per menu-scene load, when the screen is first shown.
    menu::setAllShown(glowbtn, false, "LevelSelectionController.glowbtn");
    chapterUnlock = GameData::readInt(GameData::UnlockChapter);
    // Has to come after the highlights are cleared, because it lights the preselected level. It
    // may also replace the chapterUnlock value just read.
    unlockLevels();
    if (!soundmanager) soundmanager = world().findObjectOfType<SoundManager>();
}

void LevelSelectionController::exposeOperations() {
    auto number = [](const Value& v) { return static_cast<int>(v.asInt()); };
    expose("levelBtnClick", [this, number](const Value& v) { levelBtnClick(number(v)); });
    expose("btnPlay", [this] { btnPlay(); });
    expose("MissionBtn", [this, number](const Value& v) { MissionBtn(number(v)); });
    expose("chapterBtnClick", [this, number](const Value& v) { chapterBtnClick(number(v)); });
    expose("chapterBtnBack", [this] { chapterBtnBack(); });
    expose("BtnBack", [this] { BtnBack(); });
}

void LevelSelectionController::unlockLevels() {
    // Besides reporting the gap, this return protects the clamp below, which needs an upper bound
    // of at least 1.
    if (levelCount() == 0) return menu::reportMissing("LevelSelectionController.levelButtons");
    // A saved 0 still opens the first level, and a number past the last level opens them all.
    // unlocklevel is a count, so the highest open index is one less.
    unlocklevel = std::clamp(GameData::readInt(GameData::UnlockLevel), 1, levelCount());
    showLevel(unlocklevel - 1); // the highest open level is preselected
    highlightChapter(chapterOfLevel(unlocklevel));

    // The saved counter grows on every visit past each threshold; nothing else reads it.
    GameData* saved = menu::savedProgress();
    for (int chapter = 1; saved && chapter < ChapterCount; ++chapter) {
        // chapter is an index from 0, so chapter 1, the second, opens once unlocklevel is above
        // LevelsPerChapter. The thresholds rise, so the first one not passed ends the loop.
        // Without saved progress the loop does not run, and no chapter is opened here.
        if (unlocklevel <= chapter * LevelsPerChapter) break;
        saved->SetUnlockChapter(saved->GetUnlockChapter() + 1);
        chapterUnlock = saved->GetUnlockChapter();
        if (Button* button =
                menu::elementAt(chapterList, chapter, "LevelSelectionController.chapterList").get())
            button->interactable = true;
        menu::hide(menu::elementAt(chapterLocks, chapter, "LevelSelectionController.chapterLocks"),
                   "LevelSelectionController.chapterLocks");
    }
    // This only opens buttons: levels from unlocklevel on keep the state the scene gave them.
    for (int level = 0; level < unlocklevel; ++level) {
        if (Button* button = levelButtons[static_cast<size_t>(level)].get())
            button->interactable = true;
        menu::hide(menu::elementAt(locksImg, level, "LevelSelectionController.locksImg"),
                   "LevelSelectionController.locksImg");
    }
    // The summary opens on the preselected level's details, as its mission button shows them.
    showDetail(unlocklevel - 1);
}

// The level's highlight, number and objective, and the shared choice of level.
void LevelSelectionController::showLevel(int levelnum) {
    // Lights one highlight and clears none, so callers must hide the others first, as onCreate and
    // levelBtnClick do.
    menu::show(menu::elementAt(glowbtn, levelnum, "LevelSelectionController.glowbtn"),
               "LevelSelectionController.glowbtn");
    GlobalConstant::selectedlevel = levelnum;
    showNumbered(seletecLevelText, "levelSelect.level", levelnum + 1,
                 "LevelSelectionController.seletecLevelText");
    // TotalKill is used as a text key, not as a count, unlike plantBomb, which showDetail prints
    // as a number.
    setKeyed(killText,
             menu::elementAt(objective, levelnum, "LevelSelectionController.objective").TotalKill,
             "LevelSelectionController.killText");
}

void LevelSelectionController::highlightChapter(int chapter) {
    for (size_t i = 0; i < chapterGlowBtn.size(); ++i)
        menu::setShown(chapterGlowBtn[i], static_cast<int>(i) == chapter,
                       "LevelSelectionController.chapterGlowBtn");
}

// levelnum counts from 0: with three levels open, 0 to 2 are accepted and 3 is refused. The
// warning adds one to match the number on the screen.
void LevelSelectionController::levelBtnClick(int levelnum) {
    // Locked levels have no pressable button; a call by name may not start one either.
    if (levelnum < 0 || levelnum >= unlocklevel)
        return Log::warning("LevelSelectionController: level " + std::to_string(levelnum + 1) +
                            " is not open");
    // All highlights go off first, because showLevel lights the new one without putting out the
    // old.
    menu::setAllShown(glowbtn, false, "LevelSelectionController.glowbtn");
    GlobalConstant::currentLevel = levelnum;
    showLevel(levelnum);
    btnPlay();
}

void LevelSelectionController::btnPlay() {
    if (loading && !loading->isDone) return; // one load: a second would build the mission twice
    menu::show(loadingScreen, "LevelSelectionController.loadingScreen");
    // The handle is kept so that the test above can ignore further presses until this load is
    // done.
    loading = world().loadSceneAsync(GlobalConstant::gameplaySceneName);
    menu::playGo(soundmanager);
}

// Shows a level's details without selecting it. The range is checked against levelCount and not
// unlocklevel, so a level that is not open can be looked at too.
void LevelSelectionController::MissionBtn(int num) {
    if (num < 0 || num >= levelCount())
        return menu::reportMissing("LevelSelectionController.levelallButton[" +
                                   std::to_string(num) + "]");
    showDetail(num);
    menu::playClick(soundmanager);
}

void LevelSelectionController::showDetail(int num) {
    // Visits every entry, so the details shown before are hidden in the same pass.
    for (int level = 0; level < levelCount(); ++level)
        menu::setShown(
            menu::elementAt(levelallButton, level, "LevelSelectionController.levelallButton"),
            level == num, "LevelSelectionController.levelallButton");
    setText(PlantBombText,
            std::to_string(
                menu::elementAt(objective, num, "LevelSelectionController.objective").plantBomb),
            "LevelSelectionController.PlantBombText");
}

void LevelSelectionController::chapterBtnClick(int num) {
    // Checked before the label is written, so a number without a level group changes nothing on
    // the screen.
    if (num < 0 || num >= static_cast<int>(chapterLevelList.size()))
        return menu::reportMissing("LevelSelectionController.chapterLevelList[" +
                                   std::to_string(num) + "]");
    showNumbered(chapterText, "levelSelect.chapter", num + 1,
                 "LevelSelectionController.chapterText");
    openChapter(num);
}

// The chapter's level group in place of the chapter list (the way back does the reverse).
void LevelSelectionController::openChapter(int chapter) {
    // Goes through all the groups, so one left open by an earlier choice is closed here.
    for (size_t i = 0; i < chapterLevelList.size(); ++i)
        menu::setShown(chapterLevelList[i], static_cast<int>(i) == chapter,
                       "LevelSelectionController.chapterLevelList");
    menu::hide(chapterPannel, "LevelSelectionController.chapterPannel");
    menu::show(levelSelectionPannel, "LevelSelectionController.levelSelectionPannel");
}

void LevelSelectionController::chapterBtnBack() {
    menu::setAllShown(chapterLevelList, false, "LevelSelectionController.chapterLevelList");
    menu::show(chapterPannel, "LevelSelectionController.chapterPannel");
    menu::hide(levelSelectionPannel, "LevelSelectionController.levelSelectionPannel");
}

void LevelSelectionController::BtnBack() {
    menu::show(weaponMenu, "LevelSelectionController.weaponMenu");
    // The object is switched off, not destroyed, so the chosen level and numberedTexts are still
    // there when it is shown again; onEnable then catches up with any change of language.
    gameObject().setActive(false);
    menu::playClick(soundmanager);
}

void LevelSelectionController::registerValues() {
    using C = LevelSelectionController;
    // The widget lists are published through namesValue, while the two counters are bound straight
    // to their members.
    FieldTable<C>()
        .field("unlocklevel", &C::unlocklevel)
        .field("chapterUnlock", &C::chapterUnlock)
        .computed(
            "objective",
            [](C& c) {
                // Each objective becomes a two-element array, TotalKill first and plantBomb
                // second, in the order of the levels.
                Value::Array out;
                for (const missionObjectiveDetail& d : c.objective)
                    out.push_back(Value(Value::Array{Value(d.TotalKill), Value(d.plantBomb)}));
                return Value(std::move(out));
            })
        .computed("levelButtons", [](C& c) { return menu::namesValue(c.levelButtons); })
        .computed("chapterList", [](C& c) { return menu::namesValue(c.chapterList); })
        .computed("chapterLevelList", [](C& c) { return menu::namesValue(c.chapterLevelList); })
        .computed("locksImg", [](C& c) { return menu::namesValue(c.locksImg); })
        .computed("levelallButton", [](C& c) { return menu::namesValue(c.levelallButton); })
        .computed("glowbtn", [](C& c) { return menu::namesValue(c.glowbtn); })
        .computed("chapterGlowBtn", [](C& c) { return menu::namesValue(c.chapterGlowBtn); })
        .registerAs("LevelSelectionController");
}

} // namespace rl
