/*
 * Fills each stat row's figure and bar when the store's browsing position changes. While the
 * position stays the same update does nothing, so a change to stats alone appears only after
 * another weapon is browsed.
 */
#include "menus/WeaponStatsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "menus/MenuParts.h"
#include "menus/Store.h"

namespace rl {
namespace {

float statOf(const WeaponStats& s, int row) {
    switch (row) {
    case WeaponStatsPanel::Damage:
        return s.damage;
    case WeaponStatsPanel::Range:
        return s.range;
    case WeaponStatsPanel::RateOfFire:
        return s.shotsPerSecond;
    default:
        return s.magazine;
    }
}

// Whole numbers without decimals, slow rates with one.
std::string figure(float value) {
    char text[32];
    // 2.96 lies within 0.05 of 3 and prints as 3, while 2.5 keeps its decimal.
    if (std::abs(value - std::round(value)) < 0.05f)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

void WeaponStatsPanel::update() {
    if (!store) return menu::reportMissing("WeaponStatsPanel.store");
    if (store->index == shown_) return;
    // Stored before the range check, so a position without stats is reported once and not every
    // frame.
    shown_ = store->index;
    if (shown_ < 0 || static_cast<size_t>(shown_) >= stats.size())
        return menu::reportMissing("WeaponStatsPanel.stats[" + std::to_string(shown_) + "]");
    const WeaponStats& weapon = stats[static_cast<size_t>(shown_)];
    for (int row = 0; row < RowCount; ++row) {
        float best = 0;
        for (const WeaponStats& s : stats)
            best = std::max(best, statOf(s, row));
        const float value = statOf(weapon, row);
        StatRow& widgets = rows[static_cast<size_t>(row)];
        if (widgets.figure) widgets.figure->text = figure(value);
        // A damage of 30 against a best of 120 fills 0.25 of the bar; a best of 0 leaves it empty
        // instead of dividing by zero.
        if (widgets.bar) widgets.bar->fillAmount = best > 0 ? value / best : 0.0f;
    }
}

} // namespace rl
