#include "calc.h"
#include "host/host.h"
#include "host/input.h"
#include "support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

bool parse(std::vector<const char *> args, HostOptions *options, std::string *error) {
  args.insert(args.begin(), "vantrel");
  return parse_options(static_cast<int>(args.size()), const_cast<char **>(args.data()), options,
                       error);
}

TEST(HostOptions, ReadsTheCommandLine) {
  struct Case {
    std::vector<const char *> args;
    bool ok;
    const char *data;
    bool data_given;
    int scale;
    bool help, version;
  };
  const Case cases[] = {
      {{}, true, "", false, 0, false, false},
      {{"--data", "/some/dir"}, true, "/some/dir", true, 0, false, false},
      {{"--data", ""}, true, "", true, 0, false, false},  // given, and refused later
      {{"--scale", "3", "--help"}, true, "", false, 3, true, false},
      {{"--version"}, true, "", false, 0, false, true},
      {{"--scale", "0"}, false, "", false, 0, false, false},
      {{"--scale", "9"}, false, "", false, 0, false, false},
      {{"--scale", "2x"}, false, "", false, 0, false, false},
      {{"--scale", "nan"}, false, "", false, 0, false, false},
      {{"--scale", "1e9"}, false, "", false, 0, false, false},
      {{"--scale"}, false, "", false, 0, false, false},
      {{"--data"}, false, "", false, 0, false, false},
      {{"--frobnicate"}, false, "", false, 0, false, false},
      {{"extra"}, false, "", false, 0, false, false},
  };
  for (const Case &c : cases) {
    HostOptions options;
    std::string error;
    const bool ok = parse(c.args, &options, &error);
    SCOPED_TRACE(testing::Message() << "args " << c.args.size() << " error " << error);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    if (!ok) continue;
    EXPECT_EQ(options.data_dir, c.data);
    EXPECT_EQ(options.data_given, c.data_given);
    EXPECT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
  }
}

TEST(HostOptions, RecordingAndReplayOptionsGoTogetherOnlyAsTheyCan) {
  struct Case {
    std::vector<const char *> args;
    const char *error;  // empty when read
  };
  const Case cases[] = {
      {{"--record", "a.vrec"}, ""},
      {{"--replay", "a.vrec", "--replay-frames", "out", "--every", "60"}, ""},
      {{"--record", "a.vrec", "--replay", "b.vrec"},
       "--record and --replay can't be given together"},
      {{"--replay-frames", "out"}, "--replay-frames needs --replay FILE"},
      {{"--replay", "a.vrec", "--every", "5"}, "--every needs --replay-frames DIR"},
      {{"--replay", "a.vrec", "--replay-frames", "o", "--every", "0"},
       "--every takes a whole number from 1 to 999999999, not \"0\""},
      {{"--record", ""}, "--record needs a file or folder name, not \"\""},
      {{"--replay"}, "--replay needs a value"},
  };
  for (const Case &c : cases) {
    HostOptions options;
    std::string error;
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(parse(c.args, &options, &error), c.error[0] == '\0');
    EXPECT_EQ(error, c.error);
  }
  HostOptions options;
  std::string error;
  ASSERT_TRUE(
      parse({"--replay", "a.vrec", "--replay-frames", "out", "--every", "60"}, &options, &error));
  EXPECT_EQ(options.replay, "a.vrec");
  EXPECT_EQ(options.frames_dir, "out");
  EXPECT_EQ(options.every, 60);
}

void set_or_unset(const char *name, const char *value) {
  if (value == nullptr) {
    unsetenv(name);
    return;
  }
  setenv(name, value, 1);
}

