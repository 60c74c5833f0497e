#include "support.h"

#include "display_watch.h"

#include "pixelbuffer.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

// Counting stand-ins for the library's lock calls: the executable's definitions win over the
// shared library's, and pass every call on to it unless a test has turned that off.
int lock_calls = 0;
int unlock_calls = 0;

namespace {

bool forward_locks = true;

}  // namespace

// The library's function is looked up once, on the first call. While forwarding is off, the call
// returns 0, the library's success value, and nothing is locked.
extern "C" int SDL_LockSurface(SDL_Surface *surface) {
  using Fn = int (*)(SDL_Surface *);
  static auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_LockSurface"));
  ++lock_calls;
  return forward_locks ? real(surface) : 0;
}

extern "C" void SDL_UnlockSurface(SDL_Surface *surface) {
  using Fn = void (*)(SDL_Surface *);
  static auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_UnlockSurface"));
  ++unlock_calls;
  if (forward_locks) real(surface);
}

// The surface must not be null. The old flags are saved before the new ones are ORed in, and the
// counters go back to 0 here, so a test counts only the calls made while the fake flags stand.
FakeLockFlags::FakeLockFlags(SDL_Surface *surface, Uint32 flags)
    : surface_(surface), flags_(surface->flags) {
  surface->flags |= flags;
  forward_locks = false;
  lock_calls = unlock_calls = 0;
}

// Writes back the whole saved flags word, so any other flag set on the surface meanwhile goes too;
// the counters keep their values for the test to read.
FakeLockFlags::~FakeLockFlags() {
  surface_->flags = flags_;
  forward_locks = true;
}

// Non-positive sizes give no cells. FontFile(4, 6) holds 128 * 4 * 6 = 3072 cells, while
// FontFile(0, 6) holds none, though width and height keep the values given.
FontFile::FontFile(int w, int h, int fill_value)
    : width(w),
      height(h),
      fill(fill_value),
      cells(static_cast<size_t>(128) * (w > 0 ? w : 0) * (h > 0 ? h : 0), 0) {}

void FontFile::ink(int code, int col, int row, int32_t value) {
  // Cells run glyph by glyph, and each glyph runs column by column. With 4 x 6 glyphs, code 33,
  // column 2, row 4 is cell (33 * 4 + 2) * 6 + 4 = 808. Callers keep code below 128, col below
  // width and row below height.
  cells[(static_cast<size_t>(code) * width + col) * height + row] = value;
}

void FontFile::block(int code, int c0, int c1, int r0, int r1) {
  for (int c = c0; c <= c1; ++c) {
    for (int r = r0; r <= r1; ++r) ink(code, c, r);
  }
}

std::string FontFile::bytes() const {
  std::string out;
  // Each value goes out as 4 bytes, lowest first, so width 4 becomes 04 00 00 00 whatever the
  // host's byte order.
  auto put = [&out](int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(u >> (8 * i)));
  };
  // A header of four values comes first, then the cells: 16 + 4 * 3072 = 12304 bytes for a 4 x 6
  // font.
  put(magic);
  put(width);
  put(height);
  put(fill);
  for (int32_t c : cells) put(c);
  return out;
}

std::string FontFile::write(const std::string &name, size_t size) const {
  const std::string all = bytes();
  // A size at or beyond the full length writes it all, since substr stops at the end; a smaller
  // size writes a cut-off file for the loader.
  return write_temp(name, size == std::string::npos ? all : all.substr(0, size));
}

