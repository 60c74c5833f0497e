#include "host/host.h"
#include "support.h"

#include <sys/stat.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

bool parse(std::vector<const char *> args, host_options *options, std::string *error) {
  args.insert(args.begin(), "vantrel");
  return parse_options(static_cast<int>(args.size()), const_cast<char **>(args.data()), options,
                       error);
}

TEST(HostOptions, ReadsTheCommandLine) {
  struct Case {
    std::vector<const char *> args;
    bool ok;
    const char *data;
    int scale;
    bool help, version;
  };
  const Case cases[] = {
      {{}, true, "", 0, false, false},
      {{"--data", "/some/dir"}, true, "/some/dir", 0, false, false},
      {{"--scale", "3", "--help"}, true, "", 3, true, false},
      {{"--version"}, true, "", 0, false, true},
      {{"--scale", "0"}, false, "", 0, false, false},
      {{"--scale", "9"}, false, "", 0, false, false},
      {{"--scale", "2x"}, false, "", 0, false, false},
      {{"--scale"}, false, "", 0, false, false},
      {{"--data"}, false, "", 0, false, false},
      {{"--frobnicate"}, false, "", 0, false, false},
      {{"extra"}, false, "", 0, false, false},
  };
  for (const Case &c : cases) {
    host_options options;
    std::string error;
    const bool ok = parse(c.args, &options, &error);
    SCOPED_TRACE(testing::Message() << "args " << c.args.size() << " error " << error);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    if (!ok) continue;
    EXPECT_EQ(options.data_dir, c.data);
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
  }
}

TEST(HostControls, KeysAndGamepadButtonsBecomeTheHandheldsButtons) {
  struct KeyCase {
    SDLKey key;
    int button;
  };
  const KeyCase keys[] = {
      {SDLK_z, PSP_CIRCLE},        {SDLK_RETURN, PSP_CIRCLE},
      {SDLK_SPACE, PSP_CIRCLE},    {SDLK_x, PSP_CROSS},
      {SDLK_BACKSPACE, PSP_CROSS}, {SDLK_c, PSP_SQUARE},
      {SDLK_v, PSP_TRIANGLE},      {SDLK_q, PSP_L},
      {SDLK_PAGEUP, PSP_L},        {SDLK_e, PSP_R},
      {SDLK_PAGEDOWN, PSP_R},      {SDLK_LEFT, kNoButton},
      {SDLK_RIGHT, kNoButton},     {SDLK_UP, kNoButton},
      {SDLK_DOWN, kNoButton},      {SDLK_s, kNoButton},
      {SDLK_F10, kNoButton},       {SDLK_F15, kNoButton},
      {SDLK_ESCAPE, kNoButton},
  };
  for (const KeyCase &c : keys) EXPECT_EQ(key_to_button(c.key), c.button) << SDL_GetKeyName(c.key);

  // The standard controller layout: A B X Y, Back, Guide, Start, the sticks' clicks,
  // the shoulders and the d-pad up, down, left, right.
  const int pad[] = {PSP_CIRCLE, PSP_CROSS, PSP_SQUARE, PSP_TRIANGLE, PSP_SELECT,
                     PSP_HOME,   PSP_START, kNoButton,  kNoButton,    PSP_L,
                     PSP_R,      PSP_UP,    PSP_DOWN,   PSP_LEFT,     PSP_RIGHT};
  for (int b = 0; b < 15; ++b) EXPECT_EQ(pad_to_button(b), pad[b]) << "pad button " << b;
  for (int b : {-1, 15, 255}) EXPECT_EQ(pad_to_button(b), kNoButton) << b;
}

SDL_Event device_event(Uint8 type, int key_or_button) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_KEYDOWN || type == SDL_KEYUP)
    e.key.keysym.sym = static_cast<SDLKey>(key_or_button);
  if (type == SDL_JOYBUTTONDOWN || type == SDL_JOYBUTTONUP)
    e.jbutton.button = static_cast<Uint8>(key_or_button);
  if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP)
    e.button.button = static_cast<Uint8>(key_or_button);
  return e;
}

// What the queue holds, as (type, joystick button) pairs.
std::vector<std::pair<int, int>> queued() {
  std::vector<std::pair<int, int>> out;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0)
    out.push_back(
        {e.type, e.type == SDL_JOYBUTTONDOWN || e.type == SDL_JOYBUTTONUP ? e.jbutton.button : -1});
  return out;
}

class HostFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    drain_events();
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
    shortest_press_ms = 0;
  }
  void TearDown() override {
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    shortest_press_ms = kDefaultShortestPressMs;
    SDL_Quit();
  }
  int filter(Uint8 type, int key_or_button) {
    const SDL_Event e = device_event(type, key_or_button);
    return host_event_filter(&e);
  }
  // Waits until the queue holds something (the timer's work), for at most a few seconds.
  static std::vector<std::pair<int, int>> queued_later() {
    for (int waited = 0; waited < 5000; waited += 10) {
      SDL_Delay(10);
      std::vector<std::pair<int, int>> events = queued();
      if (!events.empty()) return events;
    }
    return {};
  }
};

