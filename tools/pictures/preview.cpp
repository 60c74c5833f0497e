// Three mock 480 x 272 screens, one per desktop, built from the pictures as the shell loads
// them. Layers, bottom to top: wallpaper, windows (white frame, client, title bar, close box),
// taskbar strip and picture, Start button or the open menu with its icons, cursor. The
// geometry repeats the shell's so the pictures are seen where they will be.

#include "preview.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace pictures {
namespace {

struct FreeSurface {
  void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

constexpr int kScreenW = 480, kScreenH = 272;
constexpr int kTaskbarTop = kScreenH - 25;

// Window decoration around a client rectangle.
constexpr int kFrame = 2;           // px of white frame
constexpr int kTitleBarH = 20;      // px above the client area
constexpr int kCloseBoxRight = 25;  // close box starts this far left of the client's right edge
constexpr int kCloseBoxW = 24, kCloseBoxH = 18;

// Start button and menu, fully grown.
constexpr SDL_Rect kStart{415, 248, 63, 24};
constexpr SDL_Rect kMenu{365, 8, 113, 264};
constexpr SDL_Rect kStrip{367, 250, 111, 18};  // the grey "Programs" strip
constexpr int kIconDx = 5, kEntryGap = 5;      // px

// Knight's Tour board on the window's client surface.
constexpr int kBoardLeft = 100, kBoardTop = 10, kSquarePitch = 35, kSquareSize = 30;
constexpr int kKnightDx = 5;  // the knight is drawn this far left of its square

// Calculator keys on its client surface.
constexpr int kKeyLeft = 5, kKeyTop = 35, kKeyW = 20, kKeyH = 22, kKeyPitchX = 25, kKeyPitchY = 27,
              kKeyColumns = 7, kKeyRows = 3;

struct Rgb {
  Uint8 r, g, b;
};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kLightGrey{200, 200, 200};
constexpr Rgb kButtonGrey{100, 100, 100};
constexpr Rgb kStripGrey{150, 150, 150};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kDarkRed{189, 0, 0};
constexpr Rgb kKeyFace{210, 220, 230};

using Pictures = std::map<std::string, SurfacePtr>;

SurfacePtr new_surface(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0));
}

void fill(SDL_Surface *s, int x, int y, int w, int h, Rgb c) {
  SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
             static_cast<Uint16>(h)};
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

enum class Key { kNone, kWhite, kBlack };

// Copies the whole picture with its top-left at (x, y); a key colour is left out.
void blit(SDL_Surface *picture, SDL_Surface *target, int x, int y, Key key) {
  if (picture == nullptr) return;
  const Rgb c = key == Key::kWhite ? kWhite : kBlack;
  SDL_SetColorKey(picture, key == Key::kNone ? 0 : SDL_SRCCOLORKEY,
                  SDL_MapRGB(picture->format, c.r, c.g, c.b));
  SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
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
  fill(screen, client.x - kFrame, client.y - kTitleBarH - kFrame, client.w + 2 * kFrame,
       client.h + kTitleBarH + 2 * kFrame, kWhite);
  fill(screen, client.x, client.y, client.w, client.h, kBlack);
  blit(content, screen, client.x, client.y, Key::kNone);
  fill(screen, client.x, client.y - kTitleBarH, client.w, kTitleBarH, bar);
  const int box_x = client.x + client.w - kCloseBoxRight, box_y = client.y - kTitleBarH;
  fill(screen, box_x, box_y, kCloseBoxW, kCloseBoxH, kLightGrey);
  draw_cross(screen, box_x + 7, box_y + 4);
}

enum class Menu { kClosed, kOpen };

void draw_taskbar(SDL_Surface *screen, Pictures &p, Menu menu) {
  fill(screen, 0, kTaskbarTop, kScreenW, kScreenH - kTaskbarTop, kDarkRed);
  blit(p.at("startmenu.bmp").get(), screen, 0, kTaskbarTop, Key::kNone);
  if (menu == Menu::kClosed) {
    fill(screen, kStart.x, kStart.y, kStart.w, kStart.h, kButtonGrey);
    return;
  }
  SDL_Rect part{0, 0, kMenu.w, kMenu.h};
  SDL_Rect at = kMenu;
  SDL_SetColorKey(p.at("menu_bg.bmp").get(), 0, 0);
  SDL_BlitSurface(p.at("menu_bg.bmp").get(), &part, screen, &at);
  fill(screen, kStrip.x, kStrip.y, kStrip.w, kStrip.h, kStripGrey);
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
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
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
  SurfacePtr calc = new_surface(200, 200);
  fill(calc.get(), 0, 0, 200, 200, kLightGrey);
  blit(p.at("calc_bg.bmp").get(), calc.get(), 0, 0, Key::kNone);
  fill(calc.get(), 5, 5, 190, 20, kWhite);
  for (int row = 0; row < kKeyRows; ++row) {
    for (int column = 0; column < kKeyColumns; ++column) {
      fill(calc.get(), kKeyLeft + kKeyPitchX * column, kKeyTop + kKeyPitchY * row, kKeyW, kKeyH,
           kKeyFace);
    }
  }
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
  SurfacePtr screen = new_surface(kScreenW, kScreenH);

  // Desktop 1: the Knight's Tour window, the Start button, the arrow.
  blit(p.at("dim1.bmp").get(), screen.get(), 0, 0, Key::kNone);
  SurfacePtr board = knight_board(p, 450, 200);
  draw_window(screen.get(), {10, 30, 450, 200}, kDarkRed, board.get());
  draw_taskbar(screen.get(), p, Menu::kClosed);
  blit(p.at("cursor.bmp").get(), screen.get(), 300, 12, Key::kBlack);
  if (!save(screen.get(), out_folder + "/preview-dim1.bmp")) return 1;

  // Desktop 2: calculator and About windows, the open menu, the hand on the first entry.
  blit(p.at("dim2.bmp").get(), screen.get(), 0, 0, Key::kNone);
  SurfacePtr calc = calculator(p);
  draw_window(screen.get(), {10, 30, 200, 200}, kDarkRed, calc.get());
  draw_window(screen.get(), {215, 30, 255, 215}, kDarkRed, p.at("logo.bmp").get());
  draw_taskbar(screen.get(), p, Menu::kOpen);
  blit(p.at("hand.bmp").get(), screen.get(), 420, 20, Key::kBlack);
  if (!save(screen.get(), out_folder + "/preview-dim2.bmp")) return 1;

  // The About desktop: the credits window with its black bar, the Start button, the arrow.
  blit(p.at("about_bg.bmp").get(), screen.get(), 0, 0, Key::kNone);
  draw_window(screen.get(), {20, 40, 200, 200}, kBlack, nullptr);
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
