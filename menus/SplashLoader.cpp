/*
 * Runs the loading steps in order as one sequence and keeps the bar at the share of steps done.
 */
#include "menus/SplashLoader.h"

#include "engine/ui/Localization.h"

namespace rl {

void SplashLoader::start() {
    showProgress();
    startSequence("Load", load());
}

float SplashLoader::progress() const {
    // An empty list counts as complete, which also avoids dividing by zero; one of four steps done
    // gives 0.25.
    return steps.empty() ? 1.0f : static_cast<float>(done_) / static_cast<float>(steps.size());
}

Sequence SplashLoader::load() {
    for (size_t i = 0; i < steps.size(); ++i) {
        if (label) localize(*label, steps[i].labelKey);
        co_await nextFrame(); // the label shows before the step holds up its frame
        if (steps[i].run) co_await steps[i].run();
        ++done_;
        showProgress();
    }
    if (whenDone) whenDone->setActive(true);
}

void SplashLoader::showProgress() {
    if (bar) bar->fillAmount = progress();
}

} // namespace rl
