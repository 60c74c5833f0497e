// Prints, one line each, the windows made, shown, hidden and destroyed on an X display's root
// window, as they happen: "create 0x400002", "map 0x400002", "unmap ...", "destroy ...". Tests
// read it to count the windows a program makes while it starts. Ends after the given number of
// seconds, or when its standard output is closed.
//
//   vantrel_x_windows SECONDS

#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The line for an event, or null for the events no test asks about.
const char *word_of(const XEvent &e, Window *w) {
  switch (e.type) {
    case CreateNotify: *w = e.xcreatewindow.window; return "create";
    case MapNotify: *w = e.xmap.window; return "map";
    case UnmapNotify: *w = e.xunmap.window; return "unmap";
    case DestroyNotify: *w = e.xdestroywindow.window; return "destroy";
    default: return nullptr;
  }
}

// A window that is gone before we ask about it is no error worth ending for.
int ignore_errors(Display *, XErrorEvent *) { return 0; }

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vantrel_x_windows SECONDS\n");
    return 2;
  }
  const long seconds = std::strtol(argv[1], nullptr, 10);
  Display *display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_windows: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::printf("watching\n");
  std::fflush(stdout);
  const time_t end = std::time(nullptr) + seconds;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  while (std::time(nullptr) < end) {
    while (XPending(display) > 0) {
      XEvent e;
      XNextEvent(display, &e);
      Window w = 0;
      const char *word = word_of(e, &w);
      if (word != nullptr && std::printf("%s 0x%lx\n", word, w) < 0) return 0;
      if (std::fflush(stdout) != 0) return 0;
    }
    poll(&fd, 1, 200);
  }
  XCloseDisplay(display);
  return 0;
}
