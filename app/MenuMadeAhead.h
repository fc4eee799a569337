#pragma once
// The main menu's sounds and the terrain under its backdrop are made in code, tens of
// milliseconds of work. A worker makes them while the window and the GL driver start on the
// main thread; the menu scene then finds them in their caches, which make each once whichever
// thread asks first (a thread asking for one being made waits for it). What the menu gets is
// the same either way.
#include <thread>

namespace rl {

class MenuMadeAhead {
public:
    MenuMadeAhead();
    ~MenuMadeAhead(); // waits for the worker
    MenuMadeAhead(const MenuMadeAhead&) = delete;
    MenuMadeAhead& operator=(const MenuMadeAhead&) = delete;

private:
    std::thread worker_;
};

} // namespace rl
