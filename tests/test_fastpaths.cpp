// The drawing shortcuts against the plain way: our fill and copy against the media library's
// own, and whole frames with the shortcuts against the same frames drawn without them.
#include "about.h"
#include "calc.h"
#include "knight.h"
#include "support.h"

#include <cstring>
#include <vector>

namespace {

std::string rect_text(const SDL_Rect &r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
         std::to_string(r.h);
}

std::vector<Uint8> pixels_of(const SDL_Surface *s) {
  const auto *p = static_cast<const Uint8 *>(s->pixels);
  return std::vector<Uint8>(p, p + s->pitch * s->h);
}

const SDL_Rect kRects[] = {
    {2, 3, 10, 5},  {-4, -2, 9, 6}, {15, 10, 20, 20}, {30, 30, 5, 5},
    {-10, 5, 5, 5}, {0, 0, 0, 0},   {0, 0, 40, 30},   {39, 29, 1, 1},
};

TEST(FastFill, FillsAndClipsAsTheLibraryDoes) {
  for (int depth : {8, 16, 24, 32}) {
    for (const SDL_Rect &r : kRects) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << " rect " << rect_text(r));
      SDL_Surface *ours = make_surface(40, 30, depth), *theirs = make_surface(40, 30, depth);
      fill_raw(ours, 0x5A5A5A5A);
      fill_raw(theirs, 0x5A5A5A5A);
      SDL_Rect a = r, b = r;
      const Uint32 colour = 0x00C3B2A1 & (depth == 32 ? 0xFFFFFFFFu : (1u << depth) - 1);
      fill_rect(ours, &a, colour);
      SDL_FillRect(theirs, &b, colour);
      EXPECT_EQ(pixels_of(ours), pixels_of(theirs));
      // SDL 1.2 writes the clipped rectangle back; SDL 2 leaves it alone.
      if (kMediaVersion == 1 && b.w > 0 && b.h > 0) {
        EXPECT_EQ(rect_text(a), rect_text(b));
      }
      SDL_FreeSurface(ours);
      SDL_FreeSurface(theirs);
    }
  }
}

TEST(FastBlit, CopiesAndClipsAsTheLibraryDoes) {
  const SDL_Rect sources[] = {{0, 0, 12, 9}, {-3, -2, 10, 10}, {5, 4, 30, 30}, {0, 0, 0, 0}};
  for (int depth : {16, 32}) {
    SDL_Surface *picture = make_surface(12, 9, depth);
    for (int i = 0; i < picture->pitch * picture->h; ++i) {
      static_cast<Uint8 *>(picture->pixels)[i] = static_cast<Uint8>(i * 37 + 11);
    }
    for (const SDL_Rect &src : sources) {
      for (const SDL_Rect &dst : kRects) {
        SCOPED_TRACE(testing::Message() << "depth " << depth << " from " << rect_text(src) << " to "
                                        << rect_text(dst));
        SDL_Surface *ours = make_surface(40, 30, depth), *theirs = make_surface(40, 30, depth);
        fill_raw(ours, 0x5A5A5A5A);
        fill_raw(theirs, 0x5A5A5A5A);
        SDL_Rect a = dst, b = dst, from = src;
        EXPECT_EQ(blit(picture, &src, ours, &a), 0);
        SDL_UpperBlit(picture, &from, theirs, &b);
        EXPECT_EQ(pixels_of(ours), pixels_of(theirs));
        EXPECT_EQ(rect_text(a), rect_text(b));
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
      }
    }
    SDL_FreeSurface(picture);
  }
}

// Gives a surface a colour key that no pixel has, which draws the same pixels but takes every
// shortcut away (they are for opaque pictures only).
void take_shortcuts_away(SDL_Surface *s) {
  if (s != nullptr) SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0x00010203);
}
void give_shortcuts_back(SDL_Surface *s) {
  if (s != nullptr) SDL_SetColorKey(s, 0, 0);
}

// Every surface a frame of the current scene copies from.
std::vector<SDL_Surface *> pictures_in_play() {
  std::vector<SDL_Surface *> all = {calc_bg, logo_picture, menu_bg, menu_wall};
  for (const DimEntry &d : dimensions) all.push_back(d.wallpaper);
  for (Window *w : {tour_win, calc_win, logo_win, credits_win}) all.push_back(w->surface);
  return all;
}

// Draws a frame (after letting the windows render) the fast way and the plain way.
void expect_same_frame(const char *scene) {
  SCOPED_TRACE(scene);
  run_frames(2);
  // Whatever the shortcuts leave undrawn would show this colour.
  fill_rect(front, nullptr, 0x00FF00FF);
  draw_frame();
  const std::vector<Uint8> fast = pixels_of(front);
  const std::vector<SDL_Surface *> all = pictures_in_play();
  for (SDL_Surface *s : all) take_shortcuts_away(s);
  for (Window *w : {tour_win, calc_win, logo_win, credits_win}) invalidate(w);  // the plain way
  process_render(dimensions[cur_dim].root);
  SDL_FillRect(front, nullptr, 0);
  draw_dim();
  draw_cursor(&cur);
  const std::vector<Uint8> plain = pixels_of(front);
  for (SDL_Surface *s : all) give_shortcuts_back(s);
  // The colour key of the plain way drops the unused fourth byte of a pixel, so the colours
  // are compared.
  const Uint32 colour = front->format->Rmask | front->format->Gmask | front->format->Bmask;
  ASSERT_EQ(fast.size(), plain.size());
  for (size_t at = 0; at + 4 <= fast.size(); at += 4) {
    Uint32 a, b;
    std::memcpy(&a, &fast[at], 4);
    std::memcpy(&b, &plain[at], 4);
    ASSERT_EQ(a & colour, b & colour)
        << "pixel (" << (at % front->pitch) / 4 << "," << at / front->pitch << ")";
  }
}

class FastFrames : public SessionTest {};

TEST_F(FastFrames, DrawTheSamePixelsAsThePlainWay) {
  expect_same_frame("first desktop");
  tour_win->active = tour_win->shown = 1;
  expect_same_frame("Knight's Tour");
  show_menu();
  run_frames(14);
  expect_same_frame("menu over the Knight's Tour");
  menu.open = 0;
  cur_dim = 1;
  calc_win->active = calc_win->shown = 1;
  expect_same_frame("calculator and About");
  calc_win->rect.x = -30;  // partly off the screen, over the About window
  logo_win->rect.x = 150;
  logo_win->rect.y = 150;
  expect_same_frame("windows overlapping and cut by the screen edges");
  cur_dim = 2;
  expect_same_frame("about desktop");
}

}  // namespace
