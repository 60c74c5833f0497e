// An example of a program of one's own on the shell: a press counter in a window of its own, on
// a desktop of its own, opened from a Start menu entry. Circle counts a press, Cross starts
// over; the window shows the count. It is not part of the shell's scene: the example program
// (main.cpp) adds it after the shell's start-up. docs/architecture.md walks through it.
#pragma once

#include "vn_win.h"

#include <cstdint>

extern Window *counter_window;  // "Counter"
extern int32_t counter_dim;     // its desktop, "count"
extern int32_t presses;         // Circle presses counted since the last Cross

// Adds the window, its desktop and its menu entry; call it once the shell has started.
void init_counter();
// The window's handler: counts on press, repaints on render.
int counter_event(WinEvent *event);
// Zeroes the program's state; for tests between sessions.
void counter_reset();
