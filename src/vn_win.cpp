// The desktop and window manager. Windows live in title-ordered trees, one per desktop; each
// frame draw_dim() paints the current desktop and the main loop hands either one event to
// trans_event() or, when none waits, runs process_idle_events(). Start at draw_dim().

#include "vn_win.h"

#include "config.h"
#include "picture.h"
#include "pixelbuffer.h"
#include "screen.h"
#include "vnfont.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Copies a text into a fixed field, cut to fit, always terminated.
template <size_t N>
void copy_text(char (&field)[N], const char *text) {
  std::snprintf(field, N, "%s", text != nullptr ? text : "");
}

bool cursor_on(const SDL_Rect &rect) { return cursor_in_rect(&rect, cur.x, cur.y) != 0; }

// The current desktop's entry, or null if cur_dim was set outside the table.
DimEntry *current_desktop() {
  return cur_dim >= 0 && cur_dim < kMaxDesktops ? &dimensions[cur_dim] : nullptr;
}

Window *current_root() {
  DimEntry *d = current_desktop();
  return d != nullptr ? d->root : nullptr;
}

// Blits a whole picture with its top-left corner at (x, y); a missing picture draws nothing.
void blit_at(SDL_Surface *picture, int x, int y) {
  if (picture == nullptr) return;
  SDL_Rect at = make_rect(x, y, 0, 0);
  blit(picture, nullptr, front, &at);
}

// ---- Wallpaper under the windows ----

constexpr int kMaxCovers = 16;  // windows whose area the wallpaper leaves out; more are drawn over

// True when the window's client surface, blitted into its rectangle, hides the whole client
// area: it is opaque and not smaller.
bool client_covers(const Window *win) {
  return is_opaque(win->surface) && win->surface->w >= win->rect.w &&
         win->surface->h >= win->rect.h;
}

// True when drawing the window paints every pixel of its frame rectangle.
bool paints_whole_frame(const Window *win) { return win->shown != 0 && client_covers(win); }

// Collects the frame rectangles of the windows that will paint them whole this frame.
int collect_covers(const Window *node, SDL_Rect *covers, int count) {
  if (node == nullptr) return count;
  count = collect_covers(node->left, covers, count);
  count = collect_covers(node->right, covers, count);
  if (count < kMaxCovers && paints_whole_frame(node)) covers[count++] = frame_of(node->rect);
  return count;
}

// Blits the part (x0..x1, y0..y1) of a picture drawn at (0, 0) of the screen.
void blit_part(SDL_Surface *picture, int x0, int x1, int y0, int y1) {
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect part = make_rect(x0, y0, x1 - x0, y1 - y0);
  SDL_Rect at = make_rect(x0, y0, 0, 0);
  blit(picture, &part, front, &at);
}

// Draws the wallpaper at (0, 0), leaving out what the windows drawn next will cover anyway:
// the screen is cut into bands at the windows' top and bottom edges, and in each band the
// wallpaper is copied between the windows that span it.
void draw_wallpaper(SDL_Surface *wallpaper, const Window *root) {
  SDL_Rect covers[kMaxCovers];
  const int n = collect_covers(root, covers, 0);
  const int cols = std::min(wallpaper->w, front->w), rows = std::min(wallpaper->h, front->h);
  int edges[2 * kMaxCovers + 2];
  int edge_count = 0;
  edges[edge_count++] = 0;
  edges[edge_count++] = rows;
  for (int i = 0; i < n; ++i) {
    edges[edge_count++] = std::clamp(static_cast<int>(covers[i].y), 0, rows);
    edges[edge_count++] = std::clamp(covers[i].y + covers[i].h, 0, rows);
  }
  std::sort(edges, edges + edge_count);
  std::sort(covers, covers + n, [](const SDL_Rect &a, const SDL_Rect &b) { return a.x < b.x; });
  for (int e = 0; e + 1 < edge_count; ++e) {
    const int y0 = edges[e], y1 = edges[e + 1];
    if (y0 == y1) continue;
    int x = 0;
    for (int i = 0; i < n; ++i) {
      const SDL_Rect &c = covers[i];
      if (c.y > y0 || c.y + c.h < y1) continue;  // not across this whole band
      blit_part(wallpaper, x, std::min<int>(c.x, cols), y0, y1);
      x = std::max(x, c.x + c.w);
    }
    blit_part(wallpaper, std::max(x, 0), cols, y0, y1);
  }
}

