// Three mock 480 x 272 screens, one per desktop, built from the pictures as the shell loads
// them. Layers, bottom to top: wallpaper, windows (white frame, client, title bar, close box),
// taskbar strip and picture, Start button or the open menu with its icons, cursor. The
// geometry repeats the shell's so the pictures are seen where they will be.

#include "preview.h"

#include "calc.h"
#include "config.h"
#include "knight.h"

#include "surface_ptr.h"

#include "platform/media.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace pictures {
namespace {

constexpr SDL_Rect kStart = start_button(kScreenWidth, kScreenHeight);
constexpr SDL_Rect kMenu = grown_popup(kStart);
constexpr SDL_Rect kStrip = programs_strip(kMenu, kStart);
constexpr int kTaskbarTop = kScreenHeight - kTaskbarHeight;

using Pictures = std::map<std::string, SurfacePtr>;

SurfacePtr new_surface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0));
}

void fill(SDL_Surface *s, SDL_Rect r, Rgb c) { SDL_FillRect(s, &r, map_rgb(s, c)); }
void fill(SDL_Surface *s, int x, int y, int w, int h, Rgb c) { fill(s, make_rect(x, y, w, h), c); }

enum class Key { kNone, kWhite, kBlack };

// Copies the whole picture with its top-left at (x, y); a key colour is left out.
void blit(SDL_Surface *picture, SDL_Surface *target, int x, int y, Key key) {
  if (picture == nullptr) return;
  SDL_SetColorKey(picture, key == Key::kNone ? 0 : SDL_SRCCOLORKEY,
                  map_rgb(picture, key == Key::kWhite ? kWhite : kBlack));
  SDL_Rect at = make_rect(x, y, 0, 0);
  SDL_BlitSurface(picture, nullptr, target, &at);
}

// The close box's "X", as two red diagonals instead of the font's glyph.
void draw_cross(SDL_Surface *s, int x, int y) {
  constexpr int kSize = 9;  // px
  for (int k = 0; k < kSize; ++k) {
    fill(s, x + k, y + k, 2, 1, kRed);
    fill(s, x + kSize - 1 - k, y + k, 2, 1, kRed);
  }
}

void draw_window(SDL_Surface *screen, SDL_Rect client, Rgb bar, SDL_Surface *content) {
  fill(screen, frame_of(client), kWhite);
  fill(screen, client, kBlack);
  blit(content, screen, client.x, client.y, Key::kNone);
  fill(screen, title_bar_of(client), bar);
  const SDL_Rect box = close_box_of(client);
  fill(screen, box, kLightGrey);
  draw_cross(screen, box.x + 7, box.y + 4);
}

enum class Menu { kClosed, kOpen };

void draw_taskbar(SDL_Surface *screen, Pictures &p, Menu menu) {
  fill(screen, 0, kTaskbarTop, kScreenWidth, kTaskbarHeight, kDarkRed);
  blit(p.at("startmenu.bmp").get(), screen, 0, kTaskbarTop, Key::kNone);
  if (menu == Menu::kClosed) {
    fill(screen, kStart, kButtonGrey);
    return;
  }
  SDL_Rect part{0, 0, kMenu.w, kMenu.h};
  SDL_Rect at = kMenu;
  SDL_SetColorKey(p.at("menu_bg.bmp").get(), 0, 0);
  SDL_BlitSurface(p.at("menu_bg.bmp").get(), &part, screen, &at);
  fill(screen, kStrip, kStripGrey);
  int y = kMenu.y;
  for (const char *icon : {"knight.bmp", "calc.bmp"}) {
    SDL_Surface *picture = p.at(icon).get();
    blit(picture, screen, kMenu.x + kIconDx, y, Key::kWhite);
    y += picture->h + kEntryGap;
  }
}

// The board with a few squares visited and a knight on a white, a red and a visited square,
// to see the figure on every ground it meets.
SurfacePtr knight_board(Pictures &p, int w, int h) {
  SurfacePtr board = new_surface(w, h);
  fill(board.get(), 0, 0, w, h, kBlack);
  constexpr std::array<std::array<int, 2>, 4> kVisited{{{1, 2}, {2, 0}, {2, 1}, {3, 3}}};
  constexpr std::array<std::array<int, 2>, 3> kKnights{{{0, 0}, {0, 3}, {2, 1}}};
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      bool visited = false;
      for (const auto &v : kVisited) visited = visited || (v[0] == row && v[1] == column);
      if (visited) continue;
      fill(board.get(), kBoardLeft + kSquarePitch * column, kBoardTop + kSquarePitch * row,
           kSquareSize, kSquareSize, (row + column) % 2 == 0 ? kWhite : kRed);
    }
  }
  for (const auto &k : kKnights) {
    blit(p.at("knight.bmp").get(), board.get(), kBoardLeft + kSquarePitch * k[1] - kKnightDx,
         kBoardTop + kSquarePitch * k[0], Key::kWhite);
  }
  return board;
}

