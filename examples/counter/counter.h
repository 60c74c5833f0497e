// An example of a program of one's own on the shell: a press counter in a window of its own, on
// a desktop of its own, opened from a Start menu entry. Circle counts a press, Cross starts
// over; the window shows the count. It plugs in through its program record, which the example
// program (main.cpp) hands to the shell; docs/architecture.md walks through it.
#pragma once

#include "vn_win.h"

#include <cstdint>

extern Window *counter_window;         // "Counter"
extern int32_t counter_dim;            // its desktop, "count"
extern int32_t presses;                // Circle presses counted since the last Cross
extern const Program counter_program;  // the counter as the shell builds it into the scene

// Adds the window, its desktop and its menu entry; the shell calls it in the scene's last step.
void init_counter();
// The window's handler: counts on press, paints the count on render when asked to.
int counter_event(WinEvent *event);
// Zeroes the program's state; for tests between sessions.
void counter_reset();
