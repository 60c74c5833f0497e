// The application shell. SDL_main() is start-up, then one frame after another until a quit
// event, then shutdown (run_shell, which programs built on the shell and the web page's entry
// share); each is its own function so tests can drive single frames. The scene is built from
// the table of programs, one step at a time. Start at vn_startup().

#include "vn.h"

#include "about.h"
#include "calc.h"
#include "config.h"
#include "knight.h"
#include "pixelbuffer.h"
#include "platform/display.h"
#include "platform/psppower.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kAutoDepth = 0;                                     // the display's current depth
constexpr int kClockPll = 333, kClockCpu = 333, kClockBus = 166;  // MHz

// clang-format off
// The shell's own programs, in the order each step of the scene is taken for them.
constexpr std::array<const Program *, 3> kShellPrograms = {
    &tour_program,   // "Knights Tour" on "dim1"
    &calc_program,   // "ruDuvo" with its "About" box, on "dim2"
    &about_program,  // the desktop "about" with "aboutwindow"
};
// clang-format on
static_assert(kShellPrograms.size() <= kMaxPrograms, "the shell's programs fit the table");

constexpr std::array<const Program *, kMaxPrograms> shell_table() {
  std::array<const Program *, kMaxPrograms> table{};
  for (size_t i = 0; i < kShellPrograms.size(); ++i) table[i] = kShellPrograms[i];
  return table;
}

// Takes one step (start aside) for every program of the table, in order.
void for_each_program(void (*Program::*step)()) {
  for (int i = 0; i < program_count; ++i) {
    if (programs[i]->*step != nullptr) (programs[i]->*step)();
  }
}

// Writes why start-up failed into startup_error, for the host's one line.
void note_failure(const char *format, va_list args) {
  std::vsnprintf(startup_error, sizeof startup_error, format, args);
}

// A start-up that failed before anything was made: the reason, and -1.
__attribute__((format(printf, 1, 2))) int failed(const char *format, ...) {
  va_list args;
  va_start(args, format);
  note_failure(format, args);
  va_end(args);
  return -1;
}

// A start-up that failed part way: the reason, then whatever it made so far released, the
// media library last, and -1.
__attribute__((format(printf, 1, 2))) int failed_part_way(const char *format, ...) {
  va_list args;
  va_start(args, format);
  note_failure(format, args);
  va_end(args);
  for_each_program(&Program::release);
  SDL_JoystickClose(stick);
  stick = nullptr;
  free_fonts();
  SDL_FreeSurface(front);
  front = nullptr;
  SDL_Quit();
  return -1;
}

const char *missing_fonts() {
  if (font == nullptr && menu_font == nullptr) return "\"font.vnf\" and \"arial.vnf\"";
  return font == nullptr ? "\"font.vnf\"" : "\"arial.vnf\"";
}

// Each program's start, in table order; the first that can't make what it draws on fails the
// start-up.
int start_programs() {
  for (int i = 0; i < program_count; ++i) {
    if (programs[i]->start == nullptr) continue;
    const char *missing = programs[i]->start();
    if (missing != nullptr) {
      return failed_part_way("could not create %s: %s", missing, SDL_GetError());
    }
  }
  return 0;
}

// ---- What a frame draws ----

constexpr int kMaxKeyedWindows = 16;  // windows of a desktop the scene key tells apart

