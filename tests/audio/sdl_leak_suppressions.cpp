// SDL's start-up asks D-Bus for the session, and libdbus keeps that buffer for the life of the
// process; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
