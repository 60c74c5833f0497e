// Draws the shell's pictures. The three wallpapers are one dusk scene arranged three ways (sky
// ramp, striped sun, hills, stars, sea); the taskbar, the menu, the calculator's body and the
// logo take their colours from it and from the shell's dark red, and carry the striped sun as
// the emblem. Start at make_pictures(), at the bottom.

#include "pictures.h"

#include "config.h"
#include "maps.h"

#include <cmath>
#include <cstring>

namespace pictures {
namespace {

// ---- Sizes, as the shell places the pictures ---------------------------------------------

constexpr SDL_Rect kStart = start_button(kScreenWidth, kScreenHeight);
constexpr SDL_Rect kMenu = grown_popup(kStart);  // the fully grown Start menu
constexpr int kLogoW = kLogoWindowRect.w,
              kLogoH = kLogoWindowRect.h;  // the About window's client area

constexpr double kPi = 3.14159265358979323846;

// ---- Palette -------------------------------------------------------------------------------

constexpr Colour kNight{18, 14, 42};
constexpr Colour kDusk{58, 28, 74};
constexpr Colour kRose{142, 48, 82};
constexpr Colour kEmber{222, 108, 84};
constexpr Colour kGlow{250, 180, 116};
constexpr Colour kStarlight{236, 228, 255};
constexpr Colour kShellRed{kDarkRed.r, kDarkRed.g, kDarkRed.b};  // the taskbar, title bars
constexpr Colour kSilver{226, 226, 234};

// Sun colours from its top edge to its bottom edge.
constexpr std::array<Stop, 3> kSunRamp{{
    {0.0, {255, 226, 146}},
    {0.5, {250, 146, 96}},
    {1.0, {212, 54, 78}},
}};

// ---- Text maps -----------------------------------------------------------------------------

// The picture a text map draws. The legend's first ink is the map's transparent colour; no
// other ink may equal it, or that part of the figure would vanish when the shell blits it.
template <std::size_t Rows, std::size_t Inks>
Image image_from_map(const char *name, const std::array<const char *, Rows> &map,
                     const std::array<Ink, Inks> &inks) {
  for (std::size_t k = 1; k < Inks; ++k) {
    const Colour c = inks[k].colour, key = inks[0].colour;
    if (c.r == key.r && c.g == key.g && c.b == key.b) {
      throw MapError(std::string(name) + ": ink '" + inks[k].symbol + "' is the colour key");
    }
  }
  const int w = static_cast<int>(std::strlen(map[0]));
  Image image(w, static_cast<int>(Rows));
  for (int y = 0; y < static_cast<int>(Rows); ++y) {
    if (static_cast<int>(std::strlen(map[y])) != w) {
      throw MapError(std::string(name) + ": row " + std::to_string(y) + " is " +
                     std::to_string(std::strlen(map[y])) + " wide, expected " + std::to_string(w));
    }
    for (int x = 0; x < w; ++x) {
      const Ink *ink = nullptr;
      for (const Ink &candidate : inks) {
        if (candidate.symbol == map[y][x]) ink = &candidate;
      }
      if (ink == nullptr) {
        throw MapError(std::string(name) + ": '" + map[y][x] + "' at (" + std::to_string(x) + ", " +
                       std::to_string(y) + ") is not in the legend");
      }
      image.set(x, y, ink->colour);
    }
  }
  return image;
}

// A word in the 5 x 7 letters, as a grid of inked pixels, `cell` px per letter cell.
struct Mask {
  int w, h;
  std::vector<bool> inked;
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < w && y < h && inked[static_cast<std::size_t>(y * w + x)];
  }
};

const Letter &letter(char name) {
  for (const Letter &l : kLetters) {
    if (l.name != name) continue;
    for (const char *row : l.rows) {
      if (std::strlen(row) != kLetterWidth) {
        throw MapError(std::string("letter '") + name + "': a row is not " +
                       std::to_string(kLetterWidth) + " wide");
      }
    }
    return l;
  }
  throw MapError(std::string("no letter map for '") + name + "'");
}

Mask word_mask(const char *word, int cell) {
  const int letters = static_cast<int>(std::strlen(word));
  Mask mask{(letters * kLetterAdvance - (kLetterAdvance - kLetterWidth)) * cell,
            kLetterHeight * cell,
            {}};
  mask.inked.assign(static_cast<std::size_t>(mask.w * mask.h), false);
  for (int k = 0; k < letters; ++k) {
    const Letter &l = letter(word[k]);
    for (int y = 0; y < mask.h; ++y) {
      for (int x = 0; x < kLetterWidth * cell; ++x) {
        if (l.rows[y / cell][x / cell] != '#') continue;
        mask.inked[static_cast<std::size_t>(y * mask.w + k * kLetterAdvance * cell + x)] = true;
      }
    }
  }
  return mask;
}

// Paints an embossed word with its top-left at (left, top): a shadow `drop` px below and to
// the right, a fill from `top_colour` to `bottom_colour`, and a one-pixel light edge where the
// letters face up or left, so the strokes look raised.
struct Emboss {
  Colour top_colour, bottom_colour, edge, shadow;
  int drop;  // px
};

void paint_word(Image &image, const Mask &mask, int left, int top, const Emboss &style) {
  for (int y = 0; y < mask.h; ++y) {
    for (int x = 0; x < mask.w; ++x) {
      if (mask.at(x, y)) image.set(left + x + style.drop, top + y + style.drop, style.shadow);
    }
  }
  for (int y = 0; y < mask.h; ++y) {
    const Colour fill = mix(style.top_colour, style.bottom_colour, y / (mask.h - 1.0));
    for (int x = 0; x < mask.w; ++x) {
      if (!mask.at(x, y)) continue;
      const bool edge = !mask.at(x, y - 1) || !mask.at(x - 1, y);
      image.set(left + x, top + y, edge ? style.edge : fill);
    }
  }
}

// ---- The scene: sky, sun, hills, stars, sea ------------------------------------------------

struct Sun {
  double cx, cy, r;  // px
};

// The dark bands across the sun's lower half, thickening towards its bottom.
struct Gap {
  double at, half;  // centre and half-height, in radii below the sun's centre
};
constexpr std::array<Gap, 5> kSunGaps{{
    // centre  half-height
    {0.14, 0.018},
    {0.33, 0.030},
    {0.52, 0.042},
    {0.70, 0.054},
    {0.87, 0.066},
}};

bool in_sun(const Sun &sun, double x, double y) {
  const double dx = x - sun.cx, dy = y - sun.cy;
  if (dx * dx + dy * dy > sun.r * sun.r) return false;
  const double depth = dy / sun.r;
  for (const Gap &gap : kSunGaps) {
    if (std::abs(depth - gap.at) < gap.half) return false;
  }
  return true;
}

void paint_sun(Image &image, const Sun &sun, double opacity = 1.0) {
  const int x0 = static_cast<int>(std::floor(sun.cx - sun.r));
  const int y0 = static_cast<int>(std::floor(sun.cy - sun.r));
  const int x1 = static_cast<int>(std::ceil(sun.cx + sun.r)) + 1;
  const int y1 = static_cast<int>(std::ceil(sun.cy + sun.r)) + 1;
  fill_shape(
      image, x0, y0, x1, y1, [&](double x, double y) { return in_sun(sun, x, y); },
      [&](int, int y) { return ramp(kSunRamp, (y + 0.5 - (sun.cy - sun.r)) / (2 * sun.r)); },
      opacity);
}

// A soft glow around the sun, fading to nothing `reach` px beyond its edge.
void paint_halo(Image &image, const Sun &sun, double reach, double strength, Colour glow) {
  for (int y = 0; y < image.h(); ++y) {
    for (int x = 0; x < image.w(); ++x) {
      const double d = std::hypot(x + 0.5 - sun.cx, y + 0.5 - sun.cy);
      const double t = std::max(d - sun.r, 0.0) / reach;
      if (t < 1) image.blend(x, y, glow, strength * (1 - t) * (1 - t));
    }
  }
}

// Thin rings around the sun, as its light in a hazy sky.
void paint_rings(Image &image, const Sun &sun, const std::vector<double> &radii, double strength) {
  for (double radius : radii) {
    const Sun ring{sun.cx, sun.cy, radius};
    fill_shape(
        image, 0, 0, image.w(), image.h(),
        [&](double x, double y) {
          const double d = std::hypot(x - ring.cx, y - ring.cy);
          return d > ring.r - 0.75 && d < ring.r + 0.75;
        },
        [&](int, int) { return kGlow; }, strength * sun.r / radius);
  }
}

// The sky from its top row to the horizon, warmer towards the sun's side.
template <std::size_t N>
void paint_sky(Image &image, const std::array<Stop, N> &colours, int horizon, const Sun &sun) {
  constexpr double kWarmWidth = 170;  // px, how far the sun warms the sky sideways
  constexpr double kWarmth = 0.22;    // at most, just above the horizon
  for (int y = 0; y < image.h(); ++y) {
    const double t = std::min((y + 0.5) / horizon, 1.0);
    const Colour base = ramp(colours, t);
    for (int x = 0; x < image.w(); ++x) {
      const double side = (x + 0.5 - sun.cx) / kWarmWidth;
      image.set(x, y, mix(base, kGlow, kWarmth * t * t * std::exp(-side * side)));
    }
  }
}

void paint_stars(Image &image, int rows, uint32_t seed) {
  constexpr double kRarity = 0.9975;  // the share of pixels without a star
  for (int y = 0; y < rows; ++y) {
    const double fade = 1.0 - static_cast<double>(y) / rows;
    for (int x = 0; x < image.w(); ++x) {
      const double g = grain(x, y, seed);
      if (g < kRarity) continue;
      const double brightness = (g - kRarity) / (1 - kRarity);
      image.blend(x, y, kStarlight, (0.3 + 0.6 * brightness) * fade);
    }
  }
}

// A range of hills: its top is a sum of sine waves around `base`, its body a ramp from `crest`
// at the highest point to `foot` at the bottom of the screen.
struct Wave {
  double amplitude, period, phase;  // px, px, radians
};
struct Hills {
  double base;  // px
  std::array<Wave, 3> waves;
  Colour crest, foot;
};

double hill_top(const Hills &hills, double x) {
  double top = hills.base;
  for (const Wave &w : hills.waves) top -= w.amplitude * std::sin(2 * kPi * x / w.period + w.phase);
  return top;
}

void paint_hills(Image &image, const Hills &hills) {
  double highest = hills.base;
  for (const Wave &w : hills.waves) highest -= std::abs(w.amplitude);
  fill_shape(
      image, 0, static_cast<int>(highest) - 1, image.w(), image.h(),
      [&](double x, double y) { return y > hill_top(hills, x); },
      [&](int, int y) {
        return mix(hills.crest, hills.foot, (y - highest) / (image.h() - highest));
      });
}

// A calm sea below the horizon: a darkening ramp, the sun's broken reflection under it and
// faint ripples, their rows spreading apart towards the viewer.
void paint_sea(Image &image, int horizon, const Sun &sun, uint32_t seed) {
  constexpr Colour kNearWater{20, 12, 38};
  constexpr Colour kFarWater{112, 48, 92};
  constexpr double kRowSpread = 2.4;  // ripple rows per sqrt(px) below the horizon
  for (int y = horizon; y < image.h(); ++y) {
    const double depth = (y - horizon) / static_cast<double>(image.h() - horizon);
    const double row = std::sqrt(y - horizon + 0.5) * kRowSpread;
    const int band = static_cast<int>(row);
    const bool lit = row - band < 0.55;  // the crest of a ripple catches the light
    const double half = sun.r * (1.05 - 0.45 * depth) * (0.55 + 0.6 * grain(band, 0, seed));
    const double centre = sun.cx + (grain(band, 1, seed) - 0.5) * sun.r * 0.35;
    const Colour water = mix(kFarWater, kNearWater, std::sqrt(depth));
    const Colour light = ramp(kSunRamp, 0.25 + 0.7 * depth);
    for (int x = 0; x < image.w(); ++x) {
      image.set(x, y, water);
      if (!lit) continue;
      const double off = std::abs(x + 0.5 - centre) / half;
      if (off < 1) image.blend(x, y, light, 0.8 * (1 - 0.6 * depth) * (1 - off * off * off * off));
      if (grain(x / 12, band, seed + 1) > 0.72) image.blend(x, y, kGlow, 0.07 * (1 - depth));
    }
  }
}

// A low island standing on the horizon between `left` and `right`: a flattened dome with a
// little relief along its ridge.
void paint_island(Image &image, int horizon, double left, double right, double height,
                  Colour colour) {
  const double middle = (left + right) / 2, half = (right - left) / 2;
  const auto inside = [&](double x, double y) {
    const double u = (x - middle) / half;
    if (std::abs(u) >= 1 || y > horizon) return false;
    const double relief = 1 + 0.10 * std::sin(x * 0.11) + 0.04 * std::sin(x * 0.37);
    return y > horizon - height * std::pow(1 - u * u, 1.5) * relief;
  };
  fill_shape(image, static_cast<int>(left), horizon - static_cast<int>(height * 1.2) - 1,
             static_cast<int>(right) + 1, horizon, inside, [&](int, int) { return colour; });
}

// ---- Wallpapers ----------------------------------------------------------------------------
// The windows cover most of each desktop, but they can be closed, so every wallpaper is a
// whole picture. The bottom 25 rows lie under the taskbar; hills or sea keep that edge dark.

constexpr std::array<Stop, 5> kDuskSky{{
    {0.00, kNight},
    {0.42, kDusk},
    {0.74, kRose},
    {0.90, kEmber},
    {1.00, kGlow},
}};

// Desktop 1: the sun setting behind three ranges of hills on the right.
Image dim1() {
  Image image(kScreenWidth, kScreenHeight);
  const Sun sun{350, 176, 38};
  paint_sky(image, kDuskSky, 206, sun);
  paint_stars(image, 110, 11);
  paint_halo(image, sun, 90, 0.32, kGlow);
  paint_sun(image, sun);
  paint_hills(image, {190, {{{10, 210, 0.6}, {5, 97, 2.0}, {2, 41, 0.3}}}, {112, 44, 84}, kRose});
  paint_hills(image, {212, {{{14, 300, 2.4}, {6, 131, 0.9}, {2, 53, 1.7}}}, {72, 28, 66}, kDusk});
  paint_hills(image, {236, {{{12, 380, 4.1}, {5, 170, 1.2}, {2, 61, 0.5}}}, {38, 16, 42}, kNight});
  return image;
}

// Desktop 2: the sun half down into a calm sea on the left.
Image dim2() {
  Image image(kScreenWidth, kScreenHeight);
  constexpr int kHorizon = 168;
  const Sun sun{138, kHorizon - 14.0, 44};
  paint_sky(image, kDuskSky, kHorizon, sun);
  paint_stars(image, 90, 23);
  paint_halo(image, sun, 110, 0.30, kGlow);
  paint_sun(image, sun);
  paint_sea(image, kHorizon, sun, 29);
  // Two islands far off on the right, clear of the sun, break the horizon.
  paint_island(image, kHorizon, 318, 452, 13, {58, 24, 62});
  paint_island(image, kHorizon, 286, 330, 5, {78, 32, 74});
  return image;
}

// The About desktop: night has fallen; a large ringed sun low on the right, away from the
// credits window on the left, over a single dark range.
constexpr std::array<Stop, 4> kNightSky{{
    {0.00, {10, 8, 28}},
    {0.55, {36, 18, 60}},
    {0.86, {104, 36, 78}},
    {1.00, {186, 76, 86}},
}};

Image about_bg() {
  Image image(kScreenWidth, kScreenHeight);
  const Sun sun{352, 168, 62};
  paint_sky(image, kNightSky, 226, sun);
  paint_stars(image, 170, 37);
  paint_halo(image, sun, 120, 0.22, kEmber);
  paint_rings(image, sun, {78, 96, 118}, 0.22);
  paint_sun(image, sun);
  paint_hills(image, {214, {{{12, 340, 1.3}, {6, 150, 0.2}, {2, 47, 2.2}}}, {54, 22, 58}, kNight});
  paint_hills(image,
              {238, {{{8, 420, 5.0}, {4, 110, 2.6}, {2, 37, 0.8}}}, {26, 12, 32}, {8, 6, 18}});
  return image;
}

// ---- Taskbar -------------------------------------------------------------------------------
// Drawn at (0, 247) over the dark red strip. The shell prints the desktops' labels at x = 10,
// 94, 178 from the picture's row 1 and draws the Start button over x 415..477, rows 1..24.

constexpr int kTabsTop = 1;  // picture row of the tabs' top
constexpr int kTabs = 3;     // the desktops of the scene
constexpr int kStartLeft = kStart.x;

// A rectangle with rounded top corners, open at the bottom.
struct Tab {
  double x, y, w, h, radius;
};

bool in_tab(const Tab &t, double x, double y) {
  if (x < t.x || x > t.x + t.w || y < t.y || y > t.y + t.h) return false;
  const double cy = t.y + t.radius;
  if (y >= cy) return true;
  const double cx = std::clamp(x, t.x + t.radius, t.x + t.w - t.radius);
  return std::hypot(x - cx, y - cy) <= t.radius;
}

Image startmenu() {
  Image image(kScreenWidth, kTaskbarHeight);
  constexpr Colour kBarTop{204, 26, 26}, kBarBottom{128, 0, 8};
  for (int y = 0; y < kTaskbarHeight; ++y) {
    fill_rect(image, 0, y, kScreenWidth, 1, mix(kBarTop, kBarBottom, y / (kTaskbarHeight - 1.0)));
  }
  fill_rect(image, 0, 0, kScreenWidth, 1, {236, 96, 88});  // light top edge against the desktop

  // Tabs: a light rim, then a dark well the labels sit in.
  constexpr Colour kRim{228, 84, 80}, kWellTop{112, 4, 14}, kWellBottom{70, 0, 10};
  for (int k = 0; k < kTabs; ++k) {
    const double x = kTabLeft + kTabPitch * k;
    const Tab rim{x, kTabsTop + 1.0, static_cast<double>(kTabWidth), kTaskbarHeight - 1.0, 5};
    const Tab well{x + 1, kTabsTop + 2.0, kTabWidth - 2.0, kTaskbarHeight - 1.0, 4};
    const auto rim_colour = [&](int, int) { return kRim; };
    const auto well_colour = [&](int, int y) {
      return mix(kWellTop, kWellBottom, (y - kTabsTop) / (kTaskbarHeight - 1.0 - kTabsTop));
    };
    fill_shape(
        image, 0, 0, kScreenWidth, kTaskbarHeight,
        [&](double px, double py) { return in_tab(rim, px, py); }, rim_colour);
    fill_shape(
        image, 0, 0, kScreenWidth, kTaskbarHeight,
        [&](double px, double py) { return in_tab(well, px, py); }, well_colour);
  }

  // The emblem beside the Start button, and a groove that sets the button apart.
  paint_sun(image, {kStartLeft - 16.0, 13.0, 8.5});
  fill_rect(image, kStartLeft - 4, 4, 1, kTaskbarHeight - 7, {96, 0, 6});
  fill_rect(image, kStartLeft - 3, 4, 1, kTaskbarHeight - 7, {226, 70, 66});
  return image;
}

// ---- Start menu ----------------------------------------------------------------------------
// The popup shows this picture's top part while it grows upward; entries (icon at x 5, white
// label beside it) are drawn from the top, and the shell's grey "Programs" strip covers rows
// 242..259. A dark ground, a red band down the left edge and a faint emblem low down.

Image menu_bg() {
  Image image(kMenu.w, kMenu.h);
  constexpr Colour kTop{50, 26, 54}, kBottom{22, 12, 30};
  for (int y = 0; y < kMenu.h; ++y) {
    fill_rect(image, 0, y, kMenu.w, 1, mix(kTop, kBottom, y / (kMenu.h - 1.0)));
  }
  paint_sun(image, {kMenu.w / 2.0 + 6, 206, 28}, 0.16);

  constexpr int kBand = 3;  // px of red down the left edge
  for (int y = 0; y < kMenu.h; ++y) {
    fill_rect(image, 0, y, kBand, 1, mix(kShellRed, {96, 0, 10}, y / (kMenu.h - 1.0)));
  }
  // A light rim on the three open sides, as the windows' white frames, but softer.
  constexpr Colour kRimLight{150, 92, 120}, kRimDark{70, 36, 70};
  fill_rect(image, 0, 0, kMenu.w, 1, kRimLight);
  fill_rect(image, kMenu.w - 1, 0, 1, kMenu.h, kRimDark);
  fill_rect(image, kBand, 1, 1, kMenu.h - 1, kRimDark);
  return image;
}

// ---- Calculator body -----------------------------------------------------------------------
// The window draws its white display (5,5)-(195,25) and three rows of seven keys (x 5..175,
// y 35..111) over this picture; the right column and the bottom show it.

struct Part {
  int x, y, w, h;  // px on the picture
};
constexpr Part kDisplayBezel{3, 3, 194, 24};   // 2 px around the white display
constexpr Part kKeyDeck{2, 31, 177, 83};       // 3 px around the keys
constexpr Part kGrip{184, 34, 12, 78};         // ridges down the right column
constexpr Part kGrille{12, 124, 84, 22};       // speaker slots
constexpr Part kSolarPanel{110, 122, 79, 19};  // four cells of 19 px, 1 px apart
constexpr Part kPlate{8, 152, 184, 30};        // the maker's plate
constexpr int kScrewInset = 8;                 // px from the side and bottom edges

constexpr Colour kCaseTop{86, 90, 106}, kCaseBottom{54, 56, 70};
constexpr Colour kRecess{34, 34, 44}, kLip{122, 128, 146}, kEdgeDark{26, 26, 34};

// A sunken rectangle: a dark fill with a shadow on the top and left inner edges and a light
// lip on the bottom and right outer edges.
void paint_recess(Image &image, const Part &p, Colour fill) {
  fill_rect(image, p.x, p.y, p.w, p.h, fill);
  fill_rect(image, p.x, p.y, p.w, 1, scaled(fill, 0.6));
  fill_rect(image, p.x, p.y, 1, p.h, scaled(fill, 0.6));
  fill_rect(image, p.x, p.y + p.h, p.w + 1, 1, kLip);
  fill_rect(image, p.x + p.w, p.y, 1, p.h + 1, kLip);
}

// Brushed metal: a vertical ramp streaked along the rows, with a bevelled edge.
void paint_case(Image &image, uint32_t seed) {
  for (int y = 0; y < image.h(); ++y) {
    const Colour row = mix(kCaseTop, kCaseBottom, y / (image.h() - 1.0));
    const double streak = (grain(0, y, seed) - 0.5) * 6;
    for (int x = 0; x < image.w(); ++x) {
      const double fine = streak + (grain(x / 9, y, seed + 1) - 0.5) * 4;
      image.set(x, y, {row.r + fine, row.g + fine, row.b + fine});
    }
  }
  fill_rect(image, 0, 0, image.w(), 1, kLip);
  fill_rect(image, 0, 0, 1, image.h(), kLip);
  fill_rect(image, 0, image.h() - 1, image.w(), 1, kEdgeDark);
  fill_rect(image, image.w() - 1, 0, 1, image.h(), kEdgeDark);
}

void paint_grip(Image &image, const Part &p) {
  constexpr int kRidgePitch = 4;  // px
  for (int y = p.y; y < p.y + p.h; y += kRidgePitch) {
    fill_rect(image, p.x, y, p.w, 1, kEdgeDark);
    fill_rect(image, p.x, y + 1, p.w, 1, kLip);
  }
}

void paint_grille(Image &image, const Part &p) {
  constexpr int kSlotPitch = 5, kSlotH = 2;  // px
  for (int y = p.y; y + kSlotH <= p.y + p.h; y += kSlotPitch) {
    paint_recess(image, {p.x, y, p.w, kSlotH}, kRecess);
  }
}

// Square cells behind glass, side by side, with a sheen across them.
void paint_solar_panel(Image &image, const Part &p) {
  constexpr Colour kCell{58, 28, 38}, kGrid{24, 14, 20}, kSheen{120, 70, 86};
  const int cell = p.h;
  paint_recess(image, {p.x - 2, p.y - 2, p.w + 4, p.h + 4}, kGrid);
  for (int left = p.x; left + cell <= p.x + p.w; left += cell + 1) {
    for (int row = 0; row < cell; ++row) {
      for (int column = 0; column < cell; ++column) {
        const double sheen = std::max(0.0, 1 - std::abs(column + row - cell * 0.8) / 6.0);
        image.set(left + column, p.y + row, mix(kCell, kSheen, 0.35 * sheen));
      }
    }
  }
}

// Dark red, brushed like the case, with the name and the emblem.
void paint_plate(Image &image, const Part &p) {
  constexpr Colour kTop{168, 8, 14}, kBottom{104, 0, 10};
  for (int y = 0; y < p.h; ++y) {
    const Colour row = mix(kTop, kBottom, y / (p.h - 1.0));
    for (int x = 0; x < p.w; ++x) {
      const double streak = (grain(x / 7, y, 43) - 0.5) * 8;
      image.set(p.x + x, p.y + y, {row.r + streak, row.g, row.b});
    }
  }
  fill_rect(image, p.x, p.y, p.w, 1, {226, 80, 76});
  fill_rect(image, p.x, p.y + p.h, p.w, 1, {60, 0, 6});

  constexpr int kCell = 2, kTextInset = 12;  // px
  const Mask name = word_mask("VANTREL", kCell);
  paint_word(image, name, p.x + kTextInset, p.y + (p.h - name.h) / 2,
             {kSilver, {170, 170, 184}, {255, 255, 255}, {70, 0, 6}, 1});
  paint_sun(image, {p.x + p.w - 20.0, p.y + p.h / 2.0, 10});
}

// A round screw head with a slot.
void paint_screw(Image &image, int cx, int cy) {
  constexpr double kRadius = 3.2;  // px
  fill_shape(
      image, cx - 4, cy - 4, cx + 5, cy + 5,
      [&](double x, double y) { return std::hypot(x - cx, y - cy) <= kRadius; },
      [&](int, int y) {
        return mix({170, 174, 188}, {84, 86, 100}, (y - cy + 4) / 8.0);
      });
  fill_rect(image, cx - 2, cy, 5, 1, {40, 40, 50});
}

Image calc_bg() {
  Image image(kCalcSize, kCalcSize);
  paint_case(image, 41);
  paint_recess(image, kDisplayBezel, kRecess);
  paint_recess(image, kKeyDeck, {44, 46, 58});
  paint_grip(image, kGrip);
  paint_grille(image, kGrille);
  paint_solar_panel(image, kSolarPanel);
  paint_plate(image, kPlate);
  paint_screw(image, kScrewInset, kCalcSize - kScrewInset);
  paint_screw(image, kCalcSize - 1 - kScrewInset, kCalcSize - kScrewInset);
  return image;
}

// ---- Logo and icon ---------------------------------------------------------------------------
// The logo, shown at the top-left of the About window's client area on black: the striped sun
// resting on a red horizon, and the name below in raised silver letters. The program's icon is
// the same sun and horizon on black, without the name, drawn afresh at each of its sizes.

// The sun with its glow, and the horizon under it: shell red, fading out towards both ends.
struct Emblem {
  Sun sun;
  double glow_reach;            // px beyond the sun's edge
  int horizon_y, horizon_half;  // px: the horizon's row, and its reach either side of centre
};

void paint_emblem(Image &image, const Emblem &e) {
  paint_halo(image, e.sun, e.glow_reach, 0.16, kEmber);
  paint_sun(image, e.sun);
  const int centre = static_cast<int>(e.sun.cx);
  for (int dx = -e.horizon_half; dx <= e.horizon_half; ++dx) {
    const double fade = 1 - std::abs(dx) / static_cast<double>(e.horizon_half + 1);
    image.blend(centre + dx, e.horizon_y, kShellRed, fade);
    image.blend(centre + dx, e.horizon_y + 1, kShellRed, 0.5 * fade);
  }
}

// The logo's emblem: a sun of radius 54 px, centred 86 px down, its horizon 144 px down.
constexpr Emblem kLogoEmblem{{kLogoW / 2.0, 86, 54}, 46, 144, 104};

Image logo() {
  Image image(kLogoW, kLogoH);
  paint_emblem(image, kLogoEmblem);
  constexpr int kCell = 4;  // px per letter cell
  const Mask name = word_mask("VANTREL", kCell);
  paint_word(image, name, (kLogoW - name.w) / 2, 158,
             {{250, 250, 252}, {168, 168, 182}, {255, 255, 255}, {120, 0, 8}, 2});
  return image;
}

}  // namespace

