// Options for the sanitizer build, compiled into every program of that build.

#include <cstdlib>

// Leaks of the media libraries' own, found on every run, named by where they are made:
// - SDL_SetVideoMode: the screen surface, which the library keeps after SDL_Quit;
// - libdbus-1.so: the session-bus connection SDL 2 opens on a desktop and never closes;
// - XCreateIC: the X input context classic SDL 1.2 makes when it opens an X display.
// And one of the sanitizer's own, found now and then: a thread that the program's exit cuts
// short while the sanitizer sets it up (a library's timer thread, say, when the shell stops
// right after it started) leaves the thread attributes the sanitizer reads its stack from
// (GetThreadStackTopAndBottom) unfreed.
extern "C" const char *__lsan_default_suppressions() {
  return "leak:SDL_SetVideoMode\n"
         "leak:libdbus-1.so\n"
         "leak:XCreateIC\n"
         "leak:GetThreadStackTopAndBottom\n";
}

// Full stacks on every allocation, so the suppressions name the libraries' leaks exactly and a
// leak of ours shows where it was made, even through the library's own frames.
extern "C" const char *__asan_default_options() {
  return "detect_leaks=1:fast_unwind_on_malloc=0:print_suppressions=0";
}

extern "C" const char *__ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

// On a real display the media library would present frames through OpenGL, and the software
// OpenGL driver compiles code at run time: it registers the code's unwind tables under the
// unwinder's lock and allocates while it holds it, and the full-stack unwinding above then
// waits for that lock for ever. So this build presents through the library's software
// renderer (the pixels are the same); a value set by hand still wins.
__attribute__((constructor)) void present_without_opengl() {
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

}  // namespace
