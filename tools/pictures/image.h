// Pictures under construction: a plain array of colours with fractional channels, so layers can
// be blended without rounding at every step, and the few painting operations the generator
// needs. Nothing here touches the media library; write_bmp() in mkpictures.cpp rounds and saves.

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pictures {

// A colour with channels on the 0..255 scale; fractions survive until the picture is saved.
struct Colour {
  double r, g, b;
};

constexpr Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Colour scaled(Colour c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// One point of a colour ramp: the colour at position `at` (0..1).
struct Stop {
  double at;
  Colour colour;
};

// The colour at position t of a ramp whose stops are sorted by position; clamped at both ends.
template <std::size_t N>
Colour ramp(const std::array<Stop, N> &stops, double t) {
  static_assert(N >= 1, "a ramp needs a colour");
  if (t <= stops[0].at) return stops[0].colour;
  for (std::size_t k = 1; k < N; ++k) {
    if (t <= stops[k].at) {
      const double span = stops[k].at - stops[k - 1].at;
      return mix(stops[k - 1].colour, stops[k].colour, span > 0 ? (t - stops[k - 1].at) / span : 1);
    }
  }
  return stops[N - 1].colour;
}

class Image {
 public:
  Image(int w, int h, Colour fill = {0, 0, 0})
      : w_(w), h_(h), pixels_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  int w() const { return w_; }
  int h() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  Colour at(int x, int y) const { return pixels_[index(x, y)]; }

  // Writes outside the picture are dropped, so shapes may run over its edges.
  void set(int x, int y, Colour c) {
    if (inside(x, y)) pixels_[index(x, y)] = c;
  }

  // Lays c over the pixel with opacity a (0 leaves it, 1 replaces it).
  void blend(int x, int y, Colour c, double a) {
    if (!inside(x, y) || a <= 0) return;
    pixels_[index(x, y)] = mix(pixels_[index(x, y)], c, std::min(a, 1.0));
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
  }

  int w_, h_;
  std::vector<Colour> pixels_;
};

// The share of pixel (x, y) that a shape covers, from a 4 x 4 grid of samples inside it; the
// shape is a predicate over continuous coordinates, pixel centres at half-integers.
template <typename Shape>
double coverage(const Shape &shape, int x, int y) {
  constexpr int kSamples = 4;  // per axis
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      if (shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
    }
  }
  return static_cast<double>(hits) / (kSamples * kSamples);
}

// Paints the pixels of the rectangle [x0, x1) x [y0, y1) that the shape covers with the colour
// paint(x, y) gives, anti-aliased along the shape's edge, at the given opacity.
template <typename Shape, typename Paint>
void fill_shape(Image &image, int x0, int y0, int x1, int y1, const Shape &shape,
                const Paint &paint, double opacity = 1.0) {
  for (int y = std::max(y0, 0); y < std::min(y1, image.h()); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, image.w()); ++x) {
      const double a = coverage(shape, x, y);
      if (a > 0) image.blend(x, y, paint(x, y), a * opacity);
    }
  }
}

inline void fill_rect(Image &image, int x, int y, int w, int h, Colour c) {
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) image.set(column, row, c);
  }
}

// Deterministic noise for textures: a hash of the coordinates and a seed, 0..1.
inline double grain(int x, int y, uint32_t seed) {
  uint32_t v = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               seed * 83492791u;  // unsigned, so the products wrap
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  v ^= v >> 15;
  return (v & 0xFFFFu) / 65535.0;
}

}  // namespace pictures
