// The About windows. Neither keeps any state but its pictures, which a render paints again only
// when a picture they are drawn from, or the window, is another.

#include "about.h"

#include "config.h"
#include "pixelbuffer.h"
#include "vn.h"
#include "vnfont.h"

namespace {

// True, and `painted` updated, when a render would paint from something else than last time.
bool needs_painting(AboutPicture *painted, const AboutPicture &now) {
  if (painted->source == now.source && painted->surface == now.surface &&
      painted->target == now.target && painted->width == now.width &&
      painted->height == now.height) {
    return false;
  }
  *painted = now;
  return true;
}

}  // namespace

// ---- The small About window: the logo ----------------------------------------------------

SDL_Surface *logo_surface = nullptr;
SDL_Surface *logo_picture = nullptr;
AboutPicture logo_painted{};

void init_logo() {
  logo_surface = new_surface_like(front, kLogoSurfaceWidth, kLogoSurfaceHeight);
  logo_picture = load_backdrop("logo.bmp");
}

void draw_logo() {
  if (logo_picture != nullptr && logo_surface != nullptr)
    blit(logo_picture, nullptr, logo_surface, nullptr);
}

// Render: the logo on black, its top-left part the size of the window copied in; nothing when
// the window shows that already.
int logo_event(WinEvent *event) {
  if (event->type != WIN_RENDER || logo_surface == nullptr) return 0;
  const AboutPicture now{logo_picture, logo_surface, event->surface, logo_win->rect.w,
                         logo_win->rect.h};
  if (!needs_painting(&logo_painted, now)) return 0;
  fill_around(logo_surface, logo_picture, 0);
  draw_logo();
  if (event->surface == nullptr) return 0;
  const SDL_Rect source = make_rect(0, 0, event->surface->w, event->surface->h);
  SDL_Rect target = make_rect(0, 0, now.width, now.height);
  blit(logo_surface, &source, event->surface, &target);
  return 0;
}

// ---- The About desktop: the credits --------------------------------------------------------

int32_t about_init = 0;
Window *credits_win = nullptr;
int32_t about_dim = 0;
SDL_Surface *credits_surface = nullptr;
AboutPicture credits_painted{};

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

// Render: the credits on black, copied into the window; nothing when it shows them already.
int credits_event(WinEvent *event) {
  if (event->type != WIN_RENDER || credits_surface == nullptr) return 0;
  const AboutPicture now{menu_font, credits_surface, event->surface, kCreditsSize, kCreditsSize};
  if (!needs_painting(&credits_painted, now)) return 0;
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
  logo_painted = credits_painted = AboutPicture{};
  logo_surface = logo_picture = nullptr;
  about_init = 0;
  credits_win = nullptr;
  about_dim = 0;
  credits_surface = nullptr;
}
