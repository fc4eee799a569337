/*
 * Fills the scrolling list first from the scene's own entries and later from the downloaded
 * catalogue. Both routes leave out this app, add rows through the same helper and end by matching
 * the button to the list. The catalogue route is a coroutine that waits for each icon, so it must
 * expect the descriptor to change between steps.
 */
#include "promo/MoreAppsHandler.h"

#include "engine/core/World.h"
#include "promo/ItemLoader.h"
#include "state/ReportMissing.h"

namespace rl {
namespace {
constexpr float ItemLoaderLifetime = 0.1f; // seconds: its entries are copied by then
} // namespace

MoreAppsHandler::MoreAppsHandler() : PromoCatalogHandler(PromoVariants::MoreApps) {}

void MoreAppsHandler::prepareStart() {
    // Hidden first, because without a loader nothing below decides whether it shows.
    if (moreAppsButton) moreAppsButton->setActive(false);
    loadStaticEntries();
}

void MoreAppsHandler::loadStaticEntries() {
    ItemLoader* loader = gameObject().getComponent<ItemLoader>();
    if (!loader) return;
    for (const ItemLoader::Entry& entry : loader->entries)
        if (!isOwnApp(entry.id)) addEntry(entry.icon, entry.name, entry.id);
    showButtonWhenListed();
    world().destroy(loader, ItemLoaderLifetime);
}

Sequence MoreAppsHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        error("desciptor is NULL");
        co_return;
    }
    // Evaluated afresh on every use, since the descriptor may be replaced or dropped during a
    // wait. The smaller number is the bound, as AppsCount may include entries that Items lacks.
    const auto listed = [this] {
        return _currentDesc ? std::min<int>(_currentDesc->AppsCount,
                                            static_cast<int>(_currentDesc->Items.size()))
                            : 0;
    };
    for (int n = 0; n < listed(); ++n) {
        co_await ensureIcon(n, forceReplace);
        if (n >= listed()) break; // the catalogue changed meanwhile
        // The old entries go only once the first icon's wait is over, so the list does not stand
        // empty meanwhile.
        if (n == 0 && scrollController) scrollController->clear();
        const AppItem item = _currentDesc->Items[static_cast<size_t>(n)];
        // An icon without a sprite gives an empty sprite name, and the app is still listed.
        if (!isOwnApp(item.Id))
            addEntry(utils().GetSprite(world(), n).value_or(""), item.AppTitle, item.Id);
    }
    showButtonWhenListed();
    // A forced pass does not start a check, nor does one that runs when updates have already been
    // checked.
    if (!forceReplace && !updatesChecked()) checkForUpdates();
}

void MoreAppsHandler::addEntry(const std::string& icon, const std::string& name,
                               const std::string& id) {
    if (scrollController)
        scrollController->addItem(icon, name, getBtnAction(id));
    else
        reportMissing("MoreAppsHandler.scrollController");
}

void MoreAppsHandler::showButtonWhenListed() {
    const bool listed = scrollController && scrollController->count() > 0;
    if (moreAppsButton)
        moreAppsButton->setActive(listed);
    else
        reportMissing("MoreAppsHandler.moreAppsButton");
}

} // namespace rl
