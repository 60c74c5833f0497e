// The desktop host's input. Three threads meet here: the main thread runs the filter while the
// media library reads the devices, the library's timer thread queues held releases, and the quit
// watcher posts the quit. Whoever rewrites the queue or adds to it from another thread holds
// `queue_writers`; the filter only ever tries it and never waits, so it can't deadlock with the
// other two whatever lock the library holds while it runs the filter.

#include "host/input.h"

#include <pthread.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// The standard controller layout's buttons, as the media library reports a gamepad when
// SDL12COMPAT_USE_GAME_CONTROLLERS is 1.
enum : int {
  PAD_A,
  PAD_B,
  PAD_X,
  PAD_Y,
  PAD_BACK,
  PAD_GUIDE,
  PAD_START,
  PAD_LEFTSTICK,
  PAD_RIGHTSTICK,
  PAD_LEFTSHOULDER,
  PAD_RIGHTSHOULDER,
  PAD_DPAD_UP,
  PAD_DPAD_DOWN,
  PAD_DPAD_LEFT,
  PAD_DPAD_RIGHT,
  PAD_BUTTONS
};

// clang-format off
// The bottom face button clicks, as a player expects; the right one cancels (Cross restarts).
constexpr int kPadToPsp[PAD_BUTTONS] = {
//  A           B          X            Y             Back        Guide     Start
    PSP_CIRCLE, PSP_CROSS, PSP_SQUARE,  PSP_TRIANGLE, PSP_SELECT, PSP_HOME, PSP_START,
//  L stick     R stick     L shoulder  R shoulder  d-pad up  down      left      right
    kNoButton,  kNoButton,  PSP_L,      PSP_R,      PSP_UP,   PSP_DOWN, PSP_LEFT, PSP_RIGHT,
};

struct KeyButton {
  SDLKey key;
  int button;
};
// Never the arrow keys, 's' or F10 to F15: the shell reads those itself.
constexpr KeyButton kKeyToPsp[] = {
    {SDLK_z, PSP_CIRCLE},    {SDLK_RETURN, PSP_CIRCLE},    {SDLK_SPACE, PSP_CIRCLE},
    {SDLK_x, PSP_CROSS},     {SDLK_BACKSPACE, PSP_CROSS},
    {SDLK_c, PSP_SQUARE},    {SDLK_v, PSP_TRIANGLE},
    {SDLK_q, PSP_L},         {SDLK_PAGEUP, PSP_L},
    {SDLK_e, PSP_R},         {SDLK_PAGEDOWN, PSP_R},
};
// clang-format on

// Events of the queue looked at in one go: more than SDL 1.2's queue holds (128); SDL 2's holds
// more, and a queue that fills this view is not merged into.
constexpr int kQueueView = 1024;
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Held by whoever rewrites the queue or adds to it from outside the filter.
std::mutex queue_writers;

