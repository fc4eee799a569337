#pragma once
// Marks an object as a bullet.
#include "engine/core/Component.h"

namespace rl {

class Bullet : public Component {};

} // namespace rl
