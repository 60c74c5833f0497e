// The About desktop. Its window shows what never changes, so its picture is painted once, at
// the first render after the window was made.

#include "about.h"

#include "config.h"
#include "pixelbuffer.h"
#include "screen.h"
#include "vnfont.h"

int32_t about_init = 0;
Window *credits_win = nullptr;
int32_t about_dim = 0;
SDL_Surface *credits_surface = nullptr;

const std::array<const char *, 6> credits = {
    "Vantrel for PSP", "written by Tamsrel", "", "", "vantrel.example.org", nullptr,
};

// clang-format off
// The whole desktop is made in the last step, after the other programs' pictures.
const Program about_program = {
    nullptr, nullptr, nullptr, nullptr,
    init_about,  // "aboutwindow" on the desktop "about", its wallpaper and picture
    free_about,
    about_reset,
};
// clang-format on

void init_about() {
  if (about_init != 0) return;
  // Black title on a black bar.
  credits_win =
      init_windows(nullptr, &kCreditsWindowRect, 0, 0, kCreditsWindowTitle, credits_event);
  about_dim = add_dim_with_wallpaper(kAboutDesktop, credits_win, "about_bg.bmp");
  credits_win->active = 1;
  credits_win->shown = 1;
  about_init = 1;
  credits_surface = new_surface_like(front, kCreditsSize, kCreditsSize);
}

void draw_credits() {
  if (credits_surface == nullptr) return;
  const Uint32 dark_red = map_rgb(credits_surface, kDarkRed);
  for (int k = 0; credits[k] != nullptr; ++k) {
    SDL_PrintText(credits_surface, menu_font, 0, kCreditPitch * k, dark_red, credits[k]);
  }
}

// Render, when the picture must be painted: the credits on black, copied into the window.
int credits_event(WinEvent *event) {
  if (event->type != WIN_RENDER || event->paint == 0 || credits_surface == nullptr) return 0;
  fill_rect(credits_surface, nullptr, 0);
  draw_credits();
  if (event->surface != nullptr) blit(credits_surface, nullptr, event->surface, nullptr);
  return 0;
}

void free_about() {
  SDL_FreeSurface(credits_surface);
  credits_surface = nullptr;
}

void about_reset() {
  about_init = 0;
  credits_win = nullptr;
  about_dim = 0;
  credits_surface = nullptr;
}
