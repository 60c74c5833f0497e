// The About windows. Neither keeps any state but its pictures: every render repaints them.

#include "about.h"

#include "config.h"
#include "pixelbuffer.h"
#include "vn.h"
#include "vnfont.h"

// ---- The small About window: the logo ----------------------------------------------------

SDL_Surface *about = nullptr;
SDL_Surface *about_logo = nullptr;

void init_logo() {
  about = new_surface_like(front, kAboutWidth, kAboutHeight);
  about_logo = load_backdrop("logo.bmp");
}

void draw_about() {
  if (about_logo != nullptr && about != nullptr) blit(about_logo, nullptr, about, nullptr);
}

// Render: the logo on black, its top-left part the size of the window copied in.
int window3_event(win_event *event) {
  if (event->type != WIN_RENDER || about == nullptr) return 0;
  fill_around(about, about_logo, 0);
  draw_about();
  if (event->surface == nullptr) return 0;
  const SDL_Rect source = make_rect(0, 0, event->surface->w, event->surface->h);
  SDL_Rect target = make_rect(0, 0, third_win->rect.w, third_win->rect.h);
  blit(about, &source, event->surface, &target);
  return 0;
}

// ---- The About desktop: the credits --------------------------------------------------------

int32_t about_init = 0;
window *about_window = nullptr;
int32_t about_dim = 0;
SDL_Surface *about_box = nullptr;

const std::array<const char *, 6> credits = {
    "Vantrel for PSP", "written by Tamsrel", "", "", "vantrel.example.org", nullptr,
};

void init_about() {
  if (about_init != 0) return;
  // Black title on a black bar.
  about_window = init_windows(nullptr, &kAboutWindowRect, 0, 0, kAboutWindowTitle, about_event);
  about_dim = add_new_dim(kAboutDesktop, about_window);
  about_window->active = 1;
  about_window->shown = 1;
  about_init = 1;
  if (about_dim >= 0) dimensions[about_dim].wallpaper = load_backdrop("about_bg.bmp");
  about_box = new_surface_like(front, kCreditsSize, kCreditsSize);
}

void draw_text() {
  if (about_box == nullptr) return;
  const Uint32 dark_red = map_rgb(about_box, kDarkRed);
  for (int k = 0; credits[k] != nullptr; ++k) {
    SDL_PrintText(about_box, menu_font, 0, kCreditPitch * k, dark_red, credits[k]);
  }
}

int about_event(win_event *event) {
  if (event->type != WIN_RENDER || about_box == nullptr) return 0;
  fill_rect(about_box, nullptr, 0);
  draw_text();
  if (event->surface != nullptr) blit(about_box, nullptr, event->surface, nullptr);
  return 0;
}

void free_about() {
  SDL_FreeSurface(about_logo);
  SDL_FreeSurface(about);
  SDL_FreeSurface(about_box);
  about_logo = about = about_box = nullptr;
}

void about_reset() {
  about = about_logo = nullptr;
  about_init = 0;
  about_window = nullptr;
  about_dim = 0;
  about_box = nullptr;
}
