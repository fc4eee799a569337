#pragma once
// The settings panel: graphics quality (low, medium, high) and the six languages, the chosen
// button of each marked. Choices are saved and applied at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "menus/ImageLook.h"
#include "state/SoundManager.h"

namespace rl {

class Setting : public Component {
public:
    std::vector<Ref<Image>> grahicBtnImage;  // the low, medium and high buttons
    ImageLook normalImage;                   // a quality not chosen
    ImageLook pressImage;                    // the chosen one
    Ref<SoundManager> soundmanager;          // found at creation
    std::vector<Ref<Image>> languageButtons; // languages 0 to 5

    void onCreate() override;

    void LowQuailty() { chooseQuality(0); }
    void MediumQuailty() { chooseQuality(1); }
    void HighQuailty() { chooseQuality(2); }
    void setlangauge(int lang);

    // Marks and applies the saved quality; a saved number outside 0..2 changes nothing.
    void showSavedQuality();
    // Marks the saved language.
    void showSavedLanguage();
    // The quality (language) whose button has the chosen look, or -1.
    int markedQuality() const { return marked(grahicBtnImage); }
    int markedLanguage() const { return marked(languageButtons); }

private:
    void chooseQuality(int level);
    void mark(const std::vector<Ref<Image>>& buttons, int chosen) const;
    int marked(const std::vector<Ref<Image>>& buttons) const;
};

} // namespace rl
