// Fixtures and helpers shared by the tests: fonts written on the fly, small surfaces of every
// depth, pixel readers, a screen with the module state reset, and a whole running shell.
#pragma once

#include "config.h"
#include "pixelbuffer.h"
#include "vn.h"

#include <gtest/gtest.h>
#include "platform/media.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A font file built by a test: 128 glyphs of width x height cells, all blank until inked.
struct FontFile {
  int32_t magic = -100;
  int32_t width;
  int32_t height;
  int32_t fill;
  std::vector<int32_t> cells;  // in file order: glyph, column, row

  FontFile(int w, int h, int fill_value = 0);
  // Sets one cell of one glyph.
  void ink(int code, int col, int row, int32_t value = 1);
  // Inks the block of columns c0..c1 and rows r0..r1 (inclusive) of one glyph.
  void block(int code, int c0, int c1, int r0, int r1);
  // The file's bytes; cut to `size` bytes when given.
  std::string bytes() const;
  // Writes the file into the test's temporary folder and returns its path.
  std::string write(const std::string &name, size_t size = std::string::npos) const;
};

// A path inside a temporary folder of this test process.
std::string temp_path(const std::string &name);
// Removes that folder and everything in it; the test program calls it once at the end.
void remove_temp_folder();
// Writes raw bytes to a temporary file; returns its path.
std::string write_temp(const std::string &name, const std::string &bytes);

// A w x h surface of the given depth with the usual masks (RGB565 at 16, RGB888 above).
SDL_Surface *make_surface(int w, int h, int depth);
// The raw pixel value at (x, y), read byte by byte, independent of the code under test.
Uint32 raw_pixel(const SDL_Surface *surface, int x, int y);
// Fills a surface with one raw value.
void fill_raw(SDL_Surface *surface, Uint32 value);

std::ostream &operator<<(std::ostream &out, const Rgb &c);

// A pixel's colour as read from a surface, with the surface's format. Compared with a colour,
// it is compared with that colour as the format stores it: a 16-bit screen keeps (200,200,200)
// as (206,203,206) and an 8-bit one as its nearest palette entry, so the same checks hold on
// every screen.
struct Seen {
  Rgb rgb;
  const SDL_PixelFormat *format;
};
bool operator==(const Seen &seen, const Rgb &colour);
inline bool operator!=(const Seen &seen, const Rgb &colour) { return !(seen == colour); }
inline bool operator==(const Seen &a, const Seen &b) { return a.rgb == b.rgb; }
inline bool operator!=(const Seen &a, const Seen &b) { return a.rgb != b.rgb; }
std::ostream &operator<<(std::ostream &out, const Seen &seen);
// A colour as a surface's format stores it.
Rgb stored(const SDL_Surface *surface, Rgb colour);

// A picture as the library blits it onto a surface of front's format: at 8 bits its colours
// are rounded down to the screen's palette, which is not always the entry SDL_MapRGB picks.
SDL_Surface *as_blitted(SDL_Surface *picture);
// The colour a picture's pixel of the given colour shows once the library blits it onto front.
Rgb blitted(Rgb colour);

// The colour of front's (or any surface's) pixel at (x, y).
Seen rgb_at(const SDL_Surface *surface, int x, int y);
// How many pixels of the rectangle have the colour (as the surface stores it).
int count_colour(const SDL_Surface *surface, const SDL_Rect &area, Rgb colour);

// A pixel a test expects: where, which colour, and what it is.
struct Probe {
  int x, y;
  Rgb colour;
  const char *what;
};
// Checks each probe on the surface; a failure reads "title bar: expected (0,0,255) at (130,50),
// got (0,0,0) at 32 bits".
void expect_probes(const SDL_Surface *surface, std::initializer_list<Probe> probes);

// Calls to SDL_LockSurface and SDL_UnlockSurface since the last reset (a test seam).
extern int lock_calls;
extern int unlock_calls;

// Gives a surface flags that make it need a lock, for as long as it lives. The library would
// act on such flags as if they were true, on a surface that is not what they say; so meanwhile
// the lock calls are only counted (from 0), not passed on.
class FakeLockFlags {
 public:
  FakeLockFlags(SDL_Surface *surface, Uint32 flags);
  ~FakeLockFlags();
  FakeLockFlags(const FakeLockFlags &) = delete;
  FakeLockFlags &operator=(const FakeLockFlags &) = delete;

 private:
  SDL_Surface *surface_;
  Uint32 flags_;
};

// A 480 x 272 screen under the dummy driver, the module state reset, and `font` and
// `menu_font` loaded from a test font whose printable glyphs are 3 x 5 blocks.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  SDL_Surface *picture(int w, int h, Rgb colour);  // a screen-format picture freed at the end
  // Hands a picture to the shell, whose own release (free_dim, shutdown) frees it.
  SDL_Surface *given_to_shell(SDL_Surface *picture);
  std::vector<SDL_Surface *> pictures_;
};

// The whole shell started from the real data folder, with program_ added to its table when a
// fixture names one; TearDown shuts it down.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const Program *program_ = nullptr;
  bool running_ = false;
};

// Runs n frames of the shell; false if a frame saw the quit event.
bool run_frames(int n);
// Queues events as the devices would.
void push_joy_button(int button, bool down);
void push_joy_press(int button);  // down, then up
void push_axis(int axis_number, int value);
void push_mouse_motion(int x, int y);
void push_mouse_button(int x, int y, bool down);
void push_key(SDLKey key, bool down);
void push_quit();
// Empties the queue without handling anything.
void drain_events();
// Moves the cursor by mouse motion and lets one frame handle it.
void move_cursor(int x, int y);
// Circle pressed and released, each handled by its own frame.
void click_circle();

// Holds a joystick button over an idle frame, as a hand does, then lets it go.
void press_and_release(int button);
// Presses the mouse button at (x, y) over an idle frame, then lets it go.
void mouse_click(int x, int y);
// Opens the Start menu with a click on the Start button and lets it grow fully.
void open_menu();
// A row inside entry j of the grown menu, whatever the sizes of the icons.
int entry_y(int j);
// Opens the menu and launches entry j with Circle.
void launch(int entry);

// The folder holding the shell's fonts and pictures.
std::string data_dir();
