/*
 * Shows one random app of the catalogue. updateUI secures the icons first, then show() picks up
 * the chosen one and binds the play button, and only then is a newer catalogue looked for.
 */
#include "promo/PromotionHandler.h"

#include "engine/core/Random.h"
#include "engine/ui/Sprites.h"
#include "state/ReportMissing.h"

namespace rl {

Sequence PromotionHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        error("desciptor is NULL");
        co_return;
    }
    // _currentDesc is tested again on each round and after the loop, because it can be replaced or
    // cleared while an icon is awaited.
    for (int n = 0; _currentDesc && n < static_cast<int>(_currentDesc->Items.size()); ++n)
        co_await ensureIcon(n, forceReplace);
    if (!_currentDesc || _currentDesc->Items.empty()) co_return;

    show(Random::range(0, static_cast<int>(_currentDesc->Items.size())));
    // A forced update comes from a fresh download, so it does not ask for another.
    if (!forceReplace && !updatesChecked()) checkForUpdates();
}

void PromotionHandler::show(int index) {
    randomNumberofApps = index;
    id = _currentDesc->Items[static_cast<size_t>(index)].Id;
    if (closeButton)
        closeButton->setActive(true);
    else
        reportMissing(std::string(variant().className) + "." + variant().closeButtonField);
    if (PromoImage) {
        PromoImage->setEnabled(true);
        // An icon that cannot be decoded leaves an empty name, which iconShown() reports as not
        // shown.
        PromoImage->sprite = utils().GetSprite(world(), index).value_or("");
    } else {
        reportMissing(std::string(variant().className) + ".PromoImage");
    }
    bindPlayButton();
}

// A new pick replaces the earlier one's action, so a click opens exactly the app shown.
void PromotionHandler::bindPlayButton() {
    if (!PlayBtn) {
        reportMissing(std::string(variant().className) + ".PlayBtn");
        return;
    }
    if (playAction_ != 0) PlayBtn->onClick.remove(playAction_);
    playAction_ = PlayBtn->onClick.add(getBtnAction(id));
}

bool PromotionHandler::iconShown() const {
    return PromoImage && PromoImage->isActiveAndEnabled() && !PromoImage->sprite.empty() &&
           SpriteLibrary::of(world()).find(PromoImage->sprite);
}

} // namespace rl
