#pragma once
// A promotion: the icon of one of the catalogue's apps, picked at random, with a play button
// that opens that app's store page and a close button. The five promotion components are
// this class, each made with its own variant (files, log prefix, names).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "promo/PromoCatalogHandler.h"

namespace rl {

class PromotionHandler : public PromoCatalogHandler {
public:
    // Scene data.
    Ref<Image> PromoImage;
    Ref<Button> PlayBtn;
    Ref<GameObject> closeButton; // named by the variant: "closeBtn" or "closeButton"

    int randomNumberofApps = 0;
    std::string id;

    Sequence updateUI(bool forceReplace) override;
    // The image is enabled and shows a decoded icon.
    bool iconShown() const;

protected:
    using PromoCatalogHandler::PromoCatalogHandler;

private:
    void show(int index);
    void bindPlayButton();

    Event<>::Id playAction_ = 0; // the pick's action on PlayBtn; 0 before the first pick
};

} // namespace rl
