/*
 * Tests the calculator. Keys pressed through calc_press are checked against the entry text
 * total_str, the running total, total_offset and what goes to standard output. proc_calc is tried
 * on extreme and zero operands by setting total and the entry directly. Key layout, hit testing
 * and press events go through calc_buttons, calc_key_at and calc_event with the shared cursor cur.
 * The picture fixtures draw the calculator and its About box into windows on a ScreenTest screen
 * and read pixels back.
 */
#include "calc.h"
#include "support.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Searches the null-terminated key_labels. An unknown label records a failure and returns -1,
// which the caller still passes on, since ADD_FAILURE does not stop the test.
int code_of(const std::string &label) {
  for (int code = 0; key_labels[code] != nullptr; ++code) {
    if (label == key_labels[code]) return code;
  }
  ADD_FAILURE() << "no key " << label;
  return -1;
}

// Presses the keys named in a space-separated list; returns what went to standard output.
std::string press(const std::string &keys) {
  // One capture spans every key of the list, so the output of all presses comes back together.
  testing::internal::CaptureStdout();
  std::istringstream in(keys);
  for (std::string label; in >> label;) calc_press(code_of(label));
  return testing::internal::GetCapturedStdout();
}

class Calculator : public ::testing::Test {
 protected:
  void SetUp() override {
    vn_reset();
    init_calc();  // without a screen: no pictures, but the keys and the entry
  }
  void TearDown() override {
    free_calc();
    vn_reset();
  }
};

TEST_F(Calculator, KeySequences) {
  struct Case {
    const char *keys;
    const char *entry;
    int32_t total;
    int32_t offset;
    const char *output;
  };
  const Case cases[] = {
      {"", "0", 0, 0, ""},
      {"1 2", "12", 0, 2, ""},
      {"1 2 +", "0", 12, 0, "12\n"},
      {"5 *", "0", 0, 0, "5\n"},
      {"5 + 3 *", "0", 15, 0, "5\n3\n"},
      {"5 - 8 -", "0", -13, 0, ""},
      {"1 2 + 3 4 =", "12", 12, 2, "12\n"},       // "=" shows the total, cut
      {"1 2 + 3 4 = 7", "0", 24, 0, "12\n12\n"},  // the next key only applies "+"
      {"1 2 3 4 5 + 6 =", "1", 12345, 1, "12345\n"},
      {"1 2 3 4 5 + 6 = C", "0", 12346, 0, "12345\n1\n"},
      {"5 /", "0", 1, 0, ""},  // 5 loaded, then divided by 5
      {"7 + =", "", 7, 0, "7\n"},
      {"7 + = 9", "0", 7, 0, "7\n\n"},       // "+" with an empty entry
      {"5 / = 3", "0", 1, 0, ""},            // empty entry counts as 1
      {"7 + 2 + 4 /", "0", 2, 0, "7\n2\n"},  // 9 / 4 truncates
      {"5 - 2 /", "0", -2, 0, ""},           // toward zero
      {"1 2 |", "12", 12, 2, ""},
      {"1 2 | 5", "125", 12, 3, ""},
      {"1 2 3 &", "0", 0, 3, ""},
      {"1 2 3 & 4", "0", 0, 4, ""},  // the digit lands behind the NUL
      {"6 | 3 ^", "57", 57, 2, ""},  // "3" was typed behind "6"
      {"!", "1", 1, 0, ""},
      {"! !", "0", 0, 0, ""},
      {"1 2 3 4 5 6 7 8 9 0 1", "1234567890", 0, 10, ""},  // the eleventh digit is ignored
      {"9 9 9 9 9 9 9 9 9 9 +", "0", 2147483647, 0, "9999999999\n"},
      {"9 9 9 9 9 9 9 9 9 9 + 1 +", "0", -2147483647 - 1, 0, "9999999999\n1\n"},
      {"9 9 9 9 9 + 9 9 9 9 9 *", "0", 1409865409, 0, "99999\n99999\n"},
      {"5 + . =", "", 5, 0, "5\n"},
      {"5 + . = 3", "0", 5, 0, "5\n"},  // "." pending: only the entry changes
      {"9 + C", "0", 0, 0, "9\n"},
      {"9 + C 4 = 1", "0", 0, 0, "9\n"},  // "C" pending clears again
      {"1 2 = =", "0", 0, 1, ""},         // offset: the length "=" showed
  };
  // calc_reset and init_calc run before each row, so no row sees state left by the one before, and
  // SCOPED_TRACE tags failures with the row's keys. For example, "5 + 3 *" leaves entry "0" and
  // total 15, and prints 5 and 3.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keys);
    calc_reset();
    init_calc();
    EXPECT_EQ(press(c.keys), c.output);
    EXPECT_STREQ(total_str, c.entry);
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(total_offset, c.offset);
  }
}

