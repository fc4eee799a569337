#pragma once
// The main menu's sounds are made in code, tens of milliseconds of work. A worker makes them
// while the window and the GL driver start on the main thread; the menu scene then finds them
// in the clip cache, which makes each clip once whichever thread asks first (a thread asking
// for a clip being made waits for it). The clips are the same either way.
#include <thread>

namespace rl {

class MenuSoundsAhead {
public:
    MenuSoundsAhead();
    ~MenuSoundsAhead(); // waits for the worker
    MenuSoundsAhead(const MenuSoundsAhead&) = delete;
    MenuSoundsAhead& operator=(const MenuSoundsAhead&) = delete;

private:
    std::thread worker_;
};

} // namespace rl