namespace {

// This process's temporary folder, made on first use.
const std::string &temp_folder() {
  // Made once per process, the first time a path is asked for; mkdtemp fills in the Xs with a
  // unique name, and failure aborts the run.
  static const std::string dir = [] {
    char pattern[] = "/tmp/vantrel-test-XXXXXX";
    const char *made = mkdtemp(pattern);
    if (made == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    return std::string(made);
  }();
  return dir;
}
// Set by temp_path, so remove_temp_folder does not make the folder (temp_folder makes it on its
// first call) only to remove it.
bool temp_folder_made = false;

}  // namespace

std::string temp_path(const std::string &name) {
  temp_folder_made = true;
  return temp_folder() + "/" + name;
}

void remove_temp_folder() {
  if (!temp_folder_made) return;
  // Tests chdir into folders of their own; leave them before removing them.
  if (chdir("/") != 0) return;
  std::error_code ignored;
  std::filesystem::remove_all(temp_folder(), ignored);
}

std::string write_temp(const std::string &name, const std::string &bytes) {
  const std::string path = temp_path(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

SDL_Surface *make_surface(int w, int h, int depth) {
  switch (depth) {
    case 8: return SDL_CreateRGBSurface(0, w, h, 8, 0, 0, 0, 0);
    case 16: return SDL_CreateRGBSurface(0, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    default: return SDL_CreateRGBSurface(0, w, h, depth, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  }
}

Uint32 raw_pixel(const SDL_Surface *surface, int x, int y) {
  const int bpp = surface->format->BytesPerPixel;
  const auto *p = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch + x * bpp;
  Uint32 value = 0;
  // Bytes are joined lowest first, so 11 22 33 at 24 bits reads as 0x332211. (x, y) must lie
  // within the surface.
  for (int i = 0; i < bpp; ++i) value |= static_cast<Uint32>(p[i]) << (8 * i);
  return value;
}

void fill_raw(SDL_Surface *surface, Uint32 value) {
  const int bpp = surface->format->BytesPerPixel;
  for (int y = 0; y < surface->h; ++y) {
    auto *row = static_cast<Uint8 *>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      // Writes the low bytes of value into each pixel, lowest first: 0x00FF00 at 16 bits becomes
      // the bytes 00 FF. Row padding past w * bpp is left as it was.
      for (int i = 0; i < bpp; ++i) row[x * bpp + i] = static_cast<Uint8>(value >> (8 * i));
    }
  }
}

std::ostream &operator<<(std::ostream &out, const Rgb &c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

namespace {

Rgb stored_in(const SDL_PixelFormat *format, Rgb c) {
  auto *f = const_cast<SDL_PixelFormat *>(format);  // the library only reads it
  Uint8 r, g, b;
  // Mapping the colour to a pixel and reading that pixel back gives exactly what the format can
  // hold, an 8-bit surface's palette entry included.
  SDL_GetRGB(
      SDL_MapRGB(f, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b)), f,
      &r, &g, &b);
  return {r, g, b};
}

}  // namespace

bool operator==(const Seen &seen, const Rgb &colour) {
  // The expected colour is rounded in the pixel's own format, the one carried in the Seen.
  return seen.rgb == stored_in(seen.format, colour);
}

std::ostream &operator<<(std::ostream &out, const Seen &seen) {
  return out << seen.rgb << " at " << int(seen.format->BitsPerPixel) << " bits";
}

Rgb stored(const SDL_Surface *surface, Rgb colour) { return stored_in(surface->format, colour); }

SDL_Surface *as_blitted(SDL_Surface *picture) {
  SDL_Surface *out = new_surface_like(front, picture->w, picture->h);
  SDL_FillRect(out, nullptr, 0);
  SDL_UpperBlit(picture, nullptr, out, nullptr);
  return out;
}

Rgb blitted(Rgb colour) {
  // A 1 x 1 24-bit picture holds the colour exactly; both surfaces are freed before returning. It
  // needs front set, as ScreenTest::SetUp sets it.
  SDL_Surface *one = make_surface(1, 1, 24);
  SDL_FillRect(one, nullptr, SDL_MapRGB(one->format, colour.r, colour.g, colour.b));
  SDL_Surface *shown = as_blitted(one);
  const Rgb out = rgb_at(shown, 0, 0).rgb;
  SDL_FreeSurface(shown);
  SDL_FreeSurface(one);
  return out;
}

Seen rgb_at(const SDL_Surface *surface, int x, int y) {
  Uint8 r, g, b;
  SDL_GetRGB(raw_pixel(surface, x, y), surface->format, &r, &g, &b);
  return {{r, g, b}, surface->format};
}

int count_colour(const SDL_Surface *surface, const SDL_Rect &area, Rgb colour) {
  // Rounded once here, so each pixel is compared by plain rgb without being mapped again. An empty
  // area counts 0, and the area must lie within the surface.
  const Rgb want = stored(surface, colour);
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) n += rgb_at(surface, x, y).rgb == want;
  }
  return n;
}

void expect_probes(const SDL_Surface *surface, std::initializer_list<Probe> probes) {
  for (const Probe &p : probes) {
    const Seen got = rgb_at(surface, p.x, p.y);
    EXPECT_EQ(got, p.colour) << p.what << ": expected " << stored(surface, p.colour) << " at ("
                             << p.x << "," << p.y << "), got " << got;
  }
}

void ScreenTest::SetUp() {
  vn_reset();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  front = SDL_SetVideoMode(kScreenWidth, kScreenHeight, screen_depth, SDL_SWSURFACE);
  ASSERT_NE(front, nullptr) << SDL_GetError();
  FontFile blocks(4, 6);
  // Codes 33 to 126 each get columns 0-2 and rows 0-4 inked; the other codes stay blank.
  for (int code = 33; code < 127; ++code) blocks.block(code, 0, 2, 0, 4);
  const std::string path = blocks.write("blocks.vnf");
  font = SDL_InitFont(path.c_str());
  menu_font = SDL_InitFont(path.c_str());
  ASSERT_NE(font, nullptr);
  SDL_FillRect(front, nullptr, 0);
  // Zeroed last, so calls made during set-up do not count toward a test's totals.
  lock_calls = unlock_calls = 0;
}

void ScreenTest::TearDown() {
  for (SDL_Surface *s : pictures_) SDL_FreeSurface(s);
  SDL_FreeFont(font);
  SDL_FreeFont(menu_font);
  SDL_Quit();
  vn_reset();
}

SDL_Surface *ScreenTest::picture(int w, int h, Rgb colour) {
  SDL_Surface *s = new_surface_like(front, w, h);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
  pictures_.push_back(s);
  return s;
}

SDL_Surface *ScreenTest::given_to_shell(SDL_Surface *picture) {
  // Every copy of the pointer leaves the list, so TearDown does not free the picture a second
  // time.
  pictures_.erase(std::remove(pictures_.begin(), pictures_.end(), picture), pictures_.end());
  return picture;
}

std::string data_dir() { return VANTREL_DATA_DIR; }

void SessionTest::SetUp() {
  vn_reset();
  if (program_ != nullptr) {
    ASSERT_TRUE(add_program(program_));
  }
  forget_received();
  ASSERT_EQ(chdir(data_dir().c_str()), 0) << data_dir();
  ASSERT_EQ(vn_startup(), 0) << startup_error;
  // Set only once startup has succeeded, so TearDown shuts down only a shell that started.
  running_ = true;
  whole_frame_check.enabled = true;
  // Events queued during startup are thrown away, so each test begins with an empty queue.
  drain_events();
}

void SessionTest::TearDown() {
  EXPECT_EQ(whole_frame_check.failures, 0)
      << "a frame drawn in part differs from the frame drawn whole, first at ("
      << whole_frame_check.x << "," << whole_frame_check.y << ")";
  forget_received();
  if (running_) vn_shutdown();
  vn_reset();
}

bool run_frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (vn_frame() == 0) return false;
  }
  return true;
}

