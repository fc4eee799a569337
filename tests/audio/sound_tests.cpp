/*
 * Runs the same checks over a table of synthesised sounds, where a row names the sound, the
 * function that makes it and the length it may have. Two parameterised tests run on each row, one
 * for format, level and length, the other for how the sound ends. A clip is made once and then
 * shared, so comparing Clip pointers tests identity while comparing samples tests content. The
 * tests at the end use both to check footstep takes and preloading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/sounds/Sounds.h"

using namespace rl;
using namespace rl::sounds;

namespace {

// name is both the clip's expected name and the suffix of the test's name. make takes no
// arguments, so sounds that need some are wrapped in lambdas. Both length bounds are inclusive.
struct SoundCase {
    std::string name;
    std::function<Clip()> make;
    float minSeconds;
    float maxSeconds;
    bool loops = false;
};

// gtest uses this operator when it prints a parameter, so a failure shows the sound's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const SoundCase& c) {
    return out << c.name;
}

// Sums in double, since adding up thousands of small squares in float would lose precision. An
// empty clip gives 0 / 0, a NaN, which fails the loudness check.
float rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

class Synthesised : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Synthesised, IsAudibleFiniteWithinFullScaleAndOfASensibleLength) {
    const SoundCase& c = GetParam();
    const Clip clip = c.make();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, c.name);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GT(clip->sampleRate, 0);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                            [](float s) { return std::isfinite(s) && s >= -1.0f && s <= 1.0f; }));
    // A clip of zeros, or one with no samples, would pass the range check above; this one catches
    // it.
    EXPECT_GT(rms(clip->samples), 0.01f);
    EXPECT_EQ(c.make(), clip); // made once, then shared
}

// A one-off sound fades to nothing; a loop's end leads into its start no more abruptly than
// any two of its samples follow each other.
TEST_P(Synthesised, EndsWithoutAClick) {
    // The temporary Clip is gone after this line, so the reference stays valid because the
    // catalogue keeps its own hold on the clip.
    const std::vector<float>& s = GetParam().make()->samples;
    if (!GetParam().loops) {
        EXPECT_LT(std::abs(s.back()), 1e-3f);
        return;
    }
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // If neighbours differ by 0.05 at most, a loop that ends on 0.02 and starts on -0.01 passes,
    // and one that goes from 0.1 to 0 does not.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

Clip step(Ground g, int take) {
    return footstep(g, take);
}

// Names must be unique and made of letters, digits and underscores, as gtest builds test names
// from them. The two pieces of music are the rows that set loops; the others have to fade out.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Synthesised,
    ::testing::Values(
        SoundCase{"pistol_shot", pistolShot, 0.2f, 1.5f},
        SoundCase{"rifle_shot", rifleShot, 0.3f, 2.0f},
        SoundCase{"sniper_shot", sniperShot, 0.5f, 3.0f},
        SoundCase{"shotgun_shot", shotgunShot, 0.3f, 2.0f},
        SoundCase{"smg_shot", smgShot, 0.1f, 0.6f}, // rapid fire: short
        SoundCase{"silenced_shot", silencedShot, 0.1f, 0.6f},
        SoundCase{"bow_twang", bowTwang, 0.2f, 1.0f},
        SoundCase{"crossbow_shot", crossbowShot, 0.2f, 1.0f},
        SoundCase{"grenade_launcher_shot", grenadeLauncherShot, 0.2f, 1.0f},
        SoundCase{"explosion", explosion, 1.0f, 4.0f},
        SoundCase{"magazine_out", magazineOut, 0.1f, 0.6f},
        SoundCase{"magazine_in", magazineIn, 0.1f, 0.6f},
        SoundCase{"bolt_action", boltAction, 0.2f, 1.0f},
        SoundCase{"shell_insert", shellInsert, 0.1f, 0.5f},
        SoundCase{"pump_action", pumpAction, 0.2f, 1.0f},
        SoundCase{"empty_click", emptyClick, 0.03f, 0.3f},
        SoundCase{"footstep_dirt_0", [] { return step(Ground::Dirt, 0); }, 0.1f, 0.5f},
        SoundCase{"footstep_sand_1", [] { return step(Ground::Sand, 1); }, 0.1f, 0.5f},
        SoundCase{"footstep_snow_2", [] { return step(Ground::Snow, 2); }, 0.1f, 0.5f},
        SoundCase{"footstep_grass_3", [] { return step(Ground::Grass, 3); }, 0.1f, 0.5f},
        SoundCase{"impact_flesh", [] { return impact(Material::Flesh); }, 0.05f, 0.6f},
        SoundCase{"impact_dirt", [] { return impact(Material::Dirt); }, 0.05f, 0.6f},
        SoundCase{"impact_metal", [] { return impact(Material::Metal); }, 0.1f, 1.5f},
        SoundCase{"impact_wood", [] { return impact(Material::Wood); }, 0.05f, 0.6f},
        SoundCase{"bomb_key_click", bombKeyClick, 0.03f, 0.3f},
        SoundCase{"bomb_beep", bombBeep, 0.05f, 0.4f},
        SoundCase{"bomb_final_beep", bombFinalBeep, 0.5f, 2.5f},
        SoundCase{"coin_pickup", coinPickup, 0.1f, 1.0f},
        SoundCase{"health_pickup", healthPickup, 0.1f, 1.2f},
        SoundCase{"ui_click", uiClick, 0.02f, 0.2f}, SoundCase{"go_click", goClick, 0.05f, 0.5f},
        SoundCase{"deer_call", deerCall, 0.3f, 2.0f},
        SoundCase{"boar_grunt", boarGrunt, 0.2f, 1.5f},
        SoundCase{"wolf_growl", wolfGrowl, 0.5f, 3.0f},
        SoundCase{"menu_music", menuMusic, 8.0f, 16.0f, true},
        SoundCase{"battle_music", battleMusic, 8.0f, 16.0f, true}),
    [](const auto& info) { return info.param.name; });

TEST(Footsteps, TakesDifferAndWrapRound) {
    for (Ground g : {Ground::Dirt, Ground::Sand, Ground::Snow, Ground::Grass}) {
        // Compares content: two separate clips with the same samples would not do.
        EXPECT_NE(footstep(g, 0)->samples, footstep(g, 1)->samples);
        EXPECT_EQ(footstep(g, FootstepTakes), footstep(g, 0));
        // In C++ the remainder of a negative number is negative or zero, so a plain % would leave
        // -1 as it is; it has to mean the last take.
        EXPECT_EQ(footstep(g, -1), footstep(g, FootstepTakes - 1));
    }
}

TEST(Catalogue, PreloadMakesTheClipsEveryCallThenShares) {
    preloadAll();
    EXPECT_EQ(impact(Material::Metal), impact(Material::Metal));
    EXPECT_NE(impact(Material::Metal), impact(Material::Wood));
    EXPECT_NE(footstep(Ground::Snow)->samples, footstep(Ground::Sand)->samples);
}

} // namespace
