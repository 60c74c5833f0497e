// The application shell. SDL_main() is start-up, then one frame after another until a quit
// event, then shutdown (run_shell, which programs built on the shell and the web page's entry
// share); each is its own function so tests can drive single frames. Start at vn_startup().

#include "vn.h"

#include "about.h"
#include "calc.h"
#include "config.h"
#include "knight.h"
#include "pixelbuffer.h"
#include "platform/display.h"
#include "platform/psppower.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kAutoDepth = 0;                                     // the display's current depth
constexpr int kClockPll = 333, kClockCpu = 333, kClockBus = 166;  // MHz

Uint32 screen_rgb(Rgb c) { return map_rgb(front, c); }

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

// Frees both fonts; either may be missing.
void free_fonts() {
  SDL_FreeFont(font);
  SDL_FreeFont(menu_font);
  font = menu_font = nullptr;
}

// A start-up that failed part way: the reason, then whatever it made so far released, the
// media library last, and -1.
__attribute__((format(printf, 1, 2))) int failed_part_way(const char *format, ...) {
  va_list args;
  va_start(args, format);
  note_failure(format, args);
  va_end(args);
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

void set_wallpaper(int dim, const char *file_name) {
  if (dim >= 0 && dim < kMaxDesktops) dimensions[dim].wallpaper = load_backdrop(file_name);
}

}  // namespace

SDL_Surface *front = nullptr;
SDL_Font *font = nullptr;
SDL_Font *menu_font = nullptr;
SDL_Joystick *stick = nullptr;
SDL_Surface *game_surface = nullptr;

Window *tour_win = nullptr;
Window *calc_win = nullptr;
Window *logo_win = nullptr;
int32_t dim1 = 0;
int32_t dim2 = 0;

int screen_depth = kAutoDepth;
SDL_Event frame_event{};
WinEvent frame_record{};
char startup_error[kStartupErrorSize] = "";

int SDL_main(int, char **) { return run_shell(nullptr, nullptr); }

int run_shell(void (*add_programs)(), FrameDriver drive) {
  if (vn_startup() != 0) return -1;
  if (add_programs != nullptr) add_programs();
  if (drive != nullptr) {
    drive(vn_step);
  } else {
    while (vn_step() != 0) {
    }
  }
  return 0;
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
  SDL_PrintText(front, font, kSplashX, kSplashY, screen_rgb(kWhite), kSplashText);
  show_all_next();
  show_frame(front);

  stick = SDL_JoystickOpen(0);
  SDL_JoystickEventState(SDL_ENABLE);
  game_surface = new_surface_like(front, kGameSurfaceWidth, kGameSurfaceHeight);
  if (game_surface == nullptr) {
    return failed_part_way("could not create the %d x %d game surface: %s", kGameSurfaceWidth,
                           kGameSurfaceHeight, SDL_GetError());
  }
  init_scene();
  frame_record = WinEvent{};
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
  draw_frame();
  bool quit = false;
  if (SDL_PollEvent(&frame_event) != 0) {
    quit = frame_event.type == SDL_QUIT;
    trans_event(&frame_record, &frame_event);
  } else {
    process_idle_events();
  }
  show_frame(front);
  return quit ? 0 : 1;
}

void vn_shutdown() {
  free_calc();
  free_about();
  SDL_JoystickClose(stick);
  stick = nullptr;
  SDL_FreeSurface(knight);
  knight = nullptr;
  SDL_FreeSurface(game_surface);
  game_surface = nullptr;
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

// The pictures are read in this order: knight, cursor, hand, taskbar, menu background, the two
// wallpapers, the knight again as a menu icon, the calculator icon, then the programs' own.
void init_scene() {
  knight = load_picture("knight.bmp");
  init_cursor(&cur);

  tour_win = init_windows(nullptr, &kKnightsTourRect, screen_rgb(kDarkRed), 0, kKnightsTourTitle,
                          tour_event);
  calc_win =
      init_windows(nullptr, &kCalculatorRect, screen_rgb(kRed), 0, kCalculatorTitle, calc_event);
  logo_win =
      init_windows(calc_win, &kLogoWindowRect, 0, screen_rgb(kWhite), kLogoWindowTitle, logo_event);

  dim1 = add_new_dim(kFirstDesktop, tour_win);
  dim2 = add_new_dim(kSecondDesktop, calc_win);
  set_wallpaper(dim1, "dim1.bmp");
  set_wallpaper(dim2, "dim2.bmp");

  add_menu_item(&menu, "knight.bmp", kKnightsTourEntry, tour_win, dim1);
  add_menu_item(&menu, "calc.bmp", kCalculatorEntry, calc_win, dim2);

  init_logo();
  init_calc();
  // The About window is open; the Knight's Tour is active but hidden until the menu opens it.
  logo_win->shown = 1;
  tour_win->active = 1;
  logo_win->active = 1;
  init();
  init_about();
}

void vn_reset() {
  front = nullptr;
  font = nullptr;
  menu_font = nullptr;
  stick = nullptr;
  game_surface = nullptr;
  tour_win = calc_win = logo_win = nullptr;
  dim1 = dim2 = 0;
  frame_event = SDL_Event{};
  frame_record = WinEvent{};
  startup_error[0] = '\0';
  display_reset();
  vn_win_reset();
  knight_reset();
  calc_reset();
  about_reset();
}
