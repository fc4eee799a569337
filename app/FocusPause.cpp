/*
 * Finds the pause button and presses it, leaving the pausing to the button.
 */
#include "app/FocusPause.h"

#include "engine/ui/Widgets.h"

namespace rl {

bool pauseForLostFocus(World& world) {
    Button* pause = findPressableButton(world, "btnPasue");
    if (!pause) return false;
    pause->press();
    return true;
}

} // namespace rl