// ---- The idle step, in its order ----

// How far right and down the cursor may step: the screen less half the arrow picture.
struct CursorBounds {
  int right, bottom;
};
CursorBounds cursor_bounds() {
  const int aw = cur.arrow != nullptr ? cur.arrow->w : 0;
  const int ah = cur.arrow != nullptr ? cur.arrow->h : 0;
  return {front->w - aw / 2, front->h - ah / 2};
}

// The arrow keys move the cursor one pixel a frame, and 's' picks the tab under it.
void move_by_keys() {
  const IdleKeys keys = read_idle_keys();
  const CursorBounds bound = cursor_bounds();
  if (keys.left && cur.x > 0) --cur.x;
  if (keys.right && cur.x < bound.right) ++cur.x;
  if (keys.up && cur.y > 0) --cur.y;
  if (keys.down && cur.y < bound.bottom) ++cur.y;
  if (!keys.s) return;
  for (int j = 0; j < dim_count && j < kMaxDesktops; ++j) {
    if (cursor_on(dimensions[j].tab)) {
      setcur_dim(j);
      return;
    }
  }
}

// The stick moves it kStickStep pixels a frame. The bound is tested before the step, so
// the cursor may end a step beyond it.
void move_by_stick() {
  const CursorBounds bound = cursor_bounds();
  if (axis[0] > kStickThreshold && cur.x < bound.right) {
    cur.x += kStickStep;
  } else if (axis[0] < -kStickThreshold && cur.x > 0) {
    cur.x -= kStickStep;
  }
  if (axis[1] > kStickThreshold && cur.y < bound.bottom) {
    cur.y += kStickStep;
  } else if (axis[1] < -kStickThreshold && cur.y > 0) {
    cur.y -= kStickStep;
  }
}

// A click on a tab switches to its desktop; on the Start button it opens the menu. The hand
// shows over both. The Start test runs once per tab passed, and not at all without desktops.
void hover_and_click_taskbar(int32_t click) {
  for (int j = 0; j < dim_count && j < kMaxDesktops; ++j) {
    if (cursor_on(dimensions[j].tab)) {
      if (click == kClickButton) {
        setcur_dim(j);
      } else {
        cur.hover = 1;
      }
      return;
    }
    if (cursor_on(menu.start)) {
      cur.hover = 1;
      if (click == kClickButton) {
        show_menu();
        cur.button = 0;
      }
    } else {
      cur.hover = 0;
    }
  }
}

// Any press left over outside the popup rectangle closes the menu, open or not.
void close_menu_on_press_outside() {
  if (!cursor_on(menu.popup) && cur.button != 0) {
    menu.open = 0;
    cur.button = 0;
  }
}

// Fills the white frame around a window. Where the client surface will cover the client area
// (it is opaque and not smaller), only the border is filled: the rest would be hidden at once.
void fill_frame(const Window *win, const SDL_Rect &frame, Uint32 white) {
  const SDL_Rect &client = win->rect;
  SDL_Rect all = frame;
  if (!client_covers(win)) {
    fill_rect(front, &all, white);
    return;
  }
  const int top = client.y - frame.y, side = client.x - frame.x;
  SDL_Rect strips[] = {
      make_rect(frame.x, frame.y, frame.w, top),                                      // above
      make_rect(frame.x, client.y + client.h, frame.w, frame.h - top - client.h),     // below
      make_rect(frame.x, client.y, side, client.h),                                   // left
      make_rect(client.x + client.w, client.y, frame.w - side - client.w, client.h),  // right
  };
  for (SDL_Rect &strip : strips) fill_rect(front, &strip, white);
}

}  // namespace

