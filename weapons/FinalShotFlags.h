#pragma once
// What the final shot's bullet tells its follow camera besides the mission's shared flags:
// that it has been released and the camera should ride at its fast point. Kept per world.
namespace rl {

struct FinalShotFlags {
    bool isFastPoint = false;
};

} // namespace rl
