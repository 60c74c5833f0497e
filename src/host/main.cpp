// The shell's program entry on a desktop.

#include "host/entry.h"
#include "vn.h"

int main(int argc, char **argv) { return run_on_desktop(argc, argv, SDL_main); }