// Wayland is out of reach, by libwayland's rules, only without a socket handed over, an absolute
// display path and an absolute runtime folder.
TEST(HostSetup, WaylandIsUnreachableWithoutARuntimeFolderOrAnAbsolutePath) {
  struct Case {
    const char *socket, *display, *runtime;
    bool unreachable;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},
      {nullptr, "wayland-0", nullptr, true},
      {nullptr, "wayland-0", "relative/dir", true},
      {nullptr, nullptr, "/run/user/1000", false},
      {nullptr, "/tmp/wayland-0", nullptr, false},
      {"5", nullptr, nullptr, false},
  };
  const char *names[] = {"WAYLAND_SOCKET", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
  std::vector<std::pair<std::string, bool>> saved;
  for (const char *name : names) {
    const char *value = std::getenv(name);
    saved.emplace_back(value != nullptr ? value : "", value != nullptr);
  }
  for (const Case &c : cases) {
    const char *values[] = {c.socket, c.display, c.runtime};
    for (int i = 0; i < 3; ++i) set_or_unset(names[i], values[i]);
    SCOPED_TRACE(testing::Message()
                 << (c.display ? c.display : "-") << " " << (c.runtime ? c.runtime : "-"));
    EXPECT_EQ(wayland_unreachable(), c.unreachable);
  }
  for (int i = 0; i < 3; ++i)
    set_or_unset(names[i], saved[i].second ? saved[i].first.c_str() : nullptr);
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

SDL_Event device_event(EventType type, int key_or_button) {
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

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  e.motion.xrel = 1;
  return e;
}

// What both media libraries do with an event read from a device: run the filter, then queue
// the event if the filter lets it through (the queue refuses it when full).
void from_device(SDL_Event e) {
  if (host_event_filter(&e) != 0) add_event(&e);
}

// The queue, emptied, as one line per event: "motion 10,20", "press 1", "quit" and so on.
std::vector<std::string> queued() {
  std::vector<std::string> out;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        out.push_back("motion " + std::to_string(e.motion.x) + "," + std::to_string(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN: out.push_back("mouse down"); break;
      case SDL_MOUSEBUTTONUP: out.push_back("mouse up"); break;
      case SDL_KEYDOWN: out.push_back("key down"); break;
      case SDL_KEYUP: out.push_back("key up"); break;
      case SDL_JOYAXISMOTION:
        out.push_back("axis " + std::to_string(e.jaxis.axis) + " " + std::to_string(e.jaxis.value));
        break;
      case SDL_JOYBUTTONDOWN: out.push_back("press " + std::to_string(e.jbutton.button)); break;
      case SDL_JOYBUTTONUP: out.push_back("release " + std::to_string(e.jbutton.button)); break;
      case SDL_QUIT: out.push_back("quit"); break;
      default: out.push_back("type " + std::to_string(e.type)); break;
    }
  }
  return out;
}
using Lines = std::vector<std::string>;

// The media library started as the desktop entry starts it, with the host's timer and filter.
class HostFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    input_reset();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(start_input(), 0) << SDL_GetError();
    drain_events();
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
    shortest_press_ms = 0;
  }
  void TearDown() override {
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    shortest_press_ms = kDefaultShortestPressMs;
    set_event_filter(nullptr);
    SDL_Quit();
    input_reset();
  }
  int filter(EventType type, int key_or_button) {
    const SDL_Event e = device_event(type, key_or_button);
    return host_event_filter(&e);
  }
  // Waits until the queue holds something (the timer's work), for at most a few seconds.
  static Lines queued_later() {
    for (int waited = 0; waited < 5000; waited += 10) {
      SDL_Delay(10);
      Lines events = queued();
      if (!events.empty()) return events;
    }
    return {};
  }
};

TEST_F(HostFilter, MapsKeysAndGamepadButtonsOntoTheHandheldsButtons) {
  struct Case {
    EventType type;
    int key_or_button;
    int passes;  // the filter's answer: 1 lets the event through as it is
    Lines queued;
  };
  const Case cases[] = {
      {SDL_KEYDOWN, SDLK_z, 0, {"press 1"}},
      {SDL_KEYUP, SDLK_z, 0, {"release 1"}},
      {SDL_KEYDOWN, SDLK_LEFT, 1, {}},
      {SDL_JOYBUTTONDOWN, 0, 0, {"press 1"}},
      {SDL_JOYBUTTONUP, 0, 0, {"release 1"}},
      {SDL_JOYBUTTONDOWN, 10, 0, {"press 5"}},
      {SDL_JOYBUTTONDOWN, 7, 0, {}},  // a stick click has no handheld button
      {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, {}},
      {SDL_MOUSEMOTION, 0, 1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " " << c.key_or_button);
    EXPECT_EQ(filter(c.type, c.key_or_button), c.passes);
    EXPECT_EQ(queued(), c.queued);
  }
  const SDL_Event wheel = wheel_event();
  EXPECT_EQ(host_event_filter(&wheel), 0);  // a turn of the wheel is no click
  if (kMediaVersion == 1) {
    // Another joystick's numbers stay as they are. (Over SDL 2 directly, gamepads always come in
    // the standard layout.)
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    EXPECT_EQ(filter(SDL_JOYBUTTONDOWN, 0), 0);
    EXPECT_EQ(queued(), Lines{"press 0"});
    // The handheld has buttons 0 to 13 only.
    EXPECT_EQ(filter(SDL_JOYBUTTONDOWN, 14), 0);
    EXPECT_EQ(queued(), Lines{});
  }
}

