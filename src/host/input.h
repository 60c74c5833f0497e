// Desktop stand-in for the handheld's input back-end. The shell knows only joystick 0 with the
// handheld's numbering and takes one event per frame; this layer makes a keyboard, a mouse and a
// gamepad speak that language at the pace the handheld would, and turns a quit asked for by a
// signal into the quit event.
#pragma once

#include "host/host.h"

#include "platform/media.h"

constexpr Uint32 kDefaultShortestPressMs = 50;  // about three frames at 60 Hz

// Presses shorter than this are stretched to it before their release is queued.
extern Uint32 shortest_press_ms;

// The handheld button a keyboard key stands for, or kNoButton.
int key_to_button(SDLKey key);
// The handheld button a gamepad button (in the standard controller layout) stands for.
int pad_to_button(int pad_button);

// Starts the timer the filter needs and installs the filter; 0, or -1 with the library's error.
int start_input();
// Event filter, run by the media library for every event read from the devices: turns mapped
// keys and gamepad buttons into the handheld's button events, drops the mouse wheel and the
// library's key repeats, merges mouse motion into a motion already at the end of the queue,
// holds back the release of a press too short to be seen, and makes room for a quit. 1 lets the
// event into the queue as it is.
int host_event_filter(const SDL_Event *event);

// Blocks SIGINT, SIGTERM and SIGHUP in the calling thread and every thread started after it;
// call it first thing in main, before the media library starts threads of its own.
void block_quit_signals();
// Starts the thread that turns a blocked quit signal into a quit event (once per process).
void start_quit_watcher();
// Empties the queue and puts a quit event in it, unless a quit is already on its way; false
// when the queue is not there (the media library is not running).
bool post_quit();
// Called by a host that drives the frames itself (the web page's entry) after each frame: from
// then on a release is also held until the shell has run the frames that take its press and see
// it held, however late the frames come.
void input_frame_done();
// Forgets held releases, any quit posted and whether frames are counted; for tests between
// sessions.
void input_reset();
