// Every number, colour and button of the shell, in one place: the screen, the windows of the
// scene, the window decoration, the taskbar and the Start menu, the programs' pictures, the
// palette and the handheld's buttons. The shell, its data tools and its tests all read them
// from here. They are constants of the code: the shell has no run-time configuration.
#pragma once

#include "platform/media.h"

#include <cstdint>

// ---- Rectangles and colours -------------------------------------------------------------

// Rectangles hold 16-bit fields; values are truncated to them as the media library does.
constexpr SDL_Rect make_rect(int x, int y, int w, int h) {
  return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                  static_cast<Uint16>(h)};
}

// A colour as red, green and blue, 0 to 255 each, mapped to a surface's format when drawn.
struct Rgb {
  int r, g, b;
};
constexpr bool operator==(const Rgb &a, const Rgb &b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}
constexpr bool operator!=(const Rgb &a, const Rgb &b) { return !(a == b); }

// The raw pixel value of a colour in a surface's format.
inline Uint32 map_rgb(const SDL_Surface *surface, Rgb c) {
  return SDL_MapRGB(surface->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                    static_cast<Uint8>(c.b));
}

// clang-format off
// The palette       red  green  blue
constexpr Rgb kBlack      {  0,    0,    0};
constexpr Rgb kWhite      {255,  255,  255};
constexpr Rgb kLightGrey  {200,  200,  200};  // close boxes, the current tab, the calculator
constexpr Rgb kStripGrey  {150,  150,  150};  // the open menu's "Programs" strip
constexpr Rgb kButtonGrey {100,  100,  100};  // the Start button
constexpr Rgb kRed        {255,    0,    0};  // "X", the calculator's bar and labels, squares
constexpr Rgb kDarkRed    {189,    0,    0};  // the taskbar, "Start", the tour's bar, credits
constexpr Rgb kBlue       {  0,    0,  255};  // "Programs"
constexpr Rgb kKeyFace    {210,  220,  230};  // the calculator's keys
// clang-format on

// ---- The screen ---------------------------------------------------------------------------

constexpr int kScreenWidth = 480;   // px, the handheld's display
constexpr int kScreenHeight = 272;  // px

constexpr int kSplashX = 10, kSplashY = 10;  // "Loading.." during start-up

// ---- Texts the shell shows ------------------------------------------------------------------

constexpr char kSplashText[] = "Loading..";
constexpr char kKnightsTourTitle[] = "Knights Tour";
constexpr char kCalculatorTitle[] = "ruDuvo";
constexpr char kLogoWindowTitle[] = "About";
constexpr char kCreditsWindowTitle[] = "aboutwindow";
constexpr char kCloseMark[] = "X";
constexpr char kStartText[] = "Start";
constexpr char kProgramsText[] = "Programs";
constexpr char kKnightsTourEntry[] = "KnightsTour";  // the Start menu's entries
constexpr char kCalculatorEntry[] = "voZividerevi";
constexpr char kFirstDesktop[] = "dim1";  // the desktops' tab labels
constexpr char kSecondDesktop[] = "dim2";
constexpr char kAboutDesktop[] = "about";
constexpr char kCounterFormat[] = "Moves: %d";

// ---- The scene's windows (client areas; frame and title bar lie around them) --------------

// clang-format off
//                                           x    y    w    h
constexpr SDL_Rect kKnightsTourRect   = {   10,  30, 450, 200};
constexpr SDL_Rect kCalculatorRect    = {   10,  30, 200, 200};
constexpr SDL_Rect kLogoWindowRect    = {  215,  30, 255, 215};  // "About", beside the calculator
constexpr SDL_Rect kCreditsWindowRect = {   20,  40, 200, 200};  // on the desktop "about"
// clang-format on

// ---- Window decoration, relative to the client rectangle (x, y, w, h) ----------------------

