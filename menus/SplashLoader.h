#pragma once
// The splash screen's loading bar: runs the loading steps the scene gives it one after another,
// fills the bar with the share done and names the step under way, then shows `whenDone` (the
// object with the splash's SceneSwitch, whose timer starts when it is first shown).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

struct LoadingStep {
    std::string labelKey;          // the string-table key naming what loads
    std::function<Sequence()> run; // may take several frames
};

class SplashLoader : public Component {
public:
    std::vector<LoadingStep> steps;
    Ref<Image> bar; // horizontally filled
    Ref<Text> label;
    Ref<GameObject> whenDone;

    void start() override; // the scene has set the steps by then
    // 0..1: the share of the steps finished.
    float progress() const;
    bool finished() const { return done_ == steps.size(); }

private:
    Sequence load();
    void showProgress();

    size_t done_ = 0;
};

} // namespace rl