bool same_rect(const SDL_Rect &a, const SDL_Rect &b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// What the drawing of a frame reads, but for the cursor. Nothing else changes between frames
// without changing one of these: pictures are read once, titles and colours set once, and a
// window's picture is repainted only by a render event that counts in pictures_painted.
struct SceneKey {
  const SDL_Surface *screen = nullptr;
  int32_t desktop = 0, desktops = 0, menu_open = 0, menu_entries = 0;
  SDL_Rect popup{};
  uint32_t painted = 0;
  int windows = 0;  // of the current desktop, in tree order; -1: more than can be told apart
  struct {
    const Window *win;
    int32_t shown;
    SDL_Rect rect;
  } window[kMaxKeyedWindows] = {};

  bool operator==(const SceneKey &o) const {
    if (screen != o.screen || desktop != o.desktop || desktops != o.desktops ||
        menu_open != o.menu_open || menu_entries != o.menu_entries || !same_rect(popup, o.popup) ||
        painted != o.painted || windows != o.windows || windows < 0) {
      return false;
    }
    for (int i = 0; i < windows; ++i) {
      if (window[i].win != o.window[i].win || window[i].shown != o.window[i].shown ||
          !same_rect(window[i].rect, o.window[i].rect)) {
        return false;
      }
    }
    return true;
  }
};

void key_windows(const Window *node, SceneKey *key) {
  if (node == nullptr || key->windows < 0) return;
  key_windows(node->left, key);
  key_windows(node->right, key);
  if (key->windows == kMaxKeyedWindows) {
    key->windows = -1;
    return;
  }
  if (key->windows >= 0) key->window[key->windows++] = {node, node->shown, node->rect};
}

SceneKey scene_key() {
  SceneKey key;
  key.screen = front;
  key.desktop = cur_dim;
  key.desktops = dim_count;
  key.menu_open = menu.open;
  key.menu_entries = menu_count;
  key.popup = menu.popup;
  key.painted = pictures_painted;
  if (cur_dim >= 0 && cur_dim < kMaxDesktops) key_windows(dimensions[cur_dim].root, &key);
  return key;
}

// The cursor as drawn: its picture and the part of the screen it covers.
struct CursorLook {
  const SDL_Surface *picture;
  SDL_Rect place;
  bool operator==(const CursorLook &o) const {
    return picture == o.picture && same_rect(place, o.place);
  }
};

CursorLook cursor_look() {
  const SDL_Surface *picture = cur.hover != 0 ? cur.hand : cur.arrow;
  if (picture == nullptr || front == nullptr) return {picture, SDL_Rect{0, 0, 0, 0}};
  // Placed as draw_cursor places it, in 16-bit coordinates.
  const SDL_Rect at = make_rect(cur.x, cur.y, picture->w, picture->h);
  const int x0 = std::max<int>(at.x, 0), y0 = std::max<int>(at.y, 0);
  const int x1 = std::min(at.x + at.w, static_cast<int>(front->w));
  const int y1 = std::min(at.y + at.h, static_cast<int>(front->h));
  if (x1 <= x0 || y1 <= y0) return {picture, SDL_Rect{0, 0, 0, 0}};
  return {picture, make_rect(x0, y0, x1 - x0, y1 - y0)};
}

bool overlap(const SDL_Rect &a, const SDL_Rect &b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect bounds(const SDL_Rect &a, const SDL_Rect &b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return make_rect(x0, y0, x1 - x0, y1 - y0);
}

// What the frames drew last.
struct LastDrawn {
  bool valid = false;
  SceneKey scene;
  CursorLook cursor{};
};
LastDrawn last_drawn;

// The areas a frame drew: none at all, or up to two; `whole` when it drew the whole screen.
struct FrameDrawing {
  bool whole = true;
  int count = 0;
  SDL_Rect parts[2] = {};
};

// Draws the cursor's old and new places, each with the screen clipped to it.
FrameDrawing draw_cursor_places(const SDL_Rect &was, const SDL_Rect &is) {
  FrameDrawing drawn;
  drawn.whole = false;
  if (was.w > 0 && is.w > 0 && overlap(was, is)) {
    drawn.parts[drawn.count++] = bounds(was, is);
  } else {
    for (const SDL_Rect &r : {was, is}) {
      if (r.w > 0 && r.h > 0) drawn.parts[drawn.count++] = r;
    }
  }
  for (int i = 0; i < drawn.count; ++i) {
    SDL_SetClipRect(front, &drawn.parts[i]);
    draw_frame();
  }
  SDL_SetClipRect(front, nullptr);
  return drawn;
}

// The debug check: the frame drawn in part is drawn again whole, and the two compared.
void check_whole(const FrameDrawing &drawn) {
  if (!whole_frame_check.enabled || drawn.whole || front == nullptr) return;
  static std::vector<Uint8> part_drawn;
  const size_t bytes = static_cast<size_t>(front->pitch) * front->h;
  const auto *pixels = static_cast<const Uint8 *>(front->pixels);
  part_drawn.assign(pixels, pixels + bytes);
  draw_frame();
  ++whole_frame_check.frames_checked;
  const int bpp = front->format->BytesPerPixel;
  for (int y = 0; y < front->h; ++y) {
    const size_t row = static_cast<size_t>(y) * front->pitch;
    if (std::memcmp(pixels + row, part_drawn.data() + row, static_cast<size_t>(front->w) * bpp) ==
        0) {
      continue;
    }
    int x = 0;
    while (std::memcmp(pixels + row + x * bpp, part_drawn.data() + row + x * bpp, bpp) == 0) ++x;
    if (whole_frame_check.failures++ == 0) {
      whole_frame_check.x = x;
      whole_frame_check.y = y;
    }
    return;
  }
}

// Draws what changed since the last frame: only the cursor's old and new places when nothing
// but the cursor changed, nothing when nothing did, else the whole frame. The open menu always
// draws whole: its entries answer the cursor.
FrameDrawing draw_what_changed() {
  const SceneKey scene = scene_key();
  const CursorLook cursor = cursor_look();
  FrameDrawing drawn;
  if (!last_drawn.valid || !(scene == last_drawn.scene) || menu.open != 0) {
    draw_frame();
  } else if (cursor == last_drawn.cursor) {
    drawn.whole = false;
  } else {
    drawn = draw_cursor_places(last_drawn.cursor.place, cursor.place);
  }
  check_whole(drawn);
  last_drawn = {true, scene, cursor};
  return drawn;
}

// A press or a release: what the idle step of a following frame may act on.
bool is_press_or_release(const SDL_Event &e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: return true;
    default: return false;
  }
}

// What the next frame needs, once this one has taken its event or run the idle step: at once
// when it has a change to draw or a press to act on, so that a click shows without a refresh
// period's delay; a motion that left the cursor where it was waits for the display's pace.
Next what_next(bool took_event) {
  const bool changed = !(scene_key() == last_drawn.scene) || !(cursor_look() == last_drawn.cursor);
  if (changed || (took_event && is_press_or_release(frame_event))) return Next::kAtOnce;
  if (took_event) return Next::kKeepPace;
  return idle_step_moves() || frames_fed ? Next::kKeepPace : Next::kMayWait;
}

}  // namespace

