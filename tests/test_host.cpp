#include "host/host.h"
#include "support.h"

#include <sys/stat.h>

#include <cstdlib>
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
      {SDLK_z, PSP_CIRCLE},      {SDLK_RETURN, PSP_CIRCLE},  {SDLK_SPACE, PSP_CIRCLE},
      {SDLK_x, PSP_CROSS},       {SDLK_BACKSPACE, PSP_CROSS}, {SDLK_c, PSP_SQUARE},
      {SDLK_v, PSP_TRIANGLE},    {SDLK_q, PSP_L},            {SDLK_PAGEUP, PSP_L},
      {SDLK_e, PSP_R},           {SDLK_PAGEDOWN, PSP_R},     {SDLK_LEFT, kNoButton},
      {SDLK_RIGHT, kNoButton},   {SDLK_UP, kNoButton},       {SDLK_DOWN, kNoButton},
      {SDLK_s, kNoButton},       {SDLK_F10, kNoButton},      {SDLK_F15, kNoButton},
      {SDLK_ESCAPE, kNoButton},
  };
  for (const KeyCase &c : keys) EXPECT_EQ(key_to_button(c.key), c.button) << SDL_GetKeyName(c.key);

  // The standard controller layout: A B X Y, Back, Guide, Start, the sticks' clicks,
  // the shoulders and the d-pad up, down, left, right.
  const int pad[] = {PSP_CIRCLE, PSP_CROSS, PSP_SQUARE, PSP_TRIANGLE, PSP_SELECT,
                     PSP_HOME,   PSP_START, kNoButton,  kNoButton,   PSP_L,
                     PSP_R,      PSP_UP,    PSP_DOWN,   PSP_LEFT,    PSP_RIGHT};
  for (int b = 0; b < 15; ++b) EXPECT_EQ(pad_to_button(b), pad[b]) << "pad button " << b;
  for (int b : {-1, 15, 255}) EXPECT_EQ(pad_to_button(b), kNoButton) << b;
}

TEST(HostControls, FilterQueuesTheHandheldsButtonEvents) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  drain_events();
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
  struct Case {
    Uint8 type;
    int key_or_button;
    int passes;               // the filter's answer
    Uint8 queued_type;        // 0 for nothing queued
    int queued_button;
  };
  const Case cases[] = {
      {SDL_KEYDOWN, SDLK_z, 0, SDL_JOYBUTTONDOWN, PSP_CIRCLE},
      {SDL_KEYUP, SDLK_z, 0, SDL_JOYBUTTONUP, PSP_CIRCLE},
      {SDL_KEYDOWN, SDLK_LEFT, 1, 0, 0},
      {SDL_JOYBUTTONDOWN, 0, 0, SDL_JOYBUTTONDOWN, PSP_CIRCLE},
      {SDL_JOYBUTTONUP, 10, 0, SDL_JOYBUTTONUP, PSP_R},
      {SDL_JOYBUTTONDOWN, 7, 0, 0, 0},  // a stick click has no handheld button
      {SDL_MOUSEMOTION, 0, 1, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " " << c.key_or_button);
    SDL_Event e{};
    e.type = c.type;
    e.key.keysym.sym = static_cast<SDLKey>(c.key_or_button);
    if (c.type == SDL_JOYBUTTONDOWN || c.type == SDL_JOYBUTTONUP) {
      e.jbutton.type = c.type;
      e.jbutton.button = static_cast<Uint8>(c.key_or_button);
    }
    EXPECT_EQ(host_event_filter(&e), c.passes);
    SDL_Event queued{};
    const int got = SDL_PollEvent(&queued);
    EXPECT_EQ(got, c.queued_type != 0 ? 1 : 0);
    if (got != 0) {
      EXPECT_EQ(queued.type, c.queued_type);
      EXPECT_EQ(queued.jbutton.button, c.queued_button);
    }
  }
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");  // another joystick's numbering passes as is
  SDL_Event e{};
  e.type = SDL_JOYBUTTONDOWN;
  e.jbutton.button = 0;
  EXPECT_EQ(host_event_filter(&e), 1);
  SDL_Quit();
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
