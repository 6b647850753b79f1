// Built into every executable of a sanitizer build: the sanitizers' options and the leaks of
// system libraries to ignore, also where a test starts a program with an emptied environment.
extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

// Font and message-bus caches that the system libraries keep until the process ends; their
// stacks end inside those libraries, so no frame of the program is hidden by these lines.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
}