TEST_F(HostFilter, MapsKeysAndGamepadButtonsOntoTheHandheldsButtons) {
  struct Case {
    Uint8 type;
    int key_or_button;
    int passes;  // the filter's answer: 1 lets the event through as it is
    std::vector<std::pair<int, int>> queued;
  };
  const Case cases[] = {
      {SDL_KEYDOWN, SDLK_z, 0, {{SDL_JOYBUTTONDOWN, PSP_CIRCLE}}},
      {SDL_KEYUP, SDLK_z, 0, {{SDL_JOYBUTTONUP, PSP_CIRCLE}}},
      {SDL_KEYDOWN, SDLK_LEFT, 1, {}},
      {SDL_JOYBUTTONDOWN, 0, 0, {{SDL_JOYBUTTONDOWN, PSP_CIRCLE}}},
      {SDL_JOYBUTTONUP, 0, 0, {{SDL_JOYBUTTONUP, PSP_CIRCLE}}},
      {SDL_JOYBUTTONDOWN, 10, 0, {{SDL_JOYBUTTONDOWN, PSP_R}}},
      {SDL_JOYBUTTONDOWN, 7, 0, {}},  // a stick click has no handheld button
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, {}},
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 0, {}},  // a turn of the wheel is no click
      {SDL_MOUSEMOTION, 0, 1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " " << c.key_or_button);
    EXPECT_EQ(filter(c.type, c.key_or_button), c.passes);
    EXPECT_EQ(queued(), c.queued);
  }
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");  // another joystick's numbers stay as they are
  EXPECT_EQ(filter(SDL_JOYBUTTONDOWN, 0), 0);
  EXPECT_EQ(queued(), (std::vector<std::pair<int, int>>{{SDL_JOYBUTTONDOWN, 0}}));
}

TEST_F(HostFilter, HoldsBackAReleaseUntilThePressHasLastedLongEnough) {
  using Queue = std::vector<std::pair<int, int>>;
  shortest_press_ms = 400;  // long enough that no scheduling delay of the test can outlast it
  // A tap: press and release at once. The release comes later, on its own.
  EXPECT_EQ(filter(SDL_KEYDOWN, SDLK_x), 0);
  EXPECT_EQ(filter(SDL_KEYUP, SDLK_x), 0);
  EXPECT_EQ(queued(), (Queue{{SDL_JOYBUTTONDOWN, PSP_CROSS}}));
  EXPECT_EQ(queued_later(), (Queue{{SDL_JOYBUTTONUP, PSP_CROSS}}));

  // The mouse likewise: the press passes, the quick release is held and queued later.
  EXPECT_EQ(filter(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(filter(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), 0);
  EXPECT_TRUE(queued().empty());
  EXPECT_EQ(queued_later(), (Queue{{SDL_MOUSEBUTTONUP, -1}}));

  // A second press while a release waits: the release goes first, and only once.
  filter(SDL_JOYBUTTONDOWN, 0);
  filter(SDL_JOYBUTTONUP, 0);
  filter(SDL_JOYBUTTONDOWN, 0);
  EXPECT_EQ(queued(), (Queue{{SDL_JOYBUTTONDOWN, PSP_CIRCLE},
                             {SDL_JOYBUTTONUP, PSP_CIRCLE},
                             {SDL_JOYBUTTONDOWN, PSP_CIRCLE}}));
  SDL_Delay(2 * shortest_press_ms);
  EXPECT_TRUE(queued().empty());

  // A press that lasted long enough is released at once.
  shortest_press_ms = 0;
  filter(SDL_KEYDOWN, SDLK_e);
  filter(SDL_KEYUP, SDLK_e);
  EXPECT_EQ(queued(), (Queue{{SDL_JOYBUTTONDOWN, PSP_R}, {SDL_JOYBUTTONUP, PSP_R}}));
}

TEST(HostSetup, DisplaySettingsLeaveTheUsersValuesAlone) {
  for (const char *name : {"SDL12COMPAT_WINDOW_SCALING", "SDL12COMPAT_SCALE_METHOD",
                           "SDL12COMPAT_SYNC_TO_VBLANK", "SDL12COMPAT_USE_GAME_CONTROLLERS"}) {
    unsetenv(name);
  }
  setenv("SDL12COMPAT_SCALE_METHOD", "linear", 1);
  apply_display_settings(host_options{});
  EXPECT_STREQ(getenv("SDL12COMPAT_WINDOW_SCALING"), "2");
  EXPECT_STREQ(getenv("SDL12COMPAT_SCALE_METHOD"), "linear");
  EXPECT_STREQ(getenv("SDL12COMPAT_SYNC_TO_VBLANK"), "1");
  EXPECT_STREQ(getenv("SDL12COMPAT_USE_GAME_CONTROLLERS"), "1");
  setenv("SDL12COMPAT_WINDOW_SCALING", "4", 1);
  apply_display_settings(host_options{});
  EXPECT_STREQ(getenv("SDL12COMPAT_WINDOW_SCALING"), "4");
  host_options scaled;
  scaled.scale = 3;
  apply_display_settings(scaled);
  EXPECT_STREQ(getenv("SDL12COMPAT_WINDOW_SCALING"), "3");
}

TEST(HostSetup, DataFolderIsTheOptionThenTheWorkingDirectoryThenTheInstalledOne) {
  host_options given;
  given.data_dir = "/some/where";
  EXPECT_EQ(find_data_dir(given), "/some/where");

  const std::string with_font = temp_path("with-font");
  mkdir(with_font.c_str(), 0755);
  write_temp("with-font/font.vnf", "x");
  ASSERT_EQ(chdir(with_font.c_str()), 0);
  EXPECT_EQ(find_data_dir(host_options{}), ".");

  const std::string without = temp_path("without-font");
  mkdir(without.c_str(), 0755);
  ASSERT_EQ(chdir(without.c_str()), 0);
  const std::string found = find_data_dir(host_options{});
  struct stat info {};
  EXPECT_EQ(stat((found + "/font.vnf").c_str(), &info), 0) << found;
}

}  // namespace
