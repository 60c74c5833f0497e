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

#include <cstdarg>
#include <cstdio>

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

}  // namespace

SDL_Joystick *stick = nullptr;
std::array<const Program *, kMaxPrograms> programs = shell_table();
int program_count = static_cast<int>(kShellPrograms.size());

int screen_depth = kAutoDepth;
SDL_Event frame_event{};
WinEvent frame_record{};
char startup_error[kStartupErrorSize] = "";
long frame_number = 0;
int (*take_frame_event)(SDL_Event *event) = SDL_PollEvent;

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
  draw_frame();
  bool quit = false;
  if (take_frame_event(&frame_event) != 0) {
    quit = frame_event.type == SDL_QUIT;
    trans_event(&frame_record, &frame_event);
  } else {
    process_idle_events();
  }
  show_frame(front);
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
  display_reset();
  vn_win_reset();
}
