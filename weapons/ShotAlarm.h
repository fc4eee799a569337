#pragma once
// Who answers the player's shot. The soldiers live above the weapons, so the game installs the
// answer on the world (content/Game.cpp); with none installed a shot alerts nobody.
namespace rl {

class World;

class ShotAlarm {
public:
    virtual ~ShotAlarm() = default;
    // The player has just fired a weapon.
    virtual void playerFired(World& world) = 0;
};

} // namespace rl
