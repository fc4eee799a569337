#pragma once

namespace rl {
// "MainMenu_FPS.<field>" (scene objects read as shown or not, the slider as its value),
// "Setting.<field>", "LanguageDDController.<field>", "SceneSwitch.time",
// "SplashLoader.progress", and the applied settings: "lang.current" (an English name),
// "quality.level" and "audio.masterVolume".
void registerMenuValues();
} // namespace rl
