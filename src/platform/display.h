// Showing the screen. Each frame draws the whole screen anew, but only what differs from what
// the display last received goes to it, through the media library's call for partial updates,
// and nothing at all when nothing changed. A frame that sends nothing would then take no time
// at all, so every frame waits until a refresh period has passed since the last one ended: the
// pace stays the display's. In a browser, which calls the frames itself, frames that have sent
// nothing for a while sleep until the next event arrives. Start at show_frame().
#pragma once

#include "platform/media.h"

constexpr int kAssumedRefreshHz = 60;  // the display's refresh when the library can't tell it

// Sends the screen to the display: the rectangles of rows that differ from what it received
// last (the whole screen the first time, for a new screen, or after show_all_next), or nothing
// when nothing differs; then keeps the display's pace, unless the driver shows nothing to anyone
// or a browser hands out the frames.
void show_frame(SDL_Surface *screen);
// Has the next show_frame send the whole screen: the display lost its picture, or the caller
// wants it sent whole (the splash and the first frame).
void show_all_next();
// Forgets what the display received and when the last frame ended; for tests between sessions.
void display_reset();

// True for the media library's drivers that draw into memory only, where nobody sees the shell
// and nothing paces the frames.
bool driver_shows_nothing(const char *driver);
