#pragma once
// What the player's input, look, pointer capture and vitals ask the game each frame: whether
// the mission briefing is on screen, whether the game is paused, the player's look sensitivity
// and whether the game holds the player still for a moment it shows. The game installs the
// answers on the world; without them the kit plays on its own: nothing shown, never paused or
// held, the default sensitivity.
namespace rl {

class World;

class PlayConditions {
public:
    static constexpr float DefaultLookSensitivity = 3.0f;

    virtual ~PlayConditions() = default;
    // While it is shown the player's look and fire are ignored.
    virtual bool briefingShown() const = 0;
    virtual bool paused() const = 0;
    virtual float lookSensitivity() const = 0;
    // While it holds, the player's vitals skip their per-frame work.
    virtual bool playerHeld() const = 0;

    // The conditions installed on the world, or the kit's own.
    static const PlayConditions& of(const World& world);
};

} // namespace rl
