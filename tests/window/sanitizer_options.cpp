// The GL driver, X and D-Bus keep allocations alive past exit, some from driver code that is
// already unloaded when the leak report runs, so no suppression can name them. Leak checks
// stay on in the headless suites; address and undefined-behaviour checks stay on here.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
