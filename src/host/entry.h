// The desktop's stand-in for the handheld's platform main wrapper.
#pragma once

// Sets the desktop up (standard streams, quit signals, command line, data folder, display,
// window, controls), runs `program` (SDL_main, or a program built on the shell) and turns a
// failed start into one line and status 255. The process's exit status.
int run_on_desktop(int argc, char **argv, int (*program)(int, char **));