SurfacePtr calculator(Pictures &p) {
  SurfacePtr calc = new_surface(kCalcSize, kCalcSize);
  fill(calc.get(), 0, 0, kCalcSize, kCalcSize, kLightGrey);
  blit(p.at("calc_bg.bmp").get(), calc.get(), 0, 0, Key::kNone);
  fill(calc.get(), kDisplay, kWhite);
  for (int code = 0; code < kCalcKeys; ++code) fill(calc.get(), key_rect(code), kKeyFace);
  return calc;
}

bool save(SDL_Surface *screen, const std::string &path) {
  if (SDL_SaveBMP(screen, path.c_str()) == 0) return true;
  std::fprintf(stderr, "mkpictures: cannot write %s: %s\n", path.c_str(), SDL_GetError());
  return false;
}

}  // namespace

int write_previews(const std::string &pictures_folder, const std::string &out_folder) {
  Pictures p;
  for (const char *name :
       {"dim1.bmp", "dim2.bmp", "about_bg.bmp", "startmenu.bmp", "menu_bg.bmp", "knight.bmp",
        "calc.bmp", "cursor.bmp", "hand.bmp", "calc_bg.bmp", "logo.bmp"}) {
    const std::string path = pictures_folder + "/" + name;
    SurfacePtr picture(SDL_LoadBMP(path.c_str()));
    if (!picture) {
      std::fprintf(stderr, "mkpictures: cannot read %s: %s\n", path.c_str(), SDL_GetError());
      return 1;
    }
    p.emplace(name, std::move(picture));
  }
  SurfacePtr screen = new_surface(kScreenWidth, kScreenHeight);

  // Desktop 1: the Knight's Tour window, the Start button, the arrow.
  blit(p.at("dim1.bmp").get(), screen.get(), 0, 0, Key::kNone);
  SurfacePtr board = knight_board(p, kKnightsTourRect.w, kKnightsTourRect.h);
  draw_window(screen.get(), kKnightsTourRect, kDarkRed, board.get());
  draw_taskbar(screen.get(), p, Menu::kClosed);
  blit(p.at("cursor.bmp").get(), screen.get(), 300, 12, Key::kBlack);
  if (!save(screen.get(), out_folder + "/preview-dim1.bmp")) return 1;

  // Desktop 2: calculator and About windows, the open menu, the hand on the first entry.
  blit(p.at("dim2.bmp").get(), screen.get(), 0, 0, Key::kNone);
  SurfacePtr calc = calculator(p);
  draw_window(screen.get(), kCalculatorRect, kRed, calc.get());
  draw_window(screen.get(), kLogoWindowRect, kBlack, p.at("logo.bmp").get());
  draw_taskbar(screen.get(), p, Menu::kOpen);
  blit(p.at("hand.bmp").get(), screen.get(), 420, 20, Key::kBlack);
  if (!save(screen.get(), out_folder + "/preview-dim2.bmp")) return 1;

  // The About desktop: the credits window with its black bar, the Start button, the arrow.
  blit(p.at("about_bg.bmp").get(), screen.get(), 0, 0, Key::kNone);
  draw_window(screen.get(), kCreditsWindowRect, kBlack, nullptr);
  draw_taskbar(screen.get(), p, Menu::kClosed);
  blit(p.at("cursor.bmp").get(), screen.get(), 260, 60, Key::kBlack);
  if (!save(screen.get(), out_folder + "/preview-about.bmp")) return 1;

  // The wallpapers alone with the taskbar, as after closing every window.
  for (const char *wall : {"dim1.bmp", "dim2.bmp", "about_bg.bmp"}) {
    blit(p.at(wall).get(), screen.get(), 0, 0, Key::kNone);
    draw_taskbar(screen.get(), p, Menu::kClosed);
    if (!save(screen.get(), out_folder + "/preview-bare-" + wall)) return 1;
  }
  return 0;
}

}  // namespace pictures
