#pragma once
// Makes each named clip once and hands out the same one after.
#include <functional>
#include <string>

#include "content/sounds/Sounds.h"

namespace rl::sounds {

Clip cached(const std::string& name, const std::function<Clip()>& make);

} // namespace rl::sounds