// The handheld button event that stands for a key or gamepad button.
SDL_Event button_event(EventType type, int button) {
  SDL_Event event{};
  event.type = type;
  event.jbutton.type = type;
  event.jbutton.which = 0;
  event.jbutton.button = static_cast<Uint8>(button);
  event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

// ---- Short presses ----

// The handheld samples its controls on a thread of its own, so every press it reports lasts at
// least a sample. A quick click or a touchpad tap on a desktop can put press and release into
// the queue back to back, and the shell, which looks at the taskbar and the Start button only
// in frames without input, would never see it. So a release that comes sooner than
// shortest_press_ms after its press is held back until the press has lasted that long.
//
// Where the host drives the frames itself (a web page), a browser that is busy, or a page that
// is not being drawn, can hold the frames back for longer than that: there the host also counts
// the frames, and a release waits too until the shell has run the frames that take the press
// and the events queued before it, and one more.
constexpr int kMouseSlot = kButtonCount;  // one slot per handheld button, then the mouse
constexpr int kSlots = kMouseSlot + 1;
constexpr Uint32 kFramesAfterPress = 2;  // the frame that takes the press, one that sees it held
constexpr Uint32 kFrameCheckMs = 10;     // how often a release waiting for frames looks again

std::atomic<bool> frames_counted{false};  // the host reports its frames (input_frame_done)
std::atomic<Uint32> frames_done{0};       // frames run, counting on from any value (wraps)

struct HeldRelease {
  std::mutex lock;       // guards the fields below; never held while calling the library
  bool pending = false;  // a release waits in `event`
  SDL_Event event{};
  Uint32 pressed_at = 0;
  Uint32 frames_due = 0;  // frames_done once the shell has seen the press held
};
std::array<HeldRelease, kSlots> held;

// How long the release of the press in `slot` must still wait, in ms; 0 when it may go now.
// The caller holds slot.lock. Frame counts are compared as a difference, which wraps with them.
Uint32 still_to_wait(const HeldRelease &slot, Uint32 now) {
  const Uint32 lasted = now - slot.pressed_at;
  if (lasted < shortest_press_ms) return shortest_press_ms - lasted;
  const auto frames_short = static_cast<Sint32>(slot.frames_due - frames_done.load());
  return frames_counted && frames_short > 0 ? kFrameCheckMs : 0;
}

// The frame by which the shell will have seen a press queued now held: the events already in
// the queue take a frame each before it.
Uint32 frames_due_for_press() {
  if (!frames_counted) return 0;
  static SDL_Event queue[kQueueView];  // only the main thread runs the filter
  const int ahead = peek_events(queue, kQueueView);
  return frames_done + static_cast<Uint32>(ahead > 0 ? ahead : 0) + kFramesAfterPress;
}

// Takes the release waiting in a slot, if any.
bool take_held(HeldRelease &slot, SDL_Event *release) {
  std::lock_guard<std::mutex> guard(slot.lock);
  if (!slot.pending) return false;
  slot.pending = false;
  *release = slot.event;
  return true;
}

// Timer callback, on the media library's timer thread: queues a held release once it may go,
// else comes again when it may (the library calls it again after the time it returns).
Uint32 deliver_held(Uint32, void *param) {
  HeldRelease &slot = *static_cast<HeldRelease *>(param);
  SDL_Event release;
  {
    std::lock_guard<std::mutex> guard(slot.lock);
    if (!slot.pending) return 0;
    const Uint32 wait = still_to_wait(slot, SDL_GetTicks());
    if (wait > 0) return wait;
    slot.pending = false;
    release = slot.event;
  }
  std::lock_guard<std::mutex> guard(queue_writers);
  add_event(&release);
  return 0;  // done
}

// Decides whether a button event goes into the queue now: a press always (after any release
// of the same button still held back), a release unless its press was too short, in which
// case a timer queues it later.
bool deliver_now(const SDL_Event &event, int slot_index) {
  HeldRelease &slot = held[slot_index];
  const bool press = event.type == SDL_JOYBUTTONDOWN || event.type == SDL_MOUSEBUTTONDOWN;
  const Uint32 now = SDL_GetTicks();
  if (press) {
    SDL_Event release;
    if (take_held(slot, &release)) add_event(&release);
    const Uint32 frames_due = frames_due_for_press();
    std::lock_guard<std::mutex> guard(slot.lock);
    slot.pressed_at = now;
    slot.frames_due = frames_due;
    return true;
  }
  Uint32 wait = 0;
  {
    std::lock_guard<std::mutex> guard(slot.lock);
    wait = still_to_wait(slot, now);
    if (wait == 0) return true;
    slot.event = event;
    slot.pending = true;
  }
  if (SDL_AddTimer(wait, deliver_held, &slot)) return false;  // a timer id: queued later
  SDL_Event release;
  return take_held(slot, &release);  // no timer: queue it now after all
}

// Queues a mapped handheld button event, paced like any press.
void push_paced(EventType type, int button) {
  SDL_Event event = button_event(type, button);
  if (deliver_now(event, button)) add_event(&event);
}

// ---- Mouse motion ----

// A mouse reports its position a hundred times a second or more, the shell takes one event a
// frame, and the queue holds 128: unmerged, motion would fill the queue and the clicks and keys
// behind it would wait seconds or be lost. So a motion that finds a motion at the end of the
// queue replaces it. A motion followed by a key stays where it is: the key's press happens at
// that position. False, and the motion goes in as it is, when there is nothing to merge or the
// queue is being written by another thread right now.
bool merge_motion(const SDL_Event &motion) {
  std::unique_lock<std::mutex> guard(queue_writers, std::try_to_lock);
  if (!guard.owns_lock()) return false;
  static SDL_Event queue[kQueueView];  // only the main thread runs the filter
  const int n = peek_events(queue, kQueueView);
  if (n <= 0 || n == kQueueView || queue[n - 1].type != SDL_MOUSEMOTION) return false;
  if (take_events(queue, n) != n) return false;
  SDL_MouseMotionEvent &last = queue[n - 1].motion;
  const auto xrel = static_cast<decltype(last.xrel)>(last.xrel + motion.motion.xrel);
  const auto yrel = static_cast<decltype(last.yrel)>(last.yrel + motion.motion.yrel);
  last = motion.motion;
  last.xrel = xrel;
  last.yrel = yrel;
  add_events(queue, n);
  return true;
}

// ---- Quit ----

constexpr int kQuitWithinFrames = 8;  // a quit is taken at most this many frames after it comes

std::atomic<bool> quit_posted{false};  // a quit is on its way; the shell is about to end

// The shell takes one event a frame, so a quit behind a full queue would wait seconds, or find
// no room at all. The oldest few events, which a user still sees handled, stay; the rest go.
// The caller holds queue_writers.
void make_room_for_quit() {
  SDL_Event oldest[kQuitWithinFrames], rest[kQuitWithinFrames];
  if (peek_events(oldest, kQuitWithinFrames) < kQuitWithinFrames) return;
  take_events(oldest, kQuitWithinFrames);
  while (take_events(rest, kQuitWithinFrames) > 0) {
  }
  add_events(oldest, kQuitWithinFrames - 1);
}

// The watcher: waits for a quit signal and posts the quit, retrying while the queue isn't there
// yet (a signal during the first moments of the start).
void watch_quit_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kQuitSignals) sigaddset(&set, s);
  for (;;) {
    int signal_number = 0;
    if (sigwait(&set, &signal_number) != 0) continue;
    while (!post_quit()) SDL_Delay(10);
  }
}

}  // namespace

