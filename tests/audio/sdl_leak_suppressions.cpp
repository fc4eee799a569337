// SDL's start-up asks D-Bus for the session, and libdbus keeps that buffer for the life of the
// process; SDL keeps a per-thread buffer (its error text) for a thread it did not start, such as
// the worker that opens the sound card, and frees it only for its own threads. Neither is ours
// to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libSDL2-2.0.so\n";
}
