/*
 * Wires the settings panel's buttons to the saved quality and language. On creation it exposes the
 * button names, looks up the sound manager and shows the saved choices without a click sound. A
 * quality press is marked, stored and applied in chooseQuality; a language press goes through
 * chooseLanguage first.
 */
#include "menus/Setting.h"

#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "menus/Languages.h"
#include "state/GameData.h"

namespace rl {
namespace {
bool isQuality(int level) {
    return level >= QualitySettings::Lowest && level <= QualitySettings::Highest;
}
} // namespace

void Setting::onCreate() {
    expose("LowQuailty", [this] { LowQuailty(); });
    expose("MediumQuailty", [this] { MediumQuailty(); });
    expose("HighQuailty", [this] { HighQuailty(); });
    expose("setlangauge",
           [this](const Value& lang) { setlangauge(static_cast<int>(lang.asInt())); });
    soundmanager = world().findObjectOfType<SoundManager>();
    showSavedQuality();
    showSavedLanguage();
}

void Setting::showSavedQuality() {
    const int saved = GameData::readInt(GameData::GraphicSetting);
    if (!isQuality(saved)) return;
    mark(grahicBtnImage, saved);
    QualitySettings::setLevel(saved);
}

void Setting::showSavedLanguage() {
    mark(languageButtons, GameData::readInt(GameData::Language));
}

// Needs no isQuality check, since its callers pass only 0, 1 or 2; the check is for numbers read
// from the save.
void Setting::chooseQuality(int level) {
    mark(grahicBtnImage, level);
    GameData::writeInt(GameData::GraphicSetting, level);
    QualitySettings::setLevel(level);
    if (soundmanager) soundmanager->btnClickSound();
}

void Setting::setlangauge(int lang) {
    // A refused language leaves the marks as they were and makes no click.
    if (!chooseLanguage(world(), lang)) return;
    mark(languageButtons, lang);
    if (soundmanager) soundmanager->btnClickSound();
}

void Setting::mark(const std::vector<Ref<Image>>& buttons, int chosen) const {
    markChosen(buttons, chosen, pressImage, normalImage);
}

int Setting::marked(const std::vector<Ref<Image>>& buttons) const {
    return chosenIndex(buttons, pressImage);
}

} // namespace rl