// SetUp initializes once and nothing resets between the press calls, so state carries across them.
// next_op stays KEY_PLUS through "=" and the first "C", and only the second "C" replaces it.
TEST_F(Calculator, PendingOperatorIsRememberedExceptForEquals) {
  press("5 +");
  EXPECT_EQ(next_op, KEY_PLUS);
  press("=");
  EXPECT_EQ(next_op, KEY_PLUS);
  press("C");
  EXPECT_EQ(next_op, KEY_PLUS);  // the key after "=" only applies it
  press("C");
  EXPECT_EQ(next_op, KEY_CLEAR);
}

TEST_F(Calculator, DivisionNeverTrapsOrDividesByZero) {
  struct Case {
    int32_t total;
    const char *entry;
    int op;
    int32_t expected;
  };
  const Case cases[] = {
      {-2147483647 - 1, "-1", KEY_DIVIDE, -2147483647 - 1},
      {-7, "2", KEY_DIVIDE, -3},
      {7, "-2", KEY_DIVIDE, -3},
      {7, "0", KEY_DIVIDE, 7},
      {0, "0", KEY_DIVIDE, 0},
      {0, "-4", KEY_DIVIDE, 1},
      {2147483647, "99999999999", KEY_PLUS, -2},  // the entry saturates, the sum wraps
      {5, "-99999999999", KEY_MINUS, -2147483643},
      {-2147483647 - 1, "-1", KEY_TIMES, -2147483647 - 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " op " << c.op << " " << c.entry);
    // total and the entry text are set directly and proc_calc applies one operator; whatever it
    // prints is captured and dropped. INT_MIN divided or multiplied by -1 must come out as
    // INT_MIN.
    total = c.total;
    std::snprintf(total_str, sizeof total_str, "%s", c.entry);
    testing::internal::CaptureStdout();
    proc_calc(c.op);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(total, c.expected);
  }
  // The key "/" divides by at least 1.
  total = -2147483647 - 1;
  std::snprintf(total_str, sizeof total_str, "-1");
  calc_press(KEY_DIVIDE);
  EXPECT_EQ(total, -2147483647 - 1);
}

TEST_F(Calculator, KeysLieInThreeRowsOfSeven) {
  struct Case {
    const char *label;
    int x, y;
  };
  const Case cases[] = {{"0", 5, 35},   {"6", 155, 35}, {"7", 5, 62},
                        {"/", 155, 62}, {"&", 5, 89},   {"C", 155, 89}};
  for (const Case &c : cases) {
    const CalcButton &key = calc_buttons[code_of(c.label)];
    EXPECT_EQ(key.rect.x, c.x) << c.label;
    EXPECT_EQ(key.rect.y, c.y) << c.label;
    EXPECT_EQ(key.rect.w, 20);
    EXPECT_EQ(key.rect.h, 22);
    EXPECT_STREQ(key.label, c.label);
  }
  // The three rows of seven hold codes 0 to 20, 25 columns and 27 rows apart; the slot after them,
  // code 21, has zero width.
  EXPECT_EQ(calc_buttons[21].rect.w, 0);
}

TEST_F(Calculator, HitRectanglesLieFiveLeftAndFiveAboveTheKeysAsShown) {
  // Key "0" is shown at (15, 65) in the window at (10, 30); its hit rectangle is
  // (10, 60, 20, 22), edges included.
  struct Case {
    int x, y, code;
  };
  // Key "1" sits 25 columns right of "0", so its hit rectangle starts at x = 35 and (31, 70) falls
  // between keys. Key "C", code 20, at (155, 89) in the window is shown at (165, 119), so (160,
  // 114) is its hit corner.
  const Case cases[] = {{10, 60, 0},  {30, 82, 0},  {31, 70, -1},   {35, 70, 1}, {9, 70, -1},
                        {20, 59, -1}, {20, 83, -1}, {160, 114, 20}, {15, 65, 0}, {300, 100, -1}};
  for (const Case &c : cases) {
    EXPECT_EQ(calc_key_at(c.x, c.y), c.code) << "(" << c.x << "," << c.y << ")";
  }
}

