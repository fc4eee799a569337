#pragma once
// Chapter and level selection: which chapters and levels are open follows the saved unlock
// level; a level button starts its mission, and the summary shows the chosen level's objective.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"

namespace rl {

class SoundManager;

class LevelSelectionController : public Component {
public:
    struct missionObjectiveDetail {
        std::string TotalKill; // the string-table key of the level's objective line
        int32_t plantBomb = 0;
    };

    // Levels 1-8 are chapter 1, 9-16 chapter 2, 17 and above chapter 3.
    static constexpr int LevelsPerChapter = 8;
    static constexpr int ChapterCount = 3;
    // The chapter (0-based) of a level number counted from 1.
    static int chapterOfLevel(int levelNumber);

    std::vector<Ref<Button>> levelButtons; // one per level, in level order
    std::vector<Ref<Button>> chapterList;
    std::vector<Ref<GameObject>> chapterLocks;     // shown on a chapter until it opens
    std::vector<Ref<GameObject>> chapterLevelList; // one group of level buttons per chapter
    std::vector<Ref<GameObject>> locksImg;
    std::vector<Ref<GameObject>> levelallButton; // one detail object per level
    std::vector<Ref<GameObject>> glowbtn;
    std::vector<Ref<GameObject>> chapterGlowBtn;
    std::vector<missionObjectiveDetail> objective; // one per level
    Ref<Text> killText;
    Ref<Text> PlantBombText;
    Ref<Text> seletecLevelText;
    Ref<Text> chapterText;
    Ref<GameObject> loadingScreen;
    Ref<GameObject> chapterPannel;
    Ref<GameObject> levelSelectionPannel;
    Ref<GameObject> weaponMenu;
    Ref<SoundManager> soundmanager;
    int32_t unlocklevel = 1; // open levels
    int32_t chapterUnlock = 0;

    std::shared_ptr<SceneLoad> loading; // the mission scene's background load

    // A text whose words hold numbers ("Level 5"): the current language's text of `key` with
    // each "{}" in it taking the next number. Written again when the screen shows, or runs a
    // frame, in another language than the one they were written in.
    struct NumberedText {
        Ref<Text> text;
        std::string key;
        std::vector<int> numbers;
    };
    std::vector<NumberedText> numberedTexts;

    // Writes `text` as `key` with `numbers`, and keeps it so in every language.
    void setNumbered(Text& text, std::string key, std::vector<int> numbers);
    // `format` with its "{}"s replaced by the numbers in order; "{}"s past them stay.
    static std::string fillNumbers(std::string_view format, const std::vector<int>& numbers);

    void onCreate() override;
    void onEnable() override;
    void update() override;

    void levelBtnClick(int levelnum);
    void btnPlay();
    void MissionBtn(int num);
    void chapterBtnClick(int num);
    void chapterBtnBack();
    void BtnBack();

    int levelCount() const { return static_cast<int>(levelButtons.size()); }

    // "LevelSelectionController.<field>"; lists read as JSON arrays.
    static void registerValues();

private:
    void exposeOperations();
    void unlockLevels();
    void highlightChapter(int chapter);
    void openChapter(int chapter);
    void showLevel(int levelnum);
    void showDetail(int num);
    void showNumbered(const Ref<Text>& text, std::string key, int number, std::string_view what);
    void relabelIfLanguageChanged();
    void writeNumbered(const NumberedText& numbered);

    std::string labelledIn_; // the language the numbered texts were last written in
};

} // namespace rl