// ---- Cursor record and hit tests -------------------------------------------------------

Cursor cur{};

int col_detect(const SDL_Rect *box, const SDL_Rect *corner) {
  // box: x = left, y = top, w = right, h = bottom (the last two unsigned 16-bit).
  return corner->x <= box->w && corner->x >= box->x && corner->y <= box->h && corner->y >= box->y;
}

int cursor_in_rect(const SDL_Rect *rect, int x, int y) {
  const SDL_Rect box = make_rect(rect->x, rect->y, rect->x + rect->w, rect->y + rect->h);
  const SDL_Rect corner = make_rect(x, y, 0, 0);
  return col_detect(&box, &corner);
}

// ---- Window records and window trees ---------------------------------------------------

uint32_t pictures_painted = 0;

Window *init_windows(Window *parent, const SDL_Rect *rect, Uint32 bar_color, Uint32 title_color,
                     const char *title, WinHandler handler) {
  auto *win = new Window{};
  win->rect = *rect;
  win->bar_color = bar_color;
  win->title_color = title_color;
  copy_text(win->title, title);
  win->handler = handler;
  win->surface = new_surface_like(front, rect->w, rect->h);
  if (win->surface != nullptr) fill_rect(win->surface, nullptr, 0);
  win->dirty = 1;
  if (parent == nullptr) return win;

  Window *node = parent;
  for (;;) {
    Window *&slot = std::strcmp(node->title, win->title) > 0 ? node->left : node->right;
    if (slot == nullptr) {
      slot = win;
      return win;
    }
    node = slot;
  }
}

void invalidate(Window *win) {
  if (win != nullptr) win->dirty = 1;
}

// Paints onto front, in screen coordinates, bottom to top: frame, client surface, title bar,
// title, close box, "X". Frame, bar and box come from the rectangle as it was before the blit;
// the blit writes the visible part back into rect, and the two texts are placed from that. A
// drawing clipped to part of the screen leaves rect as it is: the whole frames before it have
// already cut it to what is visible.
void vnwin_draw(Window *win) {
  if (win == nullptr || front == nullptr) return;
  const SDL_Rect r = win->rect;
  const SDL_Rect frame = frame_of(r);
  SDL_Rect bar = title_bar_of(r);
  SDL_Rect box = close_box_of(r);

  fill_frame(win, frame, map_rgb(front, kWhite));
  if (win->surface != nullptr) {
    SDL_Rect at = r;
    blit(win->surface, nullptr, front, &at);
    if (!drawing_clipped(front)) win->rect = at;
  }
  fill_rect(front, &bar, win->bar_color);
  const SDL_Rect &now = win->rect;
  SDL_PrintText(front, font, now.x + kTitleTextDx, now.y - kTitleTextDy, win->title_color,
                win->title);
  fill_rect(front, &box, map_rgb(front, kLightGrey));
  SDL_PrintText(front, font, now.x + now.w - kCloseMarkDx, now.y - kCloseMarkDy,
                map_rgb(front, kRed), kCloseMark);
}

void draw_windows(Window *node) {
  if (node == nullptr) return;
  draw_windows(node->left);
  draw_windows(node->right);
  if (node->shown != 0) vnwin_draw(node);
}

void proc_event(Window *node, WinEvent *event) {
  if (node == nullptr) return;
  proc_event(node->left, event);
  proc_event(node->right, event);
  if (node->active != 1 || node->shown != 1) return;
  if (cursor_on(close_box_of(node->rect)) && cur.button != 0) {
    node->active = 0;
    node->shown = 0;
  }
  // The handler hears the press even when it has just closed its window.
  event->surface = node->surface;
  if (node->handler != nullptr) node->handler(event);
}

