/* A fast mouse, for measuring how the shell keeps up with one on a real X display: moves the
 * pointer through the XTEST extension at a steady rate over a rectangle of the screen, and in the
 * middle of it either clicks a point or sends a signal to a process, printing the moment it did
 * (CLOCK_REALTIME, seconds) on standard output.
 *
 *   flood RATE SECONDS X Y W H click CX CY    motion at RATE events a second for SECONDS in the
 *                                             rectangle; half way, a click at (CX, CY)
 *   flood RATE SECONDS X Y W H signal PID SIG half way, signal SIG to PID instead
 *   flood RATE SECONDS X Y W H clicks N CX CY N clicks at (CX, CY) as fast as they go, then the
 *                                             motion
 */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static void sleep_until(double when) {
  const double left = when - now();
  if (left <= 0) return;
  struct timespec t = {(time_t)left, (long)((left - (time_t)left) * 1e9)};
  nanosleep(&t, NULL);
}

static void click(Display *d, int x, int y) {
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XFlush(d);
}

int main(int argc, char **argv) {
  if (argc < 9) {
    fprintf(stderr, "usage: see the top of flood.c\n");
    return 2;
  }
  const double rate = atof(argv[1]), seconds = atof(argv[2]);
  const int x = atoi(argv[3]), y = atoi(argv[4]), w = atoi(argv[5]), h = atoi(argv[6]);
  const char *what = argv[7];
  Display *d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "flood: no display\n");
    return 1;
  }
  if (strcmp(what, "clicks") == 0 && argc == 11) {
    const int n = atoi(argv[8]);
    for (int i = 0; i < n; ++i) click(d, atoi(argv[9]), atoi(argv[10]));
    XSync(d, False);
  }
  const long total = (long)(rate * seconds);
  const double start = now();
  for (long i = 0; i < total; ++i) {
    sleep_until(start + i / rate);
    XTestFakeMotionEvent(d, -1, x + (int)(i * 7 % w), y + (int)(i * 3 % h), CurrentTime);
    XFlush(d);
    if (i != total / 2) continue;
    if (strcmp(what, "click") == 0 && argc == 10) {
      click(d, atoi(argv[8]), atoi(argv[9]));
      printf("%.6f\n", now());
    } else if (strcmp(what, "signal") == 0 && argc == 10) {
      kill(atoi(argv[8]), atoi(argv[9]));
      printf("%.6f\n", now());
    }
    fflush(stdout);
  }
  XCloseDisplay(d);
  return 0;
}
