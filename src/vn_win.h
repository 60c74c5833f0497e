// The desktop and window manager: the cursor and its hit test, window records and their
// title-ordered trees, the desktops with their taskbar, the start menu, the translation of
// input into window events, and the record by which a program plugs into all of it.
#pragma once

#include "config.h"

#include "platform/media.h"

#include <array>
#include <cstdint>

// ---- Cursor record and hit tests -------------------------------------------------------

// The software cursor; its hot spot is the pictures' top-left corner.
struct Cursor {
  SDL_Surface *arrow;  // "cursor.bmp", drawn while hover is 0; its size bounds the movement
  SDL_Surface *hand;   // "hand.bmp", drawn while hover is non-zero
  int32_t x, y;        // hot spot on the screen
  int32_t button;      // button of the last press not yet consumed, 0 for none
  int32_t hover;       // non-zero while over something clickable
};

extern Cursor cur;  // the one cursor, read and written by every clickable thing

// Point-in-box test: box holds left, top, right, bottom; corner holds x, y.
int col_detect(const SDL_Rect *box, const SDL_Rect *corner);
// 1 when (x, y) lies in rect, both edges included (16-bit arithmetic), else 0.
int cursor_in_rect(const SDL_Rect *rect, int x, int y);

// ---- Window records and window trees ---------------------------------------------------

enum : int32_t { WIN_RENDER = 2, WIN_PRESS = 10, WIN_RELEASE = 11 };

// What a window's handler receives.
struct WinEvent {
  int32_t type;          // WIN_RENDER, WIN_PRESS or WIN_RELEASE
  int32_t button;        // press: joystick button; release: 0; render: cur.button
  int32_t x, y;          // render: the cursor position; press and release leave them alone
  SDL_Surface *surface;  // the receiving window's client surface
  int32_t paint;         // render: 1 when the window's picture must be painted anew, else 0
};

using WinHandler = int (*)(WinEvent *event);  // a window's program; the result is ignored

constexpr int kTitleSize = 60;  // bytes of a window title, terminator included

struct Window {
  SDL_Rect rect;           // client area on the screen; first, so a window serves as a rect
  Uint32 bar_color;        // title bar fill, screen format
  Uint32 title_color;      // title text colour, screen format
  char title[kTitleSize];  // shown in the bar; orders the tree (strcmp)
  Window *left, *right;    // lower titles left, equal or greater right
  WinHandler handler;      // the window's program
  int32_t active;          // takes events (press and release need exactly 1)
  int32_t shown;           // drawn when non-zero
  SDL_Surface *surface;    // rect.w x rect.h client picture, owned by the window
  int32_t dirty;           // 1: the next render event has the picture painted anew
};

// Makes a closed window, whose picture is to be painted at its first render event; with a
// parent (a tree's root) it is inserted into that tree.
Window *init_windows(Window *parent, const SDL_Rect *rect, Uint32 bar_color, Uint32 title_color,
                     const char *title, WinHandler handler);
// Marks a window's picture to be painted anew at its next render event: called by the code
// that changes what the window shows. Null is ignored.
void invalidate(Window *win);
// Draws one window: frame, client surface, title bar, title, close box, "X".
void vnwin_draw(Window *win);
// Draws every shown window of a tree, children below their parent.
void draw_windows(Window *node);
// Delivers a press or release to every open window of a tree; close boxes close here.
void proc_event(Window *node, WinEvent *event);
// Delivers a render event to every active and shown window of a tree; a window marked by
// invalidate() gets it with `paint` set, and the mark is cleared.
void process_render(Window *node);
// Pictures painted by render events since start-up (a count that wraps): the frame learns from
// it that a window shows something new.
extern uint32_t pictures_painted;
// Releases a tree: every window's surface and record.
void free_windows(Window *node);
// Writes a tree's titles to standard output, one per line: a diagnostic, read by the tests.
void print_windows(const Window *node);

// ---- Desktops and taskbar --------------------------------------------------------------

constexpr int kMaxDesktops = 10;
constexpr int kDimNameSize = 26;  // bytes of a desktop name, terminator included

struct DimEntry {
  Window *root;             // the desktop's window tree, owned here
  char name[kDimNameSize];  // the tab label
  SDL_Rect tab;             // the tab's hit rectangle, rewritten by every draw_dim()
  SDL_Surface *wallpaper;   // drawn at (0, 0) below the windows; may be null
};

extern std::array<DimEntry, kMaxDesktops> dimensions;  // registered desktops, in order
extern int32_t dim_count;                              // how many are registered
extern int32_t cur_dim;                                // the one shown and served

