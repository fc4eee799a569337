#pragma once
namespace rl {
// "<Class>.<field>" of each promotion component (SelfCrossPromotionHandler, NativeAdsHandler,
// IconLinkHandler, GameLink2Handler, GameLink3Handler, MoreAppsHandler),
// "MoreAppsScrollController.count" and ".names", "promo.downloadsStarted" (catalogue downloads
// started in this world) and "promo.iconShown" (an active promotion shows a decoded icon).
void registerPromoValues();
} // namespace rl
