/* Counts the frames of a running shell from outside: preloaded into it (LD_PRELOAD), this
 * SDL_PollEvent stands in front of the media library's, which the shell calls once a frame,
 * counts the calls and passes each on. The count goes into the file named by VANTREL_FRAMES_FILE
 * at every frame, where bench/display/measure.sh reads it.
 *
 *   cc -O2 -shared -fPIC -o frames.so frames.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static long frames;
static int out = -1;

int SDL_PollEvent(void *event) {
  static int (*real)(void *);
  if (real == NULL) {
    real = (int (*)(void *))dlsym(RTLD_NEXT, "SDL_PollEvent");
    const char *file = getenv("VANTREL_FRAMES_FILE");
    if (file != NULL) out = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  ++frames;
  if (out >= 0) {
    char line[32];
    const int n = snprintf(line, sizeof line, "%20ld\n", frames);
    if (pwrite(out, line, (size_t)n, 0) != n) out = -1;
  }
  return real(event);
}