Uint32 shortest_press_ms = kDefaultShortestPressMs;

int key_to_button(SDLKey key) {
  for (const KeyButton &entry : kKeyToPsp) {
    if (entry.key == key) return entry.button;
  }
  return kNoButton;
}

int pad_to_button(int pad_button) {
  if (pad_button < 0 || pad_button >= PAD_BUTTONS) return kNoButton;
  return kPadToPsp[pad_button];
}

int start_input() {
  if (SDL_InitSubSystem(SDL_INIT_TIMER) < 0) return -1;
  set_event_filter(host_event_filter);
  return 0;
}

// Events the library has just read from the devices pass through here; events the program
// pushes itself do not, so a pushed button event is never mapped twice.
int host_event_filter(const SDL_Event *event) {
  if (is_wheel(*event)) return 0;  // a turn of the wheel is no click
  // A held key is one press and one release, as the handheld's buttons are; repeats would press
  // a button again and again, and held arrow keys would fill the queue so the idle step stops.
  if (is_key_repeat(*event)) return 0;
  switch (event->type) {
    case SDL_MOUSEMOTION: return merge_motion(*event) ? 0 : 1;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return deliver_now(*event, kMouseSlot) ? 1 : 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int button = key_to_button(event->key.keysym.sym);
      if (button == kNoButton) return 1;
      push_paced(event->type == SDL_KEYDOWN ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP, button);
      return 0;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      const int button = gamepads_in_standard_layout() ? pad_to_button(event->jbutton.button)
                                                       : event->jbutton.button;
      if (button < 0 || button >= kMouseSlot) return 0;  // no handheld button to stand for
      push_paced(event->type, button);
      return 0;
    }
    case SDL_QUIT: {
      // The window was closed. Another thread writing the queue now means a quit is being
      // posted or a release queued; then the room is made for this quit all the same, or soon.
      std::unique_lock<std::mutex> guard(queue_writers, std::try_to_lock);
      if (guard.owns_lock()) make_room_for_quit();
      quit_posted = true;
      return 1;
    }
    default: return 1;
  }
}

void block_quit_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kQuitSignals) sigaddset(&set, s);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void start_quit_watcher() {
  static std::once_flag started;
  std::call_once(started, [] { std::thread(watch_quit_signals).detach(); });
}

bool post_quit() {
  if (quit_posted) return true;
  std::lock_guard<std::mutex> guard(queue_writers);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  make_room_for_quit();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  if (!add_event(&quit)) return false;
  quit_posted = true;
  return true;
}

void input_frame_done() {
  frames_counted = true;
  ++frames_done;
}

void input_reset() {
  for (HeldRelease &slot : held) {
    std::lock_guard<std::mutex> guard(slot.lock);
    slot.pending = false;
  }
  quit_posted = false;
  frames_counted = false;
}
