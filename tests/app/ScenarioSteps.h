#pragma once
// Scenario steps the end-to-end tests share: waiting for a scene or a widget, shooting the
// level's targets, and joining step lists.
#include <nlohmann/json.hpp>
#include <string>

namespace rl::test {

// Frame by frame until `scene` is the active one (fails after `maxFrames`).
inline nlohmann::json untilScene(const std::string& scene, int maxFrames = 900) {
    return {
        {"repeat",
         {{"until", {{"scene.active", scene}}}, {"max", maxFrames}, {"steps", {{{"frames", 1}}}}}}};
}

// Ten frames at a time until the widget shows.
inline nlohmann::json untilActive(const std::string& widget) {
    return {{"repeat",
             {{"until", {{"ui." + widget + ".active", true}}},
              {"max", 200},
              {"steps", nlohmann::json::array({{{"frames", 10}}})}}}};
}

// Shoots each counted target's head until `until` holds.
inline nlohmann::json shootHeadsUntil(const nlohmann::json& until) {
    const nlohmann::json shoot = nlohmann::json::array({{{"aimAt", "nextTarget/head"}},
                                                        {{"input", {{"fire", true}}}},
                                                        {{"frames", 2}},
                                                        {{"input", {{"fire", false}}}},
                                                        {{"wait", 0.6}}});
    return {{"repeat", {{"until", until}, {"max", 60}, {"steps", shoot}}}};
}

inline nlohmann::json shootUntilWon() {
    return shootHeadsUntil({{"GameStateHandler.levelWinCalledFlag", true}});
}

inline nlohmann::json concat(nlohmann::json steps, const nlohmann::json& more) {
    for (const nlohmann::json& step : more)
        steps.push_back(step);
    return steps;
}

// ---- the way through the menus ----

// A fresh data folder, the splash from its first frame, and the menu opening on the settings,
// as on a first launch.
inline nlohmann::json splashToFirstLaunchSettings(const std::string& dataDir) {
    return nlohmann::json::array({
        {{"dataDir", dataDir}},
        {{"scene", "Splash"}},
        {{"expect", {{"scene.active", "Splash"}, {"SplashLoader.progress", 0}}}},
        untilScene("FPS_Menu"),
        {{"expect",
          {{"MainMenu_FPS.settingPannel", true},
           {"MainMenu_FPS.firstMenu", false},
           {"prefs.GetPlayFirstTime", 1}}}},
    });
}

// In the open store: the coins given, then the store's weapon `item` bought.
inline nlohmann::json buyWithGivenCoins(int coins, int item) {
    return nlohmann::json::array({{{"set", {{"prefs.coins", coins}}}},
                                  {{"click", "btnGun" + std::to_string(item)}},
                                  {{"click", "btnBuy"}}});
}

// From the store's select button: chapter 1, its first level, and on until the level's terrain
// is in.
inline nlohmann::json chooseLevelOne() {
    return nlohmann::json::array({
        {{"click", "btnSelect"}},
        {{"click", "chapterList0"}},
        {{"click", "levelButtons0"}},
        {{"expect",
          {{"ui.loadingScreen.active", true},
           {"ui.seletecLevelText.text", "Level 1"},
           {"GlobalConstant.selectedlevel", 0},
           {"GlobalConstant.currentLevel", 0}}}},
        {{"repeat",
          {{"until", {{"scene.active", "DESERT"}}},
           {"max", 60},
           {"steps", nlohmann::json::array({{{"frames", 5}}})}}}},
    });
}

} // namespace rl::test
