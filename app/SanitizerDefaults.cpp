// Sanitizer builds only. In the window the GL driver, X and D-Bus keep allocations past exit,
// partly in driver code unloaded before the leak report, so nothing can name them. The game's
// own leaks are watched by the in-process test suites, which keep leak detection on.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