void drain_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
  }
}

namespace {
// A failed add_event ends only this helper, not the calling test.
void push(SDL_Event &e) { ASSERT_TRUE(add_event(&e)); }
}  // namespace

void push_joy_button(int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  e.jbutton.button = static_cast<Uint8>(button);
  e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  push(e);
}

void push_joy_press(int button) {
  push_joy_button(button, true);
  push_joy_button(button, false);
}

void push_axis(int axis_number, int value) {
  SDL_Event e{};
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.axis = static_cast<Uint8>(axis_number);
  e.jaxis.value = static_cast<Sint16>(value);
  push(e);
}

void push_mouse_motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  // Negative coordinates wrap in the cast: -1 becomes 65535.
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  push(e);
}

void push_mouse_button(int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  push(e);
}

void push_key(SDLKey key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  push(e);
}

void push_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
}

void move_cursor(int x, int y) {
  push_mouse_motion(x, y);
  run_frames(1);
}

void click_circle() {
  push_joy_press(1);
  run_frames(2);
}

void press_and_release(int button) {
  push_joy_button(button, true);
  run_frames(2);
  push_joy_button(button, false);
  run_frames(1);
}

void mouse_click(int x, int y) {
  push_mouse_button(x, y, true);
  run_frames(2);
  push_mouse_button(x, y, false);
  run_frames(1);
}

void open_menu() {
  mouse_click(440, 260);
  run_frames(12);
  ASSERT_EQ(menu.open, 1);
  ASSERT_LT(menu.popup.y, 26);
}

int entry_y(int j) {
  int y = menu.popup.y;
  // Each earlier entry takes its icon's height plus 5 rows, or 5 rows without an icon, and the
  // result is the middle of entry j's icon. With the popup at 10 and 32-row icons, entry 2 gives
  // 10 + 37 + 37 + 16 = 100.
  for (int i = 0; i < j; ++i) y += (menu.items[i].icon != nullptr ? menu.items[i].icon->h : 0) + 5;
  return y + (menu.items[j].icon != nullptr ? menu.items[j].icon->h / 2 : 0);
}

void launch(int entry) {
  open_menu();
  move_cursor(390, entry_y(entry));
  press_and_release(1);
  run_frames(2);
}
