/* How soon a click shows on a real X display: moves the pointer through XTEST to a point of a
 * window, lets the shell go quiet, clicks (press and release) and then reads a rectangle of the
 * window back from the server (XGetImage) as fast as it can until it differs from before the
 * click. Prints, per click, the milliseconds from the press to the first read that differs.
 *
 *   click WINDOW X Y WX WY WW WH [QUIET_MS]   click at window pixel (X, Y), watch the rectangle
 *                                             (WX, WY, WW, WH) of the window
 *
 *   gcc -O2 -o click click.c -lX11 -lXtst
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static XImage *watch(Display *d, Window w, int x, int y, int width, int height) {
  return XGetImage(d, w, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
}

static int same(const XImage *a, const XImage *b) {
  return a->bytes_per_line == b->bytes_per_line &&
         memcmp(a->data, b->data, (size_t)a->bytes_per_line * a->height) == 0;
}

int main(int argc, char **argv) {
  if (argc < 8) {
    fprintf(stderr, "usage: click WINDOW X Y WX WY WW WH [QUIET_MS]\n");
    return 2;
  }
  Display *d = XOpenDisplay(NULL);
  if (d == NULL) return 1;
  const Window w = (Window)strtoul(argv[1], NULL, 0);
  const int x = atoi(argv[2]), y = atoi(argv[3]);
  const int wx = atoi(argv[4]), wy = atoi(argv[5]), ww = atoi(argv[6]), wh = atoi(argv[7]);
  const int quiet_ms = argc > 8 ? atoi(argv[8]) : 1000;
  int rx = 0, ry = 0;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
  XSync(d, False);
  usleep((useconds_t)quiet_ms * 1000);
  XImage *before = watch(d, w, wx, wy, ww, wh);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XFlush(d);
  const double pressed = now_ms();
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XFlush(d);
  for (;;) {
    XImage *seen = watch(d, w, wx, wy, ww, wh);
    const int changed = !same(before, seen);
    XDestroyImage(seen);
    if (changed) break;
    if (now_ms() - pressed > 5000) {
      printf("no change within 5 s\n");
      return 1;
    }
  }
  printf("%.1f\n", now_ms() - pressed);
  XDestroyImage(before);
  XCloseDisplay(d);
  return 0;
}