TEST_F(Calculator, PressEventsPressTheKeyUnderTheCursorEachTimeTheyArrive) {
  cur.x = 40;
  cur.y = 70;  // key "1"
  cur.button = 1;
  // Cursor (40, 70) lies in key "1"'s hit rectangle (35..55, 60..82). A hit clears both e.button
  // and cur.button.
  WinEvent e{WIN_PRESS, 1, 0, 0, nullptr, 0};
  calc_event(&e);
  EXPECT_EQ(e.button, 0);
  EXPECT_EQ(cur.button, 0);
  EXPECT_STREQ(total_str, "1");
  calc_event(&e);  // delivered again unchanged: pressed again
  EXPECT_STREQ(total_str, "11");
  cur.x = 33;  // between keys
  cur.button = 1;
  e.button = 1;
  calc_event(&e);
  EXPECT_EQ(e.button, 0);
  // (33, 70) hits no key: the event's button is still cleared, but cur.button stays 1 and the
  // entry is unchanged.
  EXPECT_EQ(cur.button, 1);
  EXPECT_STREQ(total_str, "11");
  WinEvent release{WIN_RELEASE, 0, 0, 0, nullptr, 0};
  calc_event(&release);
  EXPECT_STREQ(total_str, "11");
}

class CalculatorPicture : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    init_calc();
    calc_win = init_windows(nullptr, &kCalculatorRect, 0, 0, kCalculatorTitle, calc_event);
  }
  void TearDown() override {
    free_windows(calc_win);
    free_calc();
    ScreenTest::TearDown();
  }
};

TEST_F(CalculatorPicture, RenderDrawsDisplayAndKeysAndShowsTheHandOverAKey) {
  cur.x = 300;
  cur.y = 300;
  cur.hover = 0;
  WinEvent e{WIN_RENDER, 0, 0, 0, calc_win->surface, 1};
  calc_event(&e);
  expect_probes(calc_win->surface,
                {
                    {190, 150, kLightGrey, "grey where there is no background picture"},
                    {100, 15, kWhite, "display"},
                    {7, 5, kBlack, "the entry at (7, 5)"},
                    {120, 5, kBlack, "the total at (120, 5)"},
                    {24, 56, kKeyFace, "key face"},
                    {7, 36, kRed, "key label"},
                    {27, 40, kLightGrey, "gap between keys"},
                });
  EXPECT_EQ(cur.hover, 0);
  cur.x = 12;
  cur.y = 62;
  calc_event(&e);
  // (12, 62) lies on key "0" at (5, 35) in the window, so hover turns on.
  EXPECT_EQ(cur.hover, 1);
  cur.x = 300;
  calc_event(&e);
  EXPECT_EQ(cur.hover, 1);  // left as it was when no key holds the cursor
}

// The small About window beside the calculator, made and painted as the calculator makes it.
class AboutBox : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    init_logo();
    logo_win = init_windows(nullptr, &kLogoWindowRect, 0, 0, kLogoWindowTitle, logo_event);
  }
  void TearDown() override {
    free_windows(logo_win);
    free_calc();
    ScreenTest::TearDown();
  }
};

TEST_F(AboutBox, ShowsTheLogosTopLeftCorner) {
  struct Case {
    int w, h;
  };
  // Each case replaces the logo with one whose pixel (x, y) is (x mod 256, y mod 256, 7). The 300
  // x 300 logo fills the checked area, while the 100 x 50 one leaves black around it.
  for (const Case &c : {Case{300, 300}, Case{100, 50}}) {
    SCOPED_TRACE(testing::Message() << "logo " << c.w << " x " << c.h);
    SDL_FreeSurface(logo_picture);
    logo_picture = new_surface_like(front, c.w, c.h);
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        SDL_Rect px = make_rect(x, y, 1, 1);
        SDL_FillRect(logo_picture, &px, SDL_MapRGB(front->format, x % 256, y % 256, 7));
      }
    }
    WinEvent e{WIN_RENDER, 0, 0, 0, logo_win->surface, 1};
    logo_event(&e);
    // Every third pixel of the 255 x 215 area is checked, against the expected colour as the
    // window's format stores it. The first mismatch ends the whole test, as ASSERT does.
    for (int y = 0; y < 215; y += 3) {
      for (int x = 0; x < 255; x += 3) {
        const Rgb expected = x < c.w && y < c.h ? Rgb{x, y, 7} : kBlack;
        ASSERT_EQ(rgb_at(logo_win->surface, x, y), expected) << "at (" << x << "," << y << ")";
      }
    }
  }
}

}  // namespace
