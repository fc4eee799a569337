#pragma once
// A promotion with its own catalogue and files, for a second game link.
#include "promo/PromotionHandler.h"

namespace rl {

class GameLink2Handler final : public PromotionHandler {
public:
    GameLink2Handler() : PromotionHandler(PromoVariants::GameLink2) {}
};

} // namespace rl