WholeFrameCheck whole_frame_check{};

SDL_Joystick *stick = nullptr;
std::array<const Program *, kMaxPrograms> programs = shell_table();
int program_count = static_cast<int>(kShellPrograms.size());

int screen_depth = kAutoDepth;
SDL_Event frame_event{};
WinEvent frame_record{};
char startup_error[kStartupErrorSize] = "";
long frame_number = 0;
int (*take_frame_event)(SDL_Event *event) = SDL_PollEvent;
bool frames_fed = false;

int SDL_main(int, char **) { return run_shell(nullptr, nullptr); }

int run_shell(const Program *program, FrameDriver drive) {
  if (program != nullptr && !add_program(program)) {
    return failed("no room for another program: %d at most", kMaxPrograms);
  }
  if (vn_startup() != 0) return -1;
  if (drive != nullptr) {
    drive(vn_step);
  } else {
    while (vn_step() != 0) {
    }
  }
  return 0;
}

bool add_program(const Program *program) {
  for (int i = 0; i < program_count; ++i) {
    if (programs[i] == program) return true;
  }
  if (program_count >= kMaxPrograms) return false;
  programs[program_count++] = program;
  return true;
}

int vn_step() {
  if (vn_frame() != 0) return 1;
  vn_shutdown();
  return 0;
}

