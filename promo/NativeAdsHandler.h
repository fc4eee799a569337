#pragma once
// The promotion on the end-of-mission panels.
#include "promo/PromotionHandler.h"

namespace rl {

class NativeAdsHandler final : public PromotionHandler {
public:
    NativeAdsHandler() : PromotionHandler(PromoVariants::NativeAds) {}
};

} // namespace rl
