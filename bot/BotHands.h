#pragma once
// How the bot works the controls: the same signals, stick and on-screen buttons a player
// uses, and the view turned at a hand's pace within the look limits. A tap holds a signal for
// one frame, so the game sees it pressed.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "fps/PlayerInput.h"

namespace rl {

struct PlayerParts;
class World;

class BotHands {
public:
    explicit BotHands(World& world) : world_(world) {}

    // Turns the view toward `point` by at most `maxDegrees`; the angle still left, in degrees.
    float turnToward(const PlayerParts& player, const Vec3& point, float maxDegrees) const;
    // The stick set so the player walks toward `point` whatever way the view faces.
    void walkToward(const PlayerParts& player, const Vec3& point);
    void stand();
    void hold(InputSignal signal, bool held);
    void tap(InputSignal signal);
    // Presses the on-screen button if it is showing; false when it is not.
    bool press(std::string_view button) const;
    bool showing(std::string_view button) const;
    // Call before each frame: lets go of last frame's taps.
    void beginFrame();
    void releaseAll();

private:
    World& world_;
    std::vector<InputSignal> tapped_;
};

// The view's angle off the direction to `point`, in degrees.
float angleOff(const PlayerParts& player, const Vec3& point);

} // namespace rl
