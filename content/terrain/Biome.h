#pragma once
// The three hunting grounds. Each is also a scene, loaded by its upper-case name.
#include <array>
#include <optional>
#include <string_view>

namespace rl {

enum class Biome { Desert, Green, Snow };

inline constexpr std::array<Biome, 3> AllBiomes{Biome::Desert, Biome::Green, Biome::Snow};

std::string_view biomeName(Biome biome); // "DESERT", "GREEN", "SNOW"
// Exact scene name; anything else logs an error and gives nothing.
std::optional<Biome> biomeFromName(std::string_view name);

} // namespace rl
