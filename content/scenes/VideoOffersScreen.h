#pragma once
// The menu scene's rewarded-video offers screen: four offers with their counts, targets and
// coins, the coin balance, the no-connection panel and the way back. Its WatchVideoStore goes on
// the main menu's object, beside MainMenu_FPS.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class GameObject;
class MainMenu_FPS;
class WatchVideoStore;

struct VideoOffer {
    int videos = 1; // finished videos the offer pays for
    int coins = 0;
};

// The four offers of `text` (the contents of `fileName`); nothing, with `error` naming the file
// and the field, when they are not four offers of 1 or more videos and 0 or more coins.
std::optional<std::vector<VideoOffer>>
parseVideoOffers(const std::string& text, const std::string& fileName, std::string& error);
// content/config/video_offers.json; offers of 1 video for no coins (logged) when unreadable.
std::vector<VideoOffer> shippedVideoOffers();

// Builds the screen on the menu's canvas, after the store (it opens over it), and links it to
// the main menu and the store. The screen's WatchVideoStore is the one on the menu's main
// object (made here when it has none); that object must still be inactive.
WatchVideoStore& addVideoOffersScreen(GameObject& canvas, MainMenu_FPS& menu,
                                      const std::vector<VideoOffer>& offers);

} // namespace rl