constexpr int kFrameBorder = 2;      // px of white frame around title bar and client area
constexpr int kTitleBarHeight = 20;  // px directly above the client area
constexpr int kCloseBoxRight = 25;   // close box starts this far left of the client's right edge
constexpr int kCloseBoxWidth = 24;   // px
constexpr int kCloseBoxHeight = 18;  // px, from the title bar's top
constexpr int kTitleTextDx = 2;      // title at (x + 2, y - 22): its top rows on the frame
constexpr int kTitleTextDy = 22;
constexpr int kCloseMarkDx = 20;  // "X" at (x + w - 20, y - 21)
constexpr int kCloseMarkDy = 21;

constexpr SDL_Rect frame_of(const SDL_Rect &r) {
  return make_rect(r.x - kFrameBorder, r.y - kTitleBarHeight - kFrameBorder, r.w + 2 * kFrameBorder,
                   r.h + kTitleBarHeight + 2 * kFrameBorder);
}
constexpr SDL_Rect title_bar_of(const SDL_Rect &r) {
  return make_rect(r.x, r.y - kTitleBarHeight, r.w, kTitleBarHeight);
}
constexpr SDL_Rect close_box_of(const SDL_Rect &r) {
  return make_rect(r.x + r.w - kCloseBoxRight, r.y - kTitleBarHeight, kCloseBoxWidth,
                   kCloseBoxHeight);
}

// ---- Taskbar, along the bottom of the screen ------------------------------------------------

constexpr int kTaskbarHeight = 25;  // px strip along the bottom
constexpr int kTabTop = 24;         // tabs and labels start this far above the bottom
constexpr int kTabLeft = 8;         // px, first tab
constexpr int kTabLabelLeft = 10;   // px, first label
constexpr int kTabPitch = 84;       // px from one tab to the next
constexpr int kTabWidth = 80;
constexpr int kTabHeight = 24;

// ---- Cursor ---------------------------------------------------------------------------------

constexpr int32_t kStickStep = 10;   // px the stick moves the cursor per idle frame
constexpr int kStickThreshold = 75;  // stored stick values beyond +-75 move the cursor

// ---- Start menu -----------------------------------------------------------------------------

constexpr int kStartRight = 65;  // the Start button starts this far left of the screen's edge
constexpr int kStartWidth = 63;
constexpr int kStartHeight = 24;
constexpr int kStartTextDx = 4;  // "Start" at (start.x + 4, start.y + 2)
constexpr int kStartTextDy = 2;
constexpr int kPopupExtraWidth = 50;  // the popup reaches this far left of the Start button
constexpr int kPopupGrowth = kStickStep + 10;  // px the popup grows per frame
constexpr int kPopupTopLimit = 26;  // the popup grows while its top is at or below this row
constexpr int kStripDx = 2;         // the "Programs" strip: (popup.x + 2, start.y + 2,
constexpr int kStripDy = 2;         //   start.w + 48, start.h - 6)
constexpr int kStripExtraWidth = 48;
constexpr int kStripShorter = 6;
constexpr int kProgramsTextDx = 45;  // "Programs" at (start.x - 45, start.y)
constexpr int kIconDx = 5;           // icon at popup.x + 5
constexpr int kLabelDx = 6;          // label at popup.x + icon width + 6, y + 5
constexpr int kLabelDy = 5;
constexpr int kLabelCellWidth = 10;  // px per scaled label glyph
constexpr int kLabelCellHeight = 14;
constexpr int kHoverWidth = 100;      // px hover rectangle, whatever the label's length
constexpr int kUnderlineDy = 18;      // underline row below the entry's top
constexpr int kUnderlineLength = 65;  // px
constexpr int kEntryGap = 5;          // px between one entry's icon and the next

