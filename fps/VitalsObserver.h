#pragma once
// What the player's vitals tell the game: that they started (a new player in a new mission)
// and that a hit left the player near death. Nothing installed: nobody is told.
namespace rl {

class VitalsObserver {
public:
    virtual ~VitalsObserver() = default;
    virtual void vitalsStarted() = 0;
    // After every hit that leaves the player at or below the near-death hit points.
    virtual void nearToDie() = 0;
};

} // namespace rl
