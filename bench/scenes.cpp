/*
 * Puts the started shell into each scene and runs its frames: enter resets the cursor, menu,
 * windows and current desktop, then runs twenty settling frames, after which run_frame repeats one
 * frame; start_shell must have succeeded first.
 */
#include "scenes.h"

#include "calc.h"
#include "knight.h"
#include "vn.h"

#include <cstdio>

const char *const kSceneNames[kScenes] = {"desktop", "knight", "calculator", "menu", "floor"};

bool start_shell() {
  if (vn_startup() == 0) return true;
  std::fprintf(stderr, "the shell did not start: %s\n", startup_error);
  return false;
}

void enter(Scene scene) {
  cur.x = 240;
  cur.y = 136;
  cur.button = 0;
  cur.hover = 0;
  menu.open = 0;
  tour_win->active = 1;
  tour_win->shown = scene == kKnight || scene == kMenu ? 1 : 0;
  calc_win->active = calc_win->shown = scene == kCalculator ? 1 : 0;
  // Only the calculator scene uses calc_dim; every other scene, the desktop one included, shows
  // tour_dim.
  cur_dim = scene == kCalculator ? calc_dim : tour_dim;
  if (scene == kMenu) show_menu();
  for (int i = 0; i < 20; ++i) run_frame(scene);  // the menu has grown, every picture is painted
}

void run_frame(Scene scene) {
  // The floor is one fill of front, with no drawing or idle step.
  if (scene == kFloor) {
    SDL_FillRect(front, nullptr, 0);
    return;
  }
  draw_frame();
  process_idle_events();
}