void process_render(Window *node) {
  if (node == nullptr) return;
  process_render(node->left);
  process_render(node->right);
  if (node->active == 0 || node->shown == 0 || node->handler == nullptr) return;
  WinEvent render{WIN_RENDER, cur.button, cur.x, cur.y, node->surface, node->dirty};
  if (node->dirty != 0) ++pictures_painted;
  node->dirty = 0;
  node->handler(&render);
}

void free_windows(Window *node) {
  if (node == nullptr) return;
  free_windows(node->left);
  free_windows(node->right);
  SDL_FreeSurface(node->surface);
  delete node;
}

void print_windows(const Window *node) {
  if (node == nullptr) return;
  print_windows(node->left);
  print_windows(node->right);
  std::printf("%s\n", node->title);
}

// ---- Desktops and taskbar --------------------------------------------------------------

std::array<DimEntry, kMaxDesktops> dimensions{};
int32_t dim_count = 0;
int32_t cur_dim = 0;

int add_new_dim(const char *name, Window *root) {
  if (dim_count < 0 || dim_count >= kMaxDesktops) return -1;
  DimEntry &d = dimensions[dim_count];
  copy_text(d.name, name);
  d.root = root;
  d.wallpaper = nullptr;
  return dim_count++;
}

int add_dim_with_wallpaper(const char *name, Window *root, const char *wallpaper_file) {
  const int index = add_new_dim(name, root);
  if (index >= 0) dimensions[index].wallpaper = load_backdrop(wallpaper_file, front);
  return index;
}

void setcur_dim(int index) {
  if (index >= 0 && index < dim_count) cur_dim = index;
}

SDL_Surface *current_wallpaper() {
  const DimEntry *desk = current_desktop();
  return desk != nullptr ? desk->wallpaper : nullptr;
}

// Paints the whole frame but the cursor onto front, in screen coordinates. Layers, bottom to
// top: wallpaper, windows, taskbar strip, taskbar picture, tab labels, Start button or menu.
// The tab rectangles are stored here every frame for the idle step's hit tests.
void draw_dim() {
  if (front == nullptr) return;
  const int W = front->w, H = front->h;
  DimEntry *desk = current_desktop();
  if (desk != nullptr && desk->wallpaper != nullptr) draw_wallpaper(desk->wallpaper, desk->root);
  if (desk != nullptr) draw_windows(desk->root);

  // The strip is as high as the screen; the fill clips it to the bottom 25 rows.
  SDL_Rect taskbar = make_rect(0, H - kTaskbarHeight, W, H);
  fill_rect(front, &taskbar, map_rgb(front, kDarkRed));
  blit_at(menu_wall, 0, H - kTaskbarHeight);

  const Uint32 grey = map_rgb(front, kLightGrey), white = map_rgb(front, kWhite);
  for (int j = 0; j < dim_count && j < kMaxDesktops; ++j) {
    dimensions[j].tab = make_rect(kTabLeft + kTabPitch * j, H - kTabTop, kTabWidth, kTabHeight);
    SDL_PrintText(front, font, kTabLabelLeft + kTabPitch * j, H - kTabTop,
                  j == cur_dim ? grey : white, dimensions[j].name);
  }
  draw_menu();
}

void free_dim() {
  for (int j = 0; j < dim_count && j < kMaxDesktops; ++j) {
    SDL_FreeSurface(dimensions[j].wallpaper);
    dimensions[j].wallpaper = nullptr;
    free_windows(dimensions[j].root);
    dimensions[j].root = nullptr;
  }
  remove_menu_items(&menu);
  SDL_FreeSurface(menu_bg);
  SDL_FreeSurface(menu_wall);
  menu_bg = nullptr;
  menu_wall = nullptr;
}

// ---- Start menu ------------------------------------------------------------------------

StartMenu menu{};
int32_t menu_count = 0;
SDL_Surface *menu_bg = nullptr;
SDL_Surface *menu_wall = nullptr;

