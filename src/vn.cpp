// The application shell. SDL_main() is start-up, then one frame after another until a quit
// event, then shutdown; each is its own function so tests can drive single frames.
// Start at vn_startup().

#include "vn.h"

#include "about.h"
#include "calc.h"
#include "host/psppower.h"
#include "knight.h"
#include "pixelbuffer.h"

#include <cstdio>

namespace {

constexpr int kAutoDepth = 0;                                     // the display's current depth
constexpr int kClockPll = 333, kClockCpu = 333, kClockBus = 166;  // MHz
constexpr int kSplashX = 10, kSplashY = 10;                       // px

// Client rectangles of the three windows of the first two desktops.
constexpr SDL_Rect kKnightsTourRect{10, 30, 450, 200};
constexpr SDL_Rect kCalculatorRect{10, 30, 200, 200};
constexpr SDL_Rect kAboutRect{215, 30, 255, 215};

// The Knight's Tour's counter and buttons.
constexpr int kCounterX = 10, kCounterY = 10;  // px on game_surface
constexpr int kCounterCellWidth = 12, kCounterCellHeight = 14;
constexpr int32_t kCircle = 1, kCross = 2;

Uint32 screen_rgb(Uint8 r, Uint8 g, Uint8 b) { return SDL_MapRGB(front->format, r, g, b); }

// Releases what start-up made before it failed, as far as it got.
void release_fonts() {
  SDL_FreeFont(font);
  SDL_FreeFont(menu_font);
  font = nullptr;
  menu_font = nullptr;
}

void fail(const char *message) {
  std::snprintf(startup_error, sizeof startup_error, "%s", message);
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

window *first_win = nullptr;
window *second_win = nullptr;
window *third_win = nullptr;
int32_t dim1 = 0;
int32_t dim2 = 0;

int screen_depth = kAutoDepth;
SDL_Event frame_event{};
win_event frame_record{};
char startup_error[kStartupErrorSize] = "";

int SDL_main(int, char **) {
  if (vn_startup() != 0) return -1;
  while (vn_frame() != 0) {
  }
  vn_shutdown();
  return 0;
}

int vn_startup() {
  startup_error[0] = '\0';
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    std::snprintf(startup_error, sizeof startup_error, "could not start the media library: %s",
                  SDL_GetError());
    return -1;
  }
  front = SDL_SetVideoMode(kScreenWidth, kScreenHeight, screen_depth, SDL_SWSURFACE);
  if (front == nullptr) {
    std::snprintf(startup_error, sizeof startup_error, "could not open the %d x %d screen: %s",
                  kScreenWidth, kScreenHeight, SDL_GetError());
    return -1;
  }
  font = SDL_InitFont("font.vnf");
  menu_font = SDL_InitFont("arial.vnf");
  if (font == nullptr || menu_font == nullptr) {
    fail(font == nullptr && menu_font == nullptr ? "could not load \"font.vnf\" and \"arial.vnf\""
         : font == nullptr                       ? "could not load \"font.vnf\""
                                                 : "could not load \"arial.vnf\"");
    release_fonts();
    SDL_FreeSurface(front);
    front = nullptr;
    SDL_Quit();
    return -1;
  }
  scePowerSetClockFrequency(kClockPll, kClockCpu, kClockBus);

  fill_rect(front, nullptr, 0);
  SDL_PrintText(front, font, kSplashX, kSplashY, screen_rgb(255, 255, 255), "Loading..");
  SDL_UpdateRect(front, 0, 0, kScreenWidth, kScreenHeight);

  stick = SDL_JoystickOpen(0);
  SDL_JoystickEventState(SDL_ENABLE);
  game_surface = new_surface_like(front, kGameSurfaceWidth, kGameSurfaceHeight);
  if (game_surface == nullptr) {
    std::snprintf(startup_error, sizeof startup_error,
                  "could not create the %d x %d game surface: %s", kGameSurfaceWidth,
                  kGameSurfaceHeight, SDL_GetError());
    SDL_JoystickClose(stick);
    stick = nullptr;
    release_fonts();
    SDL_FreeSurface(front);
    front = nullptr;
    SDL_Quit();
    return -1;
  }
  init_scene();
  frame_record = win_event{};
  return 0;
}

// The clear leaves out what the wallpaper is about to cover.
void draw_frame() {
  fill_around(front, current_wallpaper(), 0);
  draw_dim();
  draw_cursor(&cur);
}

// Clear, desktop, cursor; then one event, or the idle step when none waits; then show it all.
int vn_frame() {
  draw_frame();
  bool quit = false;
  if (SDL_PollEvent(&frame_event) != 0) {
    quit = frame_event.type == SDL_QUIT;
    trans_event(&frame_record, &frame_event);
  } else {
    proccess_idle_events();
  }
  SDL_UpdateRect(front, 0, 0, kScreenWidth, kScreenHeight);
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
  release_fonts();
  free_dim();
  SDL_Quit();
  front = nullptr;
}

// The pictures are read in this order: knight, cursor, hand, taskbar, menu background, the two
// wallpapers, the knight again as a menu icon, the calculator icon, then the programs' own.
void init_scene() {
  knight = load_picture("knight.bmp");
  init_cursor(&cur);

  first_win = init_windows(nullptr, &kKnightsTourRect, screen_rgb(189, 0, 0), 0, "Knights Tour",
                           window1_event);
  second_win =
      init_windows(nullptr, &kCalculatorRect, screen_rgb(255, 0, 0), 0, "ruDuvo", window2_event);
  third_win =
      init_windows(second_win, &kAboutRect, 0, screen_rgb(255, 255, 255), "About", window3_event);

  dim1 = add_new_dim("dim1", first_win);
  dim2 = add_new_dim("dim2", second_win);
  set_wallpaper(dim1, "dim1.bmp");
  set_wallpaper(dim2, "dim2.bmp");

  add_menu_item(&menu, "knight.bmp", "KnightsTour", first_win, dim1);
  add_menu_item(&menu, "calc.bmp", "voZividerevi", second_win, dim2);

  init_calc();
  // The About window is open; the Knight's Tour is active but hidden until the menu opens it.
  third_win->shown = 1;
  first_win->active = 1;
  third_win->active = 1;
  init();
  init_about();
}

void vn_reset() {
  front = nullptr;
  font = nullptr;
  menu_font = nullptr;
  stick = nullptr;
  game_surface = nullptr;
  first_win = second_win = third_win = nullptr;
  dim1 = dim2 = 0;
  frame_event = SDL_Event{};
  frame_record = win_event{};
  startup_error[0] = '\0';
  vn_win_reset();
  knight_reset();
  calc_reset();
  about_reset();
}

// Render: board, knight and counter on game_surface, then all of it scaled into the window.
// Press: Circle moves (and is used up), Cross restarts.
int window1_event(win_event *event) {
  if (event->type == WIN_RENDER) {
    if (game_surface == nullptr) return 0;
    fill_rect(game_surface, nullptr, 0);
    draw();
    std::snprintf(dbuf, sizeof dbuf, "Moves: %d", moves);
    SDL_PrintTextScaled(game_surface, menu_font, kCounterX, kCounterY, kCounterCellWidth,
                        kCounterCellHeight, screen_rgb(255, 255, 255), dbuf);
    const SDL_Rect whole{0, 0, static_cast<Uint16>(game_surface->w),
                         static_cast<Uint16>(game_surface->h)};
    stretch_blt(game_surface, &whole, event->surface, first_win);
  } else if (event->type == WIN_PRESS) {
    if (event->button == kCircle) {
      event->button = 0;
      nextmove();
    } else if (event->button == kCross) {
      init();
    }
  }
  return 0;
}

// Press: the key under the cursor, if any, is pressed and the press used up. Render: repaint,
// copy into the window, and show the hand over a key.
int window2_event(win_event *event) {
  if (event->type == WIN_PRESS) {
    const int code = calc_key_at(cur.x, cur.y);
    if (code >= 0) {
      calc_press(code);
      cur.button = 0;
    }
    event->button = 0;
  } else if (event->type == WIN_RENDER) {
    if (calc == nullptr) return 0;
    fill_around(calc, calc_bg, SDL_MapRGB(calc->format, 200, 200, 200));
    draw_calc();
    if (event->surface != nullptr) {
      const SDL_Rect source{0, 0, static_cast<Uint16>(event->surface->w),
                            static_cast<Uint16>(event->surface->h)};
      stretch_blt(calc, &source, event->surface, second_win);
    }
    if (calc_key_at(cur.x, cur.y) >= 0) cur.hover = 1;
  }
  return 0;
}

// Render: the logo on black, its top-left part the size of the window copied in.
int window3_event(win_event *event) {
  if (event->type != WIN_RENDER || about == nullptr) return 0;
  fill_around(about, about_logo, 0);
  draw_about();
  if (event->surface == nullptr) return 0;
  SDL_Rect source{0, 0, static_cast<Uint16>(event->surface->w),
                  static_cast<Uint16>(event->surface->h)};
  SDL_Rect target{0, 0, third_win->rect.w, third_win->rect.h};
  blit(about, &source, event->surface, &target);
  return 0;
}
