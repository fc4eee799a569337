#pragma once
// The promotions' widgets, each a self-contained piece a screen adds: the self promotion for a
// corner of the main menu, a native ad for the end-of-mission panels and the more-apps list
// behind a "More games" button. Each takes its catalogue address, log switch and time limit
// from the promotion settings (content/config/promo.json).
#include <filesystem>
#include <vector>

#include "promo/ItemLoader.h"

namespace rl {

class World;
class GameObject;
class SelfCrossPromotionHandler;
class NativeAdsHandler;
class MoreAppsHandler;

// Reads the promotion settings from the content folder into the current world.
void configurePromotions(const std::filesystem::path& configFolder);

// The self promotion in the bottom-right corner of `canvas`: the icon is the play button,
// with a close button that hides the promotion.
SelfCrossPromotionHandler* addSelfPromotion(World& world, GameObject& canvas);
// A native ad in the bottom-right corner of an end-of-mission panel.
NativeAdsHandler* addNativeAd(World& world, GameObject& panel);

// The "More games" button ("btnMoreGames", bottom-left of `canvas`) and the list it opens
// ("moreAppsPanel"), starting with `staticEntries` until a catalogue is in.
MoreAppsHandler* addMoreAppsList(World& world, GameObject& canvas,
                                 const std::vector<ItemLoader::Entry>& staticEntries);
// The same with the entries shipped in content/config/more_apps.json.
MoreAppsHandler* addMoreAppsList(World& world, GameObject& canvas);

// The shipped entries of the list; their icons are drawn into the world's sprites.
std::vector<ItemLoader::Entry> shippedMoreAppsEntries(World& world,
                                                      const std::filesystem::path& file);

} // namespace rl
