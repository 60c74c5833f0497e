// Showing the screen. Only what differs from what the display last received goes to it, through
// the media library's call for partial updates, and nothing at all when nothing changed; a frame
// that drew only some areas of the screen has only those compared. What is sent is on the
// screen in that frame, also where the library would present a partial update later. A frame
// that sends nothing would then take no time at all, so every frame waits until a refresh
// period has passed since the last one ended: the pace stays the display's. Once frames have
// sent nothing for a moment and the shell says nothing of its own would move, the next frame
// waits for the next event instead (in a browser, which calls the frames itself, the frames
// sleep until it arrives). Start at show_frame().
#pragma once

#include "platform/media.h"

constexpr int kAssumedRefreshHz = 60;   // the display's refresh when the library can't tell it
constexpr int kQuietFramesToWait = 30;  // frames that sent nothing before the loop may wait

constexpr int kMostFramesAtOnce = 3;  // frames in a row that may skip the wait of a period

// What the shell's next frame needs, as the frame that ends tells it:
enum class Next {
  kAtOnce,    // the frame took input or changed what the next one draws: if it sent nothing,
              // the next frame runs at once, so the change is on the screen without a period's
              // delay (at most kMostFramesAtOnce frames in a row)
  kKeepPace,  // something is held (a key the idle step reads, the stick) or moves (the menu
              // growing): frames at the display's pace
  kMayWait,   // nothing would change without input
};

// Sends the screen to the display: the rectangles of rows that differ from what it received
// last (the whole screen the first time, for a new screen, or after show_all_next), or nothing
// when nothing differs; with `drawn`, only its `drawn_count` areas are compared, the frame
// having drawn nothing elsewhere. Then keeps the display's pace, unless the driver shows nothing
// to anyone or a browser hands out the frames: a frame waits out the rest of a refresh period,
// but as `next` says: not at all, or, once frames with nothing to do have sent nothing for
// kQuietFramesToWait frames, until the next event (or a lost picture).
void show_frame(SDL_Surface *screen, Next next = Next::kKeepPace, const SDL_Rect *drawn = nullptr,
                int drawn_count = 0);
// Has the next show_frame send the whole screen: the display lost its picture, or the caller
// wants it sent whole (the splash and the first frame).
void show_all_next();
// Forgets what the display received and when the last frame ended; for tests between sessions.
void display_reset();

// True for the media library's drivers that draw into memory only, where nobody sees the shell
// and nothing paces the frames.
bool driver_shows_nothing(const char *driver);