// Registers a desktop; returns its index, or -1 when the table is full.
int add_new_dim(const char *name, Window *root);
// Registers a desktop and gives it the picture file as its wallpaper, converted for the screen
// (read only when the desktop found room); returns its index, or -1 when the table is full.
int add_dim_with_wallpaper(const char *name, Window *root, const char *wallpaper_file);
// Makes a registered desktop current; other indices are ignored.
void setcur_dim(int index);
// The current desktop's wallpaper, or null.
SDL_Surface *current_wallpaper();
// Draws the current desktop, the taskbar and the start menu onto front.
void draw_dim();
// Releases every desktop's wallpaper and tree, and the start menu's pictures.
void free_dim();

// ---- Start menu ------------------------------------------------------------------------

constexpr int kMaxMenuItems = 10;
constexpr int kMenuNameSize = 28;  // bytes of an entry label, terminator included

struct MenuEntry {
  char name[kMenuNameSize];  // the label
  SDL_Surface *icon;         // owned; white is transparent; may be null
  int32_t dim;               // desktop that holds the window
  struct Window *window;     // the window the entry opens (not owned)
};

struct StartMenu {
  std::array<MenuEntry, kMaxMenuItems> items;  // in the order they were added
  SDL_Rect start;                              // the Start button and the "Programs" strip
  int32_t open;                                // non-zero while open
  SDL_Rect popup;                              // the popup area, grown frame by frame
};

extern StartMenu menu;
extern int32_t menu_count;      // entries in use
extern SDL_Surface *menu_bg;    // "menu_bg.bmp", the open menu's background
extern SDL_Surface *menu_wall;  // "startmenu.bmp", the taskbar picture

// Places the Start button and loads the menu's two pictures.
void init_menu();
// Appends an entry whose press opens win and switches to desktop dim; ignored when full.
void add_menu_item(StartMenu *m, const char *icon_file, const char *name, Window *win, int dim);
// Releases the entries' icons.
void remove_menu_items(StartMenu *m);
// Opens the menu (again), starting its growth from the Start button.
void show_menu();
// Draws the Start button, or the open menu with its entries.
void draw_menu();
// Draws the entries of the open menu and acts on hover and press.
void draw_menu_items();

// ---- Cursor and input translation ------------------------------------------------------

extern std::array<int32_t, 4> axis;  // stick position per axis, -128 to 127 (0 and 1 used)

// The keys the idle step reads, each held or not.
struct IdleKeys {
  bool left, right, up, down;  // the arrow keys: the cursor a pixel a frame
  bool s;                      // the tab under the cursor becomes current
  bool operator==(const IdleKeys &o) const {
    return left == o.left && right == o.right && up == o.up && down == o.down && s == o.s;
  }
  bool operator!=(const IdleKeys &o) const { return !(*this == o); }
};
// Where the idle step learns which of its keys are held: the media library's key state
// (live_idle_keys); a recording being made or replayed puts its own here.
extern IdleKeys (*read_idle_keys)();
// The held keys by the media library's key state.
IdleKeys live_idle_keys();

// Loads the cursor pictures, centres the cursor and sets up the start menu.
void init_cursor(Cursor *c);
// Draws the arrow or the hand at the cursor position.
void draw_cursor(Cursor *c);
// Translates one media-library event into the window event record and delivers it.
void trans_event(WinEvent *record, const SDL_Event *event);
// The step of a frame without input: movement, taskbar, Start button, render events.
void process_idle_events();
// True while the idle step would change the frame by itself: a key it reads is held, the stick
// is pushed, or the menu is still growing.
bool idle_step_moves();

// Zeroes the module's state (desktops, menu, cursor, stick); for tests between sessions.
void vn_win_reset();

// ---- Programs --------------------------------------------------------------------------

// A program of the shell, described once: what it adds to the scene, step by step, and its
// life around that. Every step may be null. The shell takes each step for every program in the
// order of its table before it takes the next, so the pictures are read and the surfaces made
// in one fixed order; a program that needs no particular place does everything in set_up.
struct Program {
  // At start-up, after the joystick and before the scene: what the program draws on. Null
  // when all went well, else what it could not make, for the start-up's message.
  const char *(*start)();
  void (*add_windows)();       // its windows (the scene's cursor and menu exist by now)
  void (*add_desktops)();      // its desktops and their wallpapers
  void (*add_menu_entries)();  // its Start menu entries
  void (*set_up)();            // its own state and pictures, and whatever it adds last
  void (*release)();           // at shutdown, before the shell's own; frees what it made
  void (*reset)();             // zeroes its state without releasing; for tests between sessions
};
