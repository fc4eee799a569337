#pragma once
// Who takes what a watched video pays besides the mission registry's panels and player: the
// coins (the mission's coin update, which also refreshes the balance on screen) and the counters
// of the video-offer screen. The game installs them on the world. Without a coin taker the coins
// go straight to the saved balance (and a warning says so); without an offer counter an offer
// video counts nowhere.
namespace rl {

class CoinsTaker {
public:
    virtual ~CoinsTaker() = default;
    // False when nobody in the scene can take them now.
    virtual bool takeCoins(int coins) = 0;
};

class VideoOfferCounter {
public:
    virtual ~VideoOfferCounter() = default;
    // Offer 1..4 has been watched once more.
    virtual void offerWatched(int offer) = 0;
};

} // namespace rl
