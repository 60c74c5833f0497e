// The About windows. Neither keeps any state but its pictures: every render repaints them.

#include "about.h"

#include "config.h"
#include "pixelbuffer.h"
#include "vn.h"
#include "vnfont.h"

// ---- The small About window: the logo ----------------------------------------------------

SDL_Surface *logo_surface = nullptr;
SDL_Surface *logo_picture = nullptr;

void init_logo() {
  logo_surface = new_surface_like(front, kLogoSurfaceWidth, kLogoSurfaceHeight);
  logo_picture = load_backdrop("logo.bmp");
}

void draw_logo() {
  if (logo_picture != nullptr && logo_surface != nullptr)
    blit(logo_picture, nullptr, logo_surface, nullptr);
}

// Render: the logo on black, its top-left part the size of the window copied in.
int logo_event(WinEvent *event) {
  if (event->type != WIN_RENDER || logo_surface == nullptr) return 0;
  fill_around(logo_surface, logo_picture, 0);
  draw_logo();
  if (event->surface == nullptr) return 0;
  const SDL_Rect source = make_rect(0, 0, event->surface->w, event->surface->h);
  SDL_Rect target = make_rect(0, 0, logo_win->rect.w, logo_win->rect.h);
  blit(logo_surface, &source, event->surface, &target);
  return 0;
}

// ---- The About desktop: the credits --------------------------------------------------------

int32_t about_init = 0;
Window *credits_win = nullptr;
int32_t about_dim = 0;
SDL_Surface *credits_surface = nullptr;

const std::array<const char *, 6> credits = {
    "Vantrel for PSP", "written by Tamsrel", "", "", "vantrel.example.org", nullptr,
};

void init_about() {
  if (about_init != 0) return;
  // Black title on a black bar.
  credits_win =
      init_windows(nullptr, &kCreditsWindowRect, 0, 0, kCreditsWindowTitle, credits_event);
  about_dim = add_new_dim(kAboutDesktop, credits_win);
  credits_win->active = 1;
  credits_win->shown = 1;
  about_init = 1;
  if (about_dim >= 0) dimensions[about_dim].wallpaper = load_backdrop("about_bg.bmp");
  credits_surface = new_surface_like(front, kCreditsSize, kCreditsSize);
}

void draw_credits() {
  if (credits_surface == nullptr) return;
  const Uint32 dark_red = map_rgb(credits_surface, kDarkRed);
  for (int k = 0; credits[k] != nullptr; ++k) {
    SDL_PrintText(credits_surface, menu_font, 0, kCreditPitch * k, dark_red, credits[k]);
  }
}

int credits_event(WinEvent *event) {
  if (event->type != WIN_RENDER || credits_surface == nullptr) return 0;
  fill_rect(credits_surface, nullptr, 0);
  draw_credits();
  if (event->surface != nullptr) blit(credits_surface, nullptr, event->surface, nullptr);
  return 0;
}

void free_about() {
  SDL_FreeSurface(logo_picture);
  SDL_FreeSurface(logo_surface);
  SDL_FreeSurface(credits_surface);
  logo_picture = logo_surface = credits_surface = nullptr;
}

void about_reset() {
  logo_surface = logo_picture = nullptr;
  about_init = 0;
  credits_win = nullptr;
  about_dim = 0;
  credits_surface = nullptr;
}
