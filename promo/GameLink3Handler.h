#pragma once
// A promotion with its own catalogue and files, for a third game link.
#include "promo/PromotionHandler.h"

namespace rl {

class GameLink3Handler final : public PromotionHandler {
public:
    GameLink3Handler() : PromotionHandler(PromoVariants::GameLink3) {}
};

} // namespace rl
