#pragma once
// The list page: every app of the catalogue but this one, in a scrolling list behind a
// more-apps button. Until a catalogue is in, the list holds the scene's own entries (an
// ItemLoader on the same object). The button shows exactly when the list has entries.
#include "engine/core/GameObject.h"
#include "promo/MoreAppsScrollController.h"
#include "promo/PromoCatalogHandler.h"

namespace rl {

class MoreAppsHandler final : public PromoCatalogHandler {
public:
    // Scene data.
    Ref<GameObject> moreAppsButton;
    Ref<MoreAppsScrollController> scrollController;

    MoreAppsHandler();
    Sequence updateUI(bool forceReplace) override;

protected:
    void prepareStart() override;
    bool keepsOwnApp() const override { return true; }

private:
    void loadStaticEntries();
    void addEntry(const std::string& icon, const std::string& name, const std::string& id);
    void showButtonWhenListed();
};

} // namespace rl
