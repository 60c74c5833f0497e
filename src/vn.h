// The application shell: start-up, the frame loop and shutdown, and the scene of desktops,
// windows and menu entries.
#pragma once

#include "vn_win.h"
#include "vnfont.h"

#include "platform/media.h"

#include <cstdint>

constexpr int kStartupErrorSize = 200;

extern SDL_Surface *front;         // the 480 x 272 screen
extern SDL_Font *font;             // "font.vnf": titles, labels, taskbar, calculator
extern SDL_Font *menu_font;        // "arial.vnf": menu entries, move counter, credits
extern SDL_Joystick *stick;        // joystick 0, the handheld's controls (may be null)
extern SDL_Surface *game_surface;  // the Knight's Tour's drawing surface

extern Window *tour_win;  // "Knights Tour"
extern Window *calc_win;  // "ruDuvo", the calculator
extern Window *logo_win;  // "About", in the calculator's tree
extern int32_t dim1;      // desktop index of "dim1"
extern int32_t dim2;      // desktop index of "dim2"

// Bits per pixel start-up asks for: 0, the display's depth; tests pick 16 or 8 as well.
extern int screen_depth;
extern SDL_Event frame_event;                  // the event taken by the current frame
extern WinEvent frame_record;                  // the loop's one window event record, never reset
extern char startup_error[kStartupErrorSize];  // why the last start-up failed, for the host

// Calls `frame` once per frame until it returns 0: frames back to back, or as a web page's
// browser hands them out.
using FrameDriver = void (*)(int (*frame)());

// The program: start-up, frames until a quit event, shutdown. 0, or -1 if start-up failed.
extern "C" int SDL_main(int argc, char **argv);
// Starts the shell, calls `add_programs` (programs of one's own; may be null) and hands vn_step
// to `drive` (null: frames back to back). 0, or -1 if start-up failed.
int run_shell(void (*add_programs)(), FrameDriver drive);
// One frame of the running shell; after the frame that took the quit event it shuts the shell
// down and returns 0, else 1.
int vn_step();
// Brings up the media library, screen, fonts, joystick and scene; 0, or -1 on failure.
int vn_startup();
// The drawing half of a frame: the screen cleared, the current desktop, the cursor.
void draw_frame();
// Draws one frame and handles one event or the idle step; 0 after the quit event's frame.
int vn_frame();
// Releases everything in order and ends the media library.
void vn_shutdown();
// Builds the desktops, windows, menu entries and programs shown at start.
void init_scene();
// Zeroes this module's state and that of every module it starts; for tests between sessions.
void vn_reset();
