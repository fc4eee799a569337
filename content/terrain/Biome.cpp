/*
 * Turns a Biome into its scene name and back; the reverse lookup compares against the forward one
 * for each entry of AllBiomes, so the spellings live in one place.
 */
#include "content/terrain/Biome.h"

#include <string>

#include "engine/core/Log.h"

namespace rl {

std::string_view biomeName(Biome biome) {
    switch (biome) {
    case Biome::Desert:
        return "DESERT";
    case Biome::Green:
        return "GREEN";
    case Biome::Snow:
        return "SNOW";
    }
    // Reached only when the value is not one of the three enumerators, as after a cast.
    return "GREEN";
}

std::optional<Biome> biomeFromName(std::string_view name) {
    for (Biome biome : AllBiomes) {
        if (biomeName(biome) == name) return biome;
    }
    Log::error("Unknown terrain scene: '" + std::string(name) + "'");
    return std::nullopt;
}

} // namespace rl