void init_menu() {
  if (front != nullptr) menu.start = start_button(front->w, front->h);
  menu_wall = load_backdrop("startmenu.bmp", front);
  menu_bg = load_backdrop("menu_bg.bmp", front);
  menu.open = 0;
  for (MenuEntry &item : menu.items) item.icon = nullptr;
}

void add_menu_item(StartMenu *m, const char *icon_file, const char *name, Window *win, int dim) {
  if (menu_count < 0 || menu_count >= kMaxMenuItems) return;
  MenuEntry &item = m->items[menu_count];
  item.icon = load_picture(icon_file);
  copy_text(item.name, name);
  item.dim = dim;
  item.window = win;
  ++menu_count;
}

void remove_menu_items(StartMenu *m) {
  for (int j = 0; j < menu_count && j < kMaxMenuItems; ++j) {
    SDL_FreeSurface(m->items[j].icon);
    m->items[j].icon = nullptr;
  }
}

void show_menu() {
  menu.popup = first_popup(menu.start);
  menu.open = 1;
}

// Closed: the grey Start button. Open: the background's top-left part in the popup rectangle,
// which the blit clips and writes back and which then grows upward by 20 rows, the grey
// "Programs" strip over the Start button's place, and the entries.
void draw_menu() {
  if (front == nullptr) return;
  const SDL_Rect &s = menu.start;
  if (menu.open == 0) {
    SDL_Rect button = s;
    fill_rect(front, &button, map_rgb(front, kButtonGrey));
    SDL_PrintText(front, font, s.x + kStartTextDx, s.y + kStartTextDy, map_rgb(front, kDarkRed),
                  kStartText);
    return;
  }
  SDL_Rect part = make_rect(0, 0, menu.popup.w, menu.popup.h);
  SDL_Rect strip = programs_strip(menu.popup, s);
  if (menu_bg != nullptr) blit(menu_bg, &part, front, &menu.popup);
  menu.popup = grow_popup(menu.popup);
  fill_rect(front, &strip, map_rgb(front, kStripGrey));
  SDL_PrintText(front, font, s.x - kProgramsTextDx, s.y, map_rgb(front, kBlue), kProgramsText);
  draw_menu_items();
}

// Each entry, from the popup's top down: icon (white transparent), label in 10 x 14 cells, and,
// once the popup has stopped growing and the cursor is on the entry, the underline, the hand
// and the press that opens the entry's window. A press is consumed by the first entry it hits.
void draw_menu_items() {
  if (menu_count <= 0 || front == nullptr) return;
  const bool grown = popup_grown(menu.popup);
  const Uint32 white = map_rgb(front, kWhite);
  const int left = menu.popup.x;
  int y = menu.popup.y;
  for (int j = 0; j < menu_count && j < kMaxMenuItems; ++j) {
    MenuEntry &item = menu.items[j];
    const int icon_w = item.icon != nullptr ? item.icon->w : 0;
    const int icon_h = item.icon != nullptr ? item.icon->h : 0;
    SDL_Rect place = make_rect(left + kIconDx, y, icon_w, icon_h);
    if (item.icon != nullptr) {
      SDL_SetColorKey(item.icon, SDL_SRCCOLORKEY, map_rgb(item.icon, kWhite));
      blit(item.icon, nullptr, front, &place);
    }
    const int label_x = left + icon_w + kLabelDx;
    SDL_PrintTextScaled(front, menu_font, label_x, y + kLabelDy, kLabelCellWidth, kLabelCellHeight,
                        white, item.name);
    SDL_Rect hover = place;
    hover.w = kHoverWidth;
    if (grown && cursor_on(hover)) {
      draw_line(front, label_x, y + kUnderlineDy, label_x + kUnderlineLength, white);
      cur.hover = 1;
      if (cur.button != 0) {
        cur.button = 0;
        if (item.window != nullptr) {
          item.window->shown = 1;
          item.window->active = 1;
        }
        setcur_dim(item.dim);
        menu.open = 0;
      }
    }
    y += icon_h + kEntryGap;
  }
}

