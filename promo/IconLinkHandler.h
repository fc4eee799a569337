#pragma once
// A promotion with its own catalogue and files, for an icon link.
#include "promo/PromotionHandler.h"

namespace rl {

class IconLinkHandler final : public PromotionHandler {
public:
    IconLinkHandler() : PromotionHandler(PromoVariants::IconLink) {}
};

} // namespace rl
