// The font compiler's sample pictures of every place the shell prints, as its arguments: the
// windows, the taskbar, the Start button and menu, the calculator, the credits and the move
// counter, at the shell's own places and in its own colours, all read from config.h and the
// programs' tables. make-fonts.sh hands them to vnfontc, which fails when a text wraps, stops
// early or is clipped.
//
//   vantrel-font-samples ui|menu FOLDER     one argument per line, on standard output

#include "about.h"
#include "calc.h"
#include "config.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Stand-ins for the pictures behind the texts: a wallpaper blue and a menu panel.
constexpr Rgb kWallpaper{0x3a, 0x6e, 0xa5};
constexpr Rgb kPanel{0x20, 0x20, 0x40};
constexpr int kIconStandIn = 24;  // px, the menu icons' size
constexpr int kLoadingCanvasW = 160, kLoadingCanvasH = 40;
constexpr int kCharsetCanvasH = 80, kMenuCharsetCanvasH = 140;
constexpr int kLinePitch = 25;  // px between charset lines
constexpr int kScaledCharsetTop = 75, kScaledPitch = 20;

const char *const kCharset[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"};

// The arguments of one sample picture.
class Sample {
 public:
  Sample(const std::string &folder, const std::string &file, int w = kScreenWidth,
         int h = kScreenHeight) {
    add("--sample", folder + "/" + file);
    add("--canvas", std::to_string(w) + "x" + std::to_string(h));
  }
  Sample &fill(const SDL_Rect &r, Rgb c) {
    return add("--fill",
               text(r.x) + "," + text(r.y) + "," + text(r.w) + "," + text(r.h) + "," + hex(c));
  }
  Sample &ink(Rgb c) { return add("--ink", hex(c)); }
  Sample &cell(int w, int h) { return add("--cell", text(w) + "x" + text(h)); }
  Sample &print(int x, int y, const std::string &s) {
    add("--at", text(x) + "," + text(y));
    return add("--sample-text", s);
  }
  Sample &shrink(int w, int h) { return add("--shrink", text(w) + "x" + text(h)); }
  const std::vector<std::string> &arguments() const { return arguments_; }

 private:
  static std::string text(int v) { return std::to_string(v); }
  static std::string hex(Rgb c) {
    char out[8];
    std::snprintf(out, sizeof out, "%02x%02x%02x", c.r, c.g, c.b);
    return out;
  }
  Sample &add(const std::string &option, const std::string &value) {
    arguments_.push_back(option);
    arguments_.push_back(value);
    return *this;
  }
  std::vector<std::string> arguments_;
};

// A window as the shell draws it: frame, client area, title bar, title, close box, "X".
void window(Sample &s, const SDL_Rect &r, Rgb bar, Rgb title_colour, const char *title) {
  s.fill(frame_of(r), kWhite).fill(r, kLightGrey).fill(title_bar_of(r), bar);
  s.ink(title_colour).print(r.x + kTitleTextDx, r.y - kTitleTextDy, title);
  s.fill(close_box_of(r), kLightGrey);
  s.ink(kRed).print(r.x + r.w - kCloseMarkDx, r.y - kCloseMarkDy, kCloseMark);
}

// The taskbar with the scene's three tabs, the first current.
void taskbar(Sample &s) {
  s.fill(make_rect(0, kScreenHeight - kTaskbarHeight, kScreenWidth, kTaskbarHeight), kDarkRed);
  const char *const names[] = {kFirstDesktop, kSecondDesktop, kAboutDesktop};
  for (int j = 0; j < 3; ++j) {
    s.ink(j == 0 ? kLightGrey : kWhite)
        .print(kTabLabelLeft + kTabPitch * j, kScreenHeight - kTabTop, names[j]);
  }
}

void charset(Sample &s) {
  for (int k = 0; k < 3; ++k) s.print(0, kLinePitch * k, kCharset[k]);
}

std::vector<Sample> ui_samples(const std::string &folder) {
  constexpr SDL_Rect start = start_button(kScreenWidth, kScreenHeight);
  constexpr SDL_Rect popup = grown_popup(start);
  std::vector<Sample> all;

  Sample loading(folder, "ui-loading.bmp", kLoadingCanvasW, kLoadingCanvasH);
  loading.print(kSplashX, kSplashY, kSplashText);
  all.push_back(loading);

  Sample desktop(folder, "ui-desktop.bmp");
  desktop.fill(make_rect(0, 0, kScreenWidth, kScreenHeight), kWallpaper);
  window(desktop, kCalculatorRect, kRed, kBlack, kCalculatorTitle);
  window(desktop, kLogoWindowRect, kBlack, kWhite, kLogoWindowTitle);
  taskbar(desktop);
  desktop.fill(start, kButtonGrey)
      .ink(kDarkRed)
      .print(start.x + kStartTextDx, start.y + kStartTextDy, kStartText);
  all.push_back(desktop);

  Sample menu(folder, "ui-menu-open.bmp");
  menu.fill(make_rect(0, 0, kScreenWidth, kScreenHeight), kWallpaper);
  window(menu, kKnightsTourRect, kDarkRed, kBlack, kKnightsTourTitle);
  taskbar(menu);
  menu.fill(popup, kPanel).fill(programs_strip(popup, start), kStripGrey);
  menu.ink(kBlue).print(start.x - kProgramsTextDx, start.y, kProgramsText);
  all.push_back(menu);

  // The calculator, with the longest entry and total it can show.
  Sample calculator(folder, "ui-calculator.bmp", kCalcSize, kCalcSize);
  calculator.fill(make_rect(0, 0, kCalcSize, kCalcSize), kButtonGrey).fill(kDisplay, kWhite);
  calculator.ink(kBlack)
      .print(kEntryX, kEntryY, "1234567890")
      .print(kTotalX, kTotalY, "-2147483648");
  for (int code = 0; key_labels[code] != nullptr; ++code) {
    const SDL_Rect key = key_rect(code);
    calculator.fill(key, kKeyFace)
        .ink(kRed)
        .print(key.x + kKeyLabelDx, key.y + kKeyLabelDy, key_labels[code]);
  }
  all.push_back(calculator);

  Sample chars(folder, "ui-charset.bmp", kScreenWidth, kCharsetCanvasH);
  charset(chars);
  all.push_back(chars);
  return all;
}

std::vector<Sample> menu_samples(const std::string &folder) {
  std::vector<Sample> all;

  Sample lines(folder, "about-credits.bmp", kCreditsSize, kCreditsSize);
  lines.ink(kDarkRed);
  for (int k = 0; credits[k] != nullptr; ++k) {
    if (*credits[k] != '\0') lines.print(0, kCreditPitch * k, credits[k]);
  }
  all.push_back(lines);

  // The grown menu's entries, with icon stand-ins, and the first one underlined.
  constexpr int kTop = kIconDx;  // a margin above the first entry, as beside it
  constexpr int kEntryPitch = kIconStandIn + kEntryGap;
  constexpr int kLabelX = kIconStandIn + kLabelDx;  // from the popup's edge, as the shell places it
  const SDL_Rect popup = grown_popup(start_button(kScreenWidth, kScreenHeight));
  Sample labels(folder, "menu-labels.bmp", popup.w, kTop + 2 * kEntryPitch + kIconDx);
  labels.fill(make_rect(0, 0, popup.w, kTop + 2 * kEntryPitch + kIconDx), kPanel);
  const char *const entries[] = {kKnightsTourEntry, kCalculatorEntry};
  labels.cell(kLabelCellWidth, kLabelCellHeight).ink(kWhite);
  for (int j = 0; j < 2; ++j) {
    const int y = kTop + kEntryPitch * j;
    labels.fill(make_rect(kIconDx, y, kIconStandIn, kIconStandIn), kLightGrey);
    labels.print(kLabelX, y + kLabelDy, entries[j]);
  }
  labels.fill(make_rect(kLabelX, kTop + kUnderlineDy, kUnderlineLength, 1), kWhite);
  all.push_back(labels);

  Sample counter(folder, "knight-counter.bmp", kGameSurfaceWidth, kGameSurfaceHeight);
  char moves[32];
  std::snprintf(moves, sizeof moves, kCounterFormat, 64);
  counter.cell(kCounterCellWidth, kCounterCellHeight).print(kCounterX, kCounterY, moves);
  counter.shrink(kKnightsTourRect.w, kKnightsTourRect.h);
  all.push_back(counter);

  Sample chars(folder, "menu-charset.bmp", kScreenWidth, kMenuCharsetCanvasH);
  charset(chars);
  chars.cell(kLabelCellWidth, kLabelCellHeight);
  for (int k = 0; k < 3; ++k) chars.print(0, kScaledCharsetTop + kScaledPitch * k, kCharset[k]);
  all.push_back(chars);
  return all;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string which = argc == 3 ? argv[1] : "";
  if (which != "ui" && which != "menu") {
    std::fprintf(stderr, "usage: vantrel-font-samples ui|menu FOLDER\n");
    return 2;
  }
  const std::vector<Sample> samples = which == "ui" ? ui_samples(argv[2]) : menu_samples(argv[2]);
  for (const Sample &s : samples) {
    for (const std::string &argument : s.arguments()) std::printf("%s\n", argument.c_str());
  }
  return 0;
}