// The Start button on a screen of the given size, and the popup a click on it starts with.
constexpr SDL_Rect start_button(int screen_w, int screen_h) {
  return make_rect(screen_w - kStartRight, screen_h - kStartHeight, kStartWidth, kStartHeight);
}
constexpr SDL_Rect first_popup(const SDL_Rect &start) {
  return make_rect(start.x - kPopupExtraWidth, start.y, start.w + kPopupExtraWidth, start.h);
}
// True once the popup has stopped growing: its top is above kPopupTopLimit.
constexpr bool popup_grown(const SDL_Rect &popup) { return popup.y < kPopupTopLimit; }
// The popup a frame later: kPopupGrowth rows taller, upward, until it has grown.
constexpr SDL_Rect grow_popup(const SDL_Rect &popup) {
  if (popup_grown(popup)) return popup;
  return make_rect(popup.x, popup.y - kPopupGrowth, popup.w, popup.h + kPopupGrowth);
}
// The popup once it has stopped growing, with a background picture at least as large.
constexpr SDL_Rect grown_popup(const SDL_Rect &start) {
  SDL_Rect popup = first_popup(start);
  while (!popup_grown(popup)) popup = grow_popup(popup);
  return popup;
}
constexpr SDL_Rect programs_strip(const SDL_Rect &popup, const SDL_Rect &start) {
  return make_rect(popup.x + kStripDx, start.y + kStripDy, start.w + kStripExtraWidth,
                   start.h - kStripShorter);
}

// ---- The Knight's Tour ----------------------------------------------------------------------

constexpr int kGameSurfaceWidth = 480;   // px, the tour's off-screen picture
constexpr int kGameSurfaceHeight = 292;  // px, taller than the screen: the board's last row

constexpr int kBoardLeft = 100, kBoardTop = 10;  // px on the game surface
constexpr int kSquarePitch = 35;                 // px from one square to the next
constexpr int kSquareSize = 30;                  // px, leaving a 5 px gap
constexpr int kKnightDx = 5;                     // the picture starts 5 px left of its square
constexpr int kCounterX = 10, kCounterY = 10;    // "Moves: N" on the game surface
constexpr int kCounterCellWidth = 12, kCounterCellHeight = 14;

// ---- The calculator and the small About window ----------------------------------------------

constexpr int kCalcSize = 200;                                    // px, square
constexpr int kLogoSurfaceWidth = 255, kLogoSurfaceHeight = 225;  // px, the About window's picture
constexpr int kKeyLeft = 5, kKeyTop = 35;  // px, the first key on the picture
constexpr int kKeyWidth = 20, kKeyHeight = 22;
constexpr int kKeyPitchX = 25, kKeyPitchY = 27;
constexpr int kKeyRowEnd = kCalcSize - kKeyPitchX;  // a key further right starts a new row

constexpr SDL_Rect kDisplay = {5, 5, kCalcSize - 10, 20};  // the white entry field
constexpr int kEntryX = 7, kEntryY = 5;
constexpr int kTotalX = kCalcSize - 80, kTotalY = 5;
constexpr int kKeyLabelDx = 2, kKeyLabelDy = 1;
// A key's hit rectangle is its rectangle moved by this much, in screen coordinates.
constexpr int kHitDx = 5, kHitDy = 25;

// The rectangle of key `code` on the calculator's picture: keys go left to right from
// (5, 35), 25 px apart, and a key that would start beyond x 175 starts a new row 27 px down.
constexpr SDL_Rect key_rect(int code) {
  int x = kKeyLeft, y = kKeyTop;
  for (int k = 0; k < code; ++k) {
    x += kKeyPitchX;
    if (x > kKeyRowEnd) {
      x = kKeyLeft;
      y += kKeyPitchY;
    }
  }
  return make_rect(x, y, kKeyWidth, kKeyHeight);
}

// ---- The About desktop ----------------------------------------------------------------------

constexpr int kCreditsSize = 200;  // px, the credits' picture, as the window's client area
constexpr int kCreditPitch = 25;   // px between credit lines

// ---- The handheld's buttons: joystick 0 of its back-end -------------------------------------

// clang-format off
enum : int {
  PSP_TRIANGLE = 0,  PSP_CIRCLE = 1,  PSP_CROSS = 2,   PSP_SQUARE = 3,
  PSP_L = 4,         PSP_R = 5,
  PSP_DOWN = 6,      PSP_LEFT = 7,    PSP_UP = 8,      PSP_RIGHT = 9,   // the direction pad
  PSP_SELECT = 10,   PSP_START = 11,  PSP_HOME = 12,   PSP_HOLD = 13,
};
// clang-format on
constexpr int kButtonCount = PSP_HOLD + 1;
constexpr int kClickButton = PSP_CIRCLE;  // the press the taskbar and the Start button take
