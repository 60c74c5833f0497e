// The application shell: start-up, the frame loop and shutdown, and the scene of desktops,
// windows and menu entries, built from the table of programs.
#pragma once

#include "screen.h"
#include "vn_win.h"

#include "platform/media.h"

#include <array>
#include <cstdint>

constexpr int kStartupErrorSize = 200;
constexpr int kMaxPrograms = 10;  // rows of the table of programs

extern SDL_Joystick *stick;  // joystick 0, the handheld's controls (may be null)

// The programs the scene is built from, in the order their steps are taken: the shell's own,
// then those added before start-up.
extern std::array<const Program *, kMaxPrograms> programs;
extern int program_count;  // rows in use

// Bits per pixel start-up asks for: 0, the display's depth; tests pick 16 or 8 as well.
extern int screen_depth;
extern SDL_Event frame_event;                  // the event taken by the current frame
extern WinEvent frame_record;                  // the loop's one window event record, never reset
extern char startup_error[kStartupErrorSize];  // why the last start-up failed, for the host
extern long frame_number;  // the frame running or last run: 1 for the first after start-up

// Takes the frame's one event, if any (1) or none (0): the media library's queue
// (SDL_PollEvent); a recording being made or replayed puts its own here.
extern int (*take_frame_event)(SDL_Event *event);
// True while a replay feeds the frames their input: it is not in the queue a quiet shell waits
// on, so the frames keep the display's pace until the replay ends.
extern bool frames_fed;

// A debug check of the frames drawn only in part: each such frame (only the cursor's old and
// new places drawn, or nothing at all since nothing changed) is drawn once more, whole, and the
// two compared. Tests and the monkey switch it on.
struct WholeFrameCheck {
  bool enabled;
  long frames_checked;  // frames drawn in part and checked
  long failures;        // of them, frames where the whole drawing differed
  int x, y;             // the first differing pixel of the first failure
};
extern WholeFrameCheck whole_frame_check;

// Calls `frame` once per frame until it returns 0: frames back to back, or as a web page's
// browser hands them out.
using FrameDriver = void (*)(int (*frame)());

// The program: start-up, frames until a quit event, shutdown. 0, or -1 if start-up failed.
extern "C" int SDL_main(int argc, char **argv);
// Adds `program` (may be null) to the table, starts the shell and hands vn_step to `drive`
// (null: frames back to back). 0, or -1 if start-up failed.
int run_shell(const Program *program, FrameDriver drive);
// Adds a program after those in the table, to be built into the scene at the next start-up;
// false when the table is full. A program already in the table is not added again.
bool add_program(const Program *program);
// One frame of the running shell; after the frame that took the quit event it shuts the shell
// down and returns 0, else 1.
int vn_step();
// Brings up the media library, screen, fonts, joystick, the programs and the scene; 0, or -1
// on failure.
int vn_startup();
// The drawing half of a frame: the screen cleared, the current desktop, the cursor.
void draw_frame();
// Draws one frame and handles one event or the idle step; 0 after the quit event's frame. A
// frame where only the cursor changed draws only its old and new places, one where nothing
// changed draws nothing; any other change draws the whole frame.
int vn_frame();
// Releases everything in order and ends the media library.
void vn_shutdown();
// Builds the desktops, windows, menu entries and programs shown at start.
void init_scene();
// Zeroes this module's state and that of every module and program it starts, and leaves the
// shell's own programs alone in the table; for tests between sessions.
void vn_reset();