int vn_startup() {
  startup_error[0] = '\0';
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    return failed("could not start the media library: %s", SDL_GetError());
  }
  front = SDL_SetVideoMode(kScreenWidth, kScreenHeight, screen_depth, SDL_SWSURFACE);
  if (front == nullptr) {
    return failed_part_way("could not open the %d x %d screen: %s", kScreenWidth, kScreenHeight,
                           SDL_GetError());
  }
  // Both are loaded before either is tested.
  font = SDL_InitFont("font.vnf");
  menu_font = SDL_InitFont("arial.vnf");
  if (font == nullptr || menu_font == nullptr) {
    return failed_part_way("could not load %s", missing_fonts());
  }
  scePowerSetClockFrequency(kClockPll, kClockCpu, kClockBus);

  fill_rect(front, nullptr, 0);
  SDL_PrintText(front, font, kSplashX, kSplashY, map_rgb(front, kWhite), kSplashText);
  show_all_next();
  show_frame(front);

  stick = SDL_JoystickOpen(0);
  SDL_JoystickEventState(SDL_ENABLE);
  if (start_programs() != 0) return -1;
  init_scene();
  frame_record = WinEvent{};
  frame_number = 0;
  last_drawn = LastDrawn{};
  show_all_next();  // the first frame is sent whole too
  return 0;
}

// The clear leaves out what the wallpaper is about to cover.
void draw_frame() {
  fill_around(front, current_wallpaper(), 0);
  draw_dim();
  draw_cursor(&cur);
}

// Clear, desktop, cursor; then one event, or the idle step when none waits; then show what
// changed, at the display's pace.
int vn_frame() {
  ++frame_number;
  const FrameDrawing drawn = draw_what_changed();
  bool quit = false;
  const bool took_event = take_frame_event(&frame_event) != 0;
  if (took_event) {
    quit = frame_event.type == SDL_QUIT;
    trans_event(&frame_record, &frame_event);
  } else {
    process_idle_events();
  }
  show_frame(front, what_next(took_event), drawn.whole ? nullptr : drawn.parts, drawn.count);
  return quit ? 0 : 1;
}

// The programs' own first, in table order; then the shell's.
void vn_shutdown() {
  for_each_program(&Program::release);
  SDL_JoystickClose(stick);
  stick = nullptr;
  SDL_FreeSurface(cur.hand);
  SDL_FreeSurface(cur.arrow);
  cur.hand = nullptr;
  cur.arrow = nullptr;
  SDL_FreeSurface(front);  // the media library ignores this for the screen
  free_fonts();
  free_dim();
  SDL_Quit();
  front = nullptr;
}

// Each step is taken for every program before the next, so the pictures are read in one fixed
// order: the knight (the tour's start), the cursor, the hand and the menu's two, the
// wallpapers, the menu icons, then what the programs set up ("logo.bmp", "calc_bg.bmp",
// "about_bg.bmp" for the shell's own).
void init_scene() {
  init_cursor(&cur);
  for_each_program(&Program::add_windows);
  for_each_program(&Program::add_desktops);
  for_each_program(&Program::add_menu_entries);
  for_each_program(&Program::set_up);
}

void vn_reset() {
  for_each_program(&Program::reset);
  programs = shell_table();
  program_count = static_cast<int>(kShellPrograms.size());
  screen_reset();
  stick = nullptr;
  frame_event = SDL_Event{};
  frame_record = WinEvent{};
  startup_error[0] = '\0';
  frame_number = 0;
  take_frame_event = SDL_PollEvent;
  frames_fed = false;
  last_drawn = LastDrawn{};
  whole_frame_check = WholeFrameCheck{};
  display_reset();
  vn_win_reset();
}