// The host starts the timer itself: without it one library refuses every timer, and a tap's
// release would reach the queue at once, in the same frame as its press.
TEST_F(HostFilter, HoldsBackAReleaseUntilThePressHasLastedLongEnough) {
  shortest_press_ms = 400;  // long enough that no scheduling delay of the test can outlast it
  // A tap: press and release at once. The release comes later, on its own.
  EXPECT_EQ(filter(SDL_KEYDOWN, SDLK_x), 0);
  EXPECT_EQ(filter(SDL_KEYUP, SDLK_x), 0);
  EXPECT_EQ(queued(), Lines{"press 2"});
  EXPECT_EQ(queued_later(), Lines{"release 2"});

  // The mouse likewise: the press passes, the quick release is held and queued later.
  EXPECT_EQ(filter(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(filter(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(queued(), Lines{});
  EXPECT_EQ(queued_later(), Lines{"mouse up"});

  // A second press while a release waits: the release goes first, and only once.
  filter(SDL_JOYBUTTONDOWN, 0);
  filter(SDL_JOYBUTTONUP, 0);
  filter(SDL_JOYBUTTONDOWN, 0);
  EXPECT_EQ(queued(), (Lines{"press 1", "release 1", "press 1"}));
  SDL_Delay(2 * shortest_press_ms);
  EXPECT_EQ(queued(), Lines{});

  // A press that lasted long enough is released at once.
  shortest_press_ms = 0;
  filter(SDL_KEYDOWN, SDLK_e);
  filter(SDL_KEYUP, SDLK_e);
  EXPECT_EQ(queued(), (Lines{"press 5", "release 5"}));
}

// In a page the browser may hold the frames back for longer than a press lasts: where the host
// counts frames, a release also waits for the frames in which the shell takes the press and
// sees it held.
TEST_F(HostFilter, WhereTheHostCountsFramesAReleaseWaitsForThem) {
  input_frame_done();                              // the host counts its frames from now on
  from_device(device_event(SDL_KEYDOWN, SDLK_c));  // one event ahead of the press: a frame more
  EXPECT_EQ(filter(SDL_KEYDOWN, SDLK_x), 0);
  EXPECT_EQ(filter(SDL_KEYUP, SDLK_x), 0);  // held, though it lasted shortest_press_ms (0)
  EXPECT_EQ(queued(), (Lines{"press 3", "press 2"}));
  for (int frame = 0; frame < 2; ++frame) {
    input_frame_done();
    SDL_Delay(50);
    EXPECT_EQ(queued(), Lines{}) << "after frame " << frame + 1 << " of 3";
  }
  input_frame_done();
  EXPECT_EQ(queued_later(), Lines{"release 2"});
}

// A fast mouse sends far more motion than the shell takes, one event a frame. Merged, the
// queue holds one motion where it held thousands, and the clicks and keys keep their order.
TEST_F(HostFilter, MergesMotionAndKeepsClicksKeysAndTheirOrder) {
  for (int i = 0; i < 3000; ++i) from_device(motion(i % 480, i % 272));
  from_device(device_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  from_device(device_event(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
  for (int i = 0; i < 3000; ++i) from_device(motion(i % 200, 7));
  from_device(device_event(SDL_KEYDOWN, SDLK_z));  // a click at the position just before it
  from_device(motion(5, 6));
  from_device(motion(8, 9));
  EXPECT_EQ(queued(), (Lines{"motion 119,7", "mouse down", "mouse up", "motion 199,7", "press 1",
                             "motion 8,9"}));
}

// A held key is one press and one release, whatever the library makes of it. SDL 2 sends a
// press again and again while a key is held, marked as a repeat; SDL 1.2 sends none. Pushed
// through the library's own filter path, as it sends what it read from the keyboard.
TEST_F(HostFilter, AHeldKeyIsOnePressAndOneRelease) {
#if VANTREL_SDL2
  struct Case {
    SDLKey key;
    Lines queued;
  };
  const Case cases[] = {
      {SDLK_z, {"press 1", "release 1"}},   // a mapped key: Circle, once
      {SDLK_LEFT, {"key down", "key up"}},  // a key the shell reads itself
      {SDLK_PAGEDOWN, {"press 5", "release 5"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    SDL_Event key = device_event(SDL_KEYDOWN, c.key);
    key.key.state = SDL_PRESSED;
    SDL_PushEvent(&key);
    key.key.repeat = 1;
    for (int i = 0; i < 40; ++i) SDL_PushEvent(&key);  // two seconds of repeats at 20 a second
    key = device_event(SDL_KEYUP, c.key);
    key.key.state = SDL_RELEASED;
    SDL_PushEvent(&key);
    EXPECT_EQ(queued(), c.queued);
  }
#else
  GTEST_SKIP() << "SDL 1.2 makes up no repeats unless asked to";
#endif
}

// A gamepad whose own numbering differs from the standard layout: it has no A button, so its
// button 0 is B and its axis 0 the left stick's y. The filter must renumber what the library
// reads from it, as SDL 1.2 over SDL 2 does: B is Cross and the stick's y is axis 1.
TEST_F(HostFilter, AGamepadComesInTheStandardLayout) {
#if VANTREL_SDL2
  SDL_VirtualJoystickDesc pad{};
  pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  pad.naxes = 5;
  pad.nbuttons = 14;
  pad.axis_mask = ~(1u << SDL_CONTROLLER_AXIS_LEFTX) & ((1u << SDL_CONTROLLER_AXIS_MAX) - 1);
  pad.button_mask = ~(1u << SDL_CONTROLLER_BUTTON_A) & ((1u << 15) - 1);
  const int index = SDL_JoystickAttachVirtualEx(&pad);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_PumpEvents();  // the filter opens the gamepad as it arrives
  SDL_Joystick *stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr) << "the gamepad was not opened";
  drain_events();

  SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(stick, 0, 32767);
  SDL_JoystickUpdate();
  const Lines events = queued();
  EXPECT_NE(std::find(events.begin(), events.end(), "press 2"), events.end());  // B: Cross
  EXPECT_NE(std::find(events.begin(), events.end(), "axis 1 32767"), events.end());
  for (const std::string &line : events)
    EXPECT_EQ(line.rfind("axis 0", 0), std::string::npos) << line;
  SDL_JoystickDetachVirtual(index);
#else
  GTEST_SKIP() << "SDL 1.2 over SDL 2 renumbers gamepads itself";
#endif
}

TEST_F(HostFilter, MotionFromTheLibrarysOwnPathIsMergedToo) {
  ASSERT_NE(SDL_SetVideoMode(kScreenWidth, kScreenHeight, 0, 0), nullptr) << SDL_GetError();
  drain_events();
  for (int i = 0; i < 1000; ++i) SDL_WarpMouse(static_cast<Uint16>(i % 480), 100);
  const Lines events = queued();
  if (events.empty()) GTEST_SKIP() << "this library's driver moves no pointer to warp";
  EXPECT_EQ(events, Lines{"motion 39,100"});
}

// A quit always reaches the shell within a few frames: behind a full queue the oldest few
// events stay and the rest are dropped.
TEST_F(HostFilter, AQuitFindsRoomWithinAFewFrames) {
  from_device(motion(1, 2));
  from_device(device_event(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  from_device(quit);
  EXPECT_EQ(queued(), (Lines{"motion 1,2", "mouse down", "quit"}));

  for (int i = 0; i < 500; ++i) from_device(device_event(i % 2 ? SDL_KEYUP : SDL_KEYDOWN, SDLK_z));
  from_device(quit);
  const Lines events = queued();
  ASSERT_LE(events.size(), 8u);
  EXPECT_EQ(events.front(), "press 1");
  EXPECT_EQ(events.back(), "quit");
}

// The watcher turns the signal into the quit event, however busy the queue.
TEST_F(HostFilter, ASignalDuringABurstBecomesAQuitWithinAFewFrames) {
  start_quit_watcher();
  for (int i = 0; i < 300; ++i) {
    from_device(device_event(i % 2 ? SDL_KEYUP : SDL_KEYDOWN, SDLK_c));
    from_device(motion(i, i));
  }
  ASSERT_EQ(kill(getpid(), SIGTERM), 0);
  Lines events;
  for (int waited = 0; waited < 5000 && events.empty(); waited += 10) {
    SDL_Event peek[8];
    const int n = peek_events(peek, 8);
    for (int i = 0; i < n; ++i) {
      if (peek[i].type == SDL_QUIT) events = queued();
    }
    SDL_Delay(10);
  }
  ASSERT_FALSE(events.empty()) << "no quit within 5 s";
  EXPECT_LE(events.size(), 8u);
  EXPECT_EQ(events.back(), "quit");
  EXPECT_EQ(post_quit(), true);  // once posted, later requests add nothing
  EXPECT_EQ(queued(), Lines{});
}

// ---- Standard streams ----

// Started with standard output and error closed, the first descriptors the media library
// opens would take their numbers, and the shell's lines would go into its display connection.
void start_with_streams_closed() {
  close(STDOUT_FILENO);
  close(STDERR_FILENO);
  guard_standard_streams();
  const int connection = open("/dev/zero", O_RDONLY);  // stands for a display connection
  struct stat out {};
  struct stat null {};
  fstat(STDOUT_FILENO, &out);
  stat("/dev/null", &null);
  std::exit(connection > STDERR_FILENO && out.st_rdev == null.st_rdev ? 0 : 1);
}

TEST(HostStreams, ClosedStandardStreamsAreOpenedOnDevNull) {
  EXPECT_EXIT(start_with_streams_closed(), testing::ExitedWithCode(0), "");
}

// `vantrel | head -1` after head has gone: the calculator's lines fail quietly and it goes on.
void calculate_into_a_pipe_without_reader() {
  int ends[2];
  if (pipe(ends) != 0) std::exit(2);
  close(ends[0]);
  dup2(ends[1], STDOUT_FILENO);
  guard_standard_streams();
  calc_reset();
  for (int code : {1, 2, int{KEY_PLUS}, 3, int{KEY_PLUS}, 4, int{KEY_TIMES}}) calc_press(code);
  std::exit(total == 60 ? 0 : 1);
}

TEST(HostStreams, AWriteToAPipeWithoutReaderFailsQuietly) {
  EXPECT_EXIT(calculate_into_a_pipe_without_reader(), testing::ExitedWithCode(0), "");
}

// ---- Set-up ----

TEST(HostSetup, ScaleComesFromTheOptionOrAValidEnvironmentValue) {
  struct Case {
    const char *environment;  // null: not set
    int option;
    double scale;
    bool warns;
  };
  const Case cases[] = {
      {nullptr, 0, 2, false}, {"3", 0, 3, false},     {"1.5", 0, 1.5, false}, {"8", 0, 8, false},
      {"nan", 0, 2, true},    {"inf", 0, 2, true},    {"1e9", 0, 2, true},    {"0.01", 0, 2, true},
      {"99999", 0, 2, true},  {"", 0, 2, true},       {"2x", 0, 2, true},     {"-3", 0, 2, true},
      {"nan", 4, 4, false},   {nullptr, 1, 1, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.environment ? c.environment : "(unset)") << " option " << c.option);
    if (c.environment != nullptr) {
      setenv("SDL12COMPAT_WINDOW_SCALING", c.environment, 1);
    } else {
      unsetenv("SDL12COMPAT_WINDOW_SCALING");
    }
    HostOptions options;
    options.scale = c.option;
    std::string warning;
    EXPECT_EQ(choose_scale(options, &warning), c.scale);
    EXPECT_EQ(!warning.empty(), c.warns) << warning;
  }
  unsetenv("SDL12COMPAT_WINDOW_SCALING");
}

TEST(HostSetup, AWindowTooLargeForTheDisplayIsShrunkToTheLargestThatFits) {
  struct Case {
    double scale;
    int display_w, display_h;
    double fitted;
    bool noted;
  };
  const Case cases[] = {
      {8, 1920, 1080, 3, true},   // 3840 x 2176 → 1440 x 816
      {2, 1920, 1080, 2, false},  //
      {4, 1920, 1088, 4, false},  // 1920 x 1088 just fits
      {2.5, 1024, 768, 2, true},  //
      {3, 300, 200, 1, true},     // never below 1
      {1, 300, 200, 1, false},    //
      {6, 0, 0, 6, false},        // display size unknown
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " on " << c.display_w << "x" << c.display_h);
    std::string note;
    EXPECT_EQ(fit_scale(c.scale, c.display_w, c.display_h, &note), c.fitted);
    EXPECT_EQ(!note.empty(), c.noted) << note;
  }
}

TEST(HostSetup, TheWindowOpensAtTheScaleGiven) {
  set_window_settings(3);
  EXPECT_EQ(window_scale(), 3);
  set_window_settings(1.5);
  EXPECT_EQ(window_scale(), 1.5);
}

// The SDL 1.2 API over SDL 2 reads its settings from the environment: the user's win, but for
// the scale.
TEST(HostSetup, DisplaySettingsLeaveTheUsersValuesAlone) {
  if (kMediaVersion != 1) GTEST_SKIP() << "settings of the SDL 1.2 API over SDL 2";
  const char *const names[] = {"SDL12COMPAT_WINDOW_SCALING", "SDL12COMPAT_SCALE_METHOD",
                               "SDL12COMPAT_SYNC_TO_VBLANK", "SDL12COMPAT_USE_GAME_CONTROLLERS"};
  for (const char *name : names) unsetenv(name);
  setenv("SDL12COMPAT_SCALE_METHOD", "linear", 1);
  setenv("SDL12COMPAT_WINDOW_SCALING", "5", 1);
  set_window_settings(3);
  EXPECT_STREQ(getenv("SDL12COMPAT_WINDOW_SCALING"), "3");
  EXPECT_STREQ(getenv("SDL12COMPAT_SCALE_METHOD"), "linear");
  EXPECT_STREQ(getenv("SDL12COMPAT_SYNC_TO_VBLANK"), "1");
  EXPECT_STREQ(getenv("SDL12COMPAT_USE_GAME_CONTROLLERS"), "1");
  for (const char *name : names) unsetenv(name);
}

TEST(HostSetup, DataFolderIsTheOptionThenTheWorkingDirectoryThenTheInstalledOne) {
  HostOptions given;
  given.data_dir = "/some/where";
  given.data_given = true;
  EXPECT_EQ(find_data_dir(given), "/some/where");
  HostOptions empty;
  empty.data_given = true;
  EXPECT_EQ(find_data_dir(empty), "");  // chdir("") fails: refused like a missing folder

  const std::string with_font = temp_path("with-font");
  mkdir(with_font.c_str(), 0755);
  write_temp("with-font/font.vnf", "x");
  ASSERT_EQ(chdir(with_font.c_str()), 0);
  EXPECT_EQ(find_data_dir(HostOptions{}), ".");

  const std::string without = temp_path("without-font");
  mkdir(without.c_str(), 0755);
  ASSERT_EQ(chdir(without.c_str()), 0);
  const std::string found = find_data_dir(HostOptions{});
  struct stat info {};
  EXPECT_EQ(stat((found + "/font.vnf").c_str(), &info), 0) << found;
}

TEST(HostSetup, ADriverThatShowsNothingToAPersonIsNoDisplay) {
  struct Case {
    const char *driver;
    bool user_named;
    bool refused;
  };
  const Case cases[] = {
      {"offscreen", false, true}, {"dummy", false, true},   {"x11", false, false},
      {"wayland", false, false},  {"KMSDRM", false, false}, {"fbcon", false, false},
      {"offscreen", true, false}, {"dummy", true, false},   {nullptr, false, false},
  };
  for (const Case &c : cases) {
    const std::string message = no_display_message(c.driver, c.user_named);
    EXPECT_EQ(!message.empty(), c.refused) << (c.driver ? c.driver : "(none)") << ": " << message;
  }
  EXPECT_NE(no_display_message("offscreen", false).find("DISPLAY"), std::string::npos);
}

// The library's memory-only driver, as if it had picked it by itself for want of a display.
TEST(HostSetup, TheLibrarysOwnNameForItsMemoryOnlyDriverIsRecognised) {
  bool tried = false;
  for (const char *driver : {"offscreen", "dummy"}) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) continue;
    tried = true;
    char name[64] = "";
    const char *chosen = SDL_VideoDriverName(name, sizeof name);
    EXPECT_STREQ(chosen, driver);
    EXPECT_FALSE(no_display_message(chosen, false).empty()) << driver;
    SDL_Quit();
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_TRUE(tried);
}

}  // namespace
