#pragma once
// The settings panel: graphics quality (low, medium, high) with the chosen button marked, and
// the six languages. Choices are saved and applied at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "menus/Picture.h"
#include "state/SoundManager.h"

namespace rl {

class Setting : public Component {
public:
    std::vector<Ref<Image>> grahicBtnImage; // the low, medium and high buttons
    Picture normalImage;                    // a quality not chosen
    Picture pressImage;                     // the chosen one
    Ref<SoundManager> soundmanager;         // found at creation

    void onCreate() override;

    void LowQuailty() { chooseQuality(0); }
    void MediumQuailty() { chooseQuality(1); }
    void HighQuailty() { chooseQuality(2); }
    void setlangauge(int lang);

    // Marks and applies the saved quality; a saved number outside 0..2 changes nothing.
    void showSavedQuality();
    // The quality whose button has the chosen look, or -1.
    int markedQuality() const;

private:
    void chooseQuality(int level);
    void mark(int level);
};

} // namespace rl
