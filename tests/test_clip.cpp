// Every drawing routine of the shell's own honours the target's clip rectangle as the library's
// fill and blit do: clipped, it draws exactly what it draws unclipped inside the rectangle and
// nothing outside it. A frame that moves only the cursor draws with the screen clipped to the
// cursor's places and relies on it.
#include "pixelbuffer.h"
#include "support.h"
#include "vnfont.h"

#include <algorithm>
#include <vector>

namespace {

constexpr Uint32 kMarker = 0x5A;  // a raw pixel value none of the drawings write
constexpr Rgb kInk = kWhite;

// Clip rectangles cutting through every drawing below: across its edges and inside it.
const SDL_Rect kClips[] = {{7, 3, 20, 9}, {0, 0, 3, 3}, {30, 6, 1, 1}, {12, 0, 50, 40}};

class Clip : public ScreenTest {
 protected:
  // The screen as `draw` leaves it from the marker, with the clip rectangle given or none.
  std::vector<Uint32> drawn(void (*draw)(SDL_Surface *, SDL_Surface *), const SDL_Rect *clip) {
    fill_raw(front, kMarker);
    SDL_SetClipRect(front, clip);
    draw(front, picture_);
    SDL_SetClipRect(front, nullptr);
    std::vector<Uint32> pixels;
    for (int y = 0; y < kSeenHeight; ++y) {
      for (int x = 0; x < kSeenWidth; ++x) pixels.push_back(raw_pixel(front, x, y));
    }
    return pixels;
  }
  void SetUp() override {
    ScreenTest::SetUp();
    picture_ = picture(64, 32, kBlue);
  }
  static constexpr int kSeenWidth = 80, kSeenHeight = 48;  // px looked at, beyond every drawing
  SDL_Surface *picture_ = nullptr;
};

struct Drawing {
  const char *name;
  void (*draw)(SDL_Surface *screen, SDL_Surface *picture);
};

const Drawing kDrawings[] = {
    {"fill_rect",
     [](SDL_Surface *s, SDL_Surface *) {
       SDL_Rect r = make_rect(2, 1, 60, 30);
       fill_rect(s, &r, map_rgb(s, kInk));
     }},
    {"fill_around", [](SDL_Surface *s, SDL_Surface *p) { fill_around(s, p, map_rgb(s, kInk)); }},
    {"blit, a plain copy",
     [](SDL_Surface *s, SDL_Surface *p) {
       SDL_Rect at = make_rect(1, 2, 0, 0);
       blit(p, nullptr, s, &at);
     }},
    {"blit with a colour key",
     [](SDL_Surface *s, SDL_Surface *p) {
       SDL_SetColorKey(p, SDL_SRCCOLORKEY, 0);
       SDL_Rect at = make_rect(1, 2, 0, 0);
       blit(p, nullptr, s, &at);
       SDL_SetColorKey(p, 0, 0);
     }},
    {"draw_line", [](SDL_Surface *s, SDL_Surface *) { draw_line(s, 0, 5, 70, map_rgb(s, kInk)); }},
    {"SDL_PrintText",
     [](SDL_Surface *s, SDL_Surface *) {
       SDL_PrintText(s, font, 3, 2, map_rgb(s, kInk), "MMMMMMMMMMMM\nMMMMMMMMMMMM");
     }},
    {"SDL_PrintTextScaled",
     [](SDL_Surface *s, SDL_Surface *) {
       SDL_PrintTextScaled(s, font, 3, 2, 10, 14, map_rgb(s, kInk), "MMMMM");
     }},
};

TEST_F(Clip, EveryDrawingDrawsInsideTheClipRectangleWhatItDrawsUnclippedAndNothingOutside) {
  for (const Drawing &d : kDrawings) {
    const std::vector<Uint32> whole = drawn(d.draw, nullptr);
    ASSERT_NE(std::count(whole.begin(), whole.end(), kMarker), static_cast<long>(whole.size()))
        << d.name << " draws nothing where the test looks";
    for (const SDL_Rect &clip : kClips) {
      SCOPED_TRACE(testing::Message() << d.name << ", clipped to " << clip.x << "," << clip.y << " "
                                      << clip.w << "x" << clip.h);
      const std::vector<Uint32> clipped = drawn(d.draw, &clip);
      for (int y = 0; y < kSeenHeight; ++y) {
        for (int x = 0; x < kSeenWidth; ++x) {
          const bool inside =
              x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
          const Uint32 want = inside ? whole[y * kSeenWidth + x] : kMarker;
          ASSERT_EQ(clipped[y * kSeenWidth + x], want) << "at (" << x << "," << y << ")";
        }
      }
    }
  }
}

}  // namespace