// ---- Cursor and input translation ------------------------------------------------------

std::array<int32_t, 4> axis{};
IdleKeys (*read_idle_keys)() = live_idle_keys;

IdleKeys live_idle_keys() {
  const auto keys = SDL_GetKeyState(nullptr);
  if (!keys) return {};
  return {keys[SDLK_LEFT] != 0, keys[SDLK_RIGHT] != 0, keys[SDLK_UP] != 0, keys[SDLK_DOWN] != 0,
          keys[SDLK_s] != 0};
}

void init_cursor(Cursor *c) {
  c->arrow = load_picture("cursor.bmp");
  c->hand = load_picture("hand.bmp");
  c->x = kScreenWidth / 2;
  c->y = kScreenHeight / 2;
  c->hover = 0;
  c->button = 0;
  SDL_ShowCursor(SDL_DISABLE);
  init_menu();
}

void draw_cursor(Cursor *c) {
  SDL_Surface *picture = c->hover != 0 ? c->hand : c->arrow;
  if (picture == nullptr || front == nullptr) return;
  SDL_SetColorKey(picture, SDL_SRCCOLORKEY, 0);
  blit_at(picture, c->x, c->y);
}

// Each case writes only what its event calls for; the record keeps everything else, so an
// event of a type not listed delivers the previous record again.
void trans_event(WinEvent *record, const SDL_Event *event) {
  switch (event->type) {
    case SDL_KEYUP:
      record->type = WIN_RELEASE;
      cur.button = 0;
      break;
    case SDL_MOUSEMOTION:
      cur.x = event->motion.x;
      cur.y = event->motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      record->type = WIN_PRESS;
      cur.button = kClickButton;
      cur.x = event->button.x;
      cur.y = event->button.y;
      break;
    case SDL_MOUSEBUTTONUP:
      record->type = WIN_RELEASE;
      record->button = 0;
      cur.button = 0;
      break;
    case SDL_JOYAXISMOTION:
      // The high byte, rounded toward minus infinity: -128 to 127.
      if (event->jaxis.axis < 2) axis[event->jaxis.axis] = event->jaxis.value >> 8;
      break;
    case SDL_JOYBUTTONDOWN:
      record->type = WIN_PRESS;
      record->button = event->jbutton.button;
      cur.button = event->jbutton.button;
      // The shoulder buttons walk the desktops without wrapping.
      if (event->jbutton.button == PSP_L && cur_dim > 0) --cur_dim;
      if (event->jbutton.button == PSP_R && cur_dim < dim_count - 1) ++cur_dim;
      break;
    case SDL_JOYBUTTONUP:
      record->type = WIN_RELEASE;
      record->button = 0;
      cur.button = 0;
      break;
    default: break;
  }
  proc_event(current_root(), record);
}

void process_idle_events() {
  if (front == nullptr) return;
  move_by_keys();
  const int32_t click = cur.button;  // the press the taskbar and the Start button look at
  move_by_stick();
  hover_and_click_taskbar(click);
  close_menu_on_press_outside();
  process_render(current_root());
}

bool idle_step_moves() {
  const auto keys = SDL_GetKeyState(nullptr);
  const bool held = keys && (keys[SDLK_LEFT] || keys[SDLK_RIGHT] || keys[SDLK_UP] ||
                             keys[SDLK_DOWN] || keys[SDLK_s]);
  const bool pushed = std::abs(axis[0]) > kStickThreshold || std::abs(axis[1]) > kStickThreshold;
  const bool growing = menu.open != 0 && !popup_grown(menu.popup);
  return held || pushed || growing;
}

void vn_win_reset() {
  pictures_painted = 0;
  cur = Cursor{};
  dimensions = {};
  dim_count = 0;
  cur_dim = 0;
  menu = StartMenu{};
  menu_count = 0;
  menu_bg = nullptr;
  menu_wall = nullptr;
  axis = {};
  read_idle_keys = live_idle_keys;
}
