#pragma once
// A language drop-down: its entries stand for the languages 0 to 4. A change saves and applies
// the language; entries past 4 change nothing. Each time it shows it shows the saved language,
// which the settings panel may have changed meanwhile.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

class LanguageDDController : public Component {
public:
    static constexpr int LastEntry = 4;

    Ref<Dropdown> dropDown;
    int selectLanage = 0; // the saved language, read at creation

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;
    void languageChanged(int entry);

private:
    void showSavedLanguage();

    Ref<Dropdown> subscribed_;
    Event<int>::Id listener_ = 0;
};

} // namespace rl
