#pragma once
// Where a located hit struck a character; a kill can count as a head or heart shot.

namespace rl {

enum class BodyPart { HeadShot = 0, BodyShoot = 1, HeartShot = 2 };

} // namespace rl
