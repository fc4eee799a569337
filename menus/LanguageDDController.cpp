#include "menus/LanguageDDController.h"

#include "engine/core/Log.h"
#include "menus/Languages.h"
#include "state/GameData.h"

namespace rl {

void LanguageDDController::onCreate() {
    if (!dropDown) return Log::warning("LanguageDDController: no drop-down");
    listener_ = dropDown->onValueChanged.add([self = Ref<LanguageDDController>(this)](int entry) {
        if (self) self->languageChanged(entry);
    });
    subscribed_ = dropDown;
    selectLanage = GameData::readInt(GameData::Language);
}

void LanguageDDController::onEnable() {
    showSavedLanguage();
}

// Without a change event, so showing the saved language never saves it back (a saved French,
// past the entries, would come back as Spanish).
void LanguageDDController::showSavedLanguage() {
    if (dropDown) dropDown->setValueWithoutNotify(GameData::readInt(GameData::Language));
}

void LanguageDDController::onDestroy() {
    if (subscribed_) subscribed_->onValueChanged.remove(listener_);
}

void LanguageDDController::languageChanged(int entry) {
    if (entry < 0 || entry > LastEntry) return;
    chooseLanguage(world(), entry);
}

} // namespace rl