std::vector<Picture> make_pictures() {
  std::vector<Picture> all;
  all.push_back({"dim1.bmp", dim1(), Rounding::kDithered});
  all.push_back({"dim2.bmp", dim2(), Rounding::kDithered});
  all.push_back({"about_bg.bmp", about_bg(), Rounding::kDithered});
  all.push_back({"startmenu.bmp", startmenu(), Rounding::kDithered});
  all.push_back({"menu_bg.bmp", menu_bg(), Rounding::kDithered});
  all.push_back(
      {"knight.bmp", image_from_map("knight", kKnightMap, kKnightInks), Rounding::kExact});
  all.push_back({"calc.bmp", image_from_map("calc", kCalcMap, kCalcInks), Rounding::kExact});
  all.push_back({"cursor.bmp", image_from_map("cursor", kArrowMap, kCursorInks), Rounding::kExact});
  all.push_back({"hand.bmp", image_from_map("hand", kHandMap, kCursorInks), Rounding::kExact});
  all.push_back({"calc_bg.bmp", calc_bg(), Rounding::kDithered});
  all.push_back({"logo.bmp", logo(), Rounding::kExact});  // its black must stay black
  return all;
}

Image icon(int size) {
  // The logo's emblem scaled to the square: sun and horizon keep the logo's proportions.
  constexpr double kSunRadius = 0.37;  // of the side
  constexpr double kSunTop = 0.1;      // of the side, above the sun
  const double k = kSunRadius * size / kLogoEmblem.sun.r;
  const Sun sun{size / 2.0, size * kSunTop + kLogoEmblem.sun.r * k, kLogoEmblem.sun.r * k};
  const double below = kLogoEmblem.horizon_y - kLogoEmblem.sun.cy;
  const Emblem emblem{sun, kLogoEmblem.glow_reach * k, static_cast<int>(sun.cy + below * k),
                      static_cast<int>(kLogoEmblem.horizon_half * k)};
  Image image(size, size);
  paint_emblem(image, emblem);
  return image;
}

}  // namespace pictures
