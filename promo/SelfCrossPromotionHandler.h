#pragma once
// The promotion in a corner of the main menu.
#include "promo/PromotionHandler.h"

namespace rl {

class SelfCrossPromotionHandler final : public PromotionHandler {
public:
    SelfCrossPromotionHandler() : PromotionHandler(PromoVariants::SelfCrossPromotion) {}
};

} // namespace rl
