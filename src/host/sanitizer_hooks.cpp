// Options for the sanitizer build, compiled into every program of that build.

// The media library keeps the screen surface of SDL_SetVideoMode after SDL_Quit; that one
// allocation is the library's own, made once per start, and is not reported.
extern "C" const char *__lsan_default_suppressions() { return "leak:SDL_SetVideoMode\n"; }

// Full stacks on every allocation, so the suppression names the library's leak exactly and a
// leak of ours shows where it was made, even through the library's own frames.
extern "C" const char *__asan_default_options() {
  return "detect_leaks=1:fast_unwind_on_malloc=0:print_suppressions=0";
}

extern "C" const char *__ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
