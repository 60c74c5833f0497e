// The pictures we show are the pictures we test: the README's tour, played into the shell, gives
// the frames it names, and every pixel of each must equal the stored reference for the screen's
// depth (docs/frames/32, 16 and 8; scripts/frames.sh makes them anew after an intended change).
// A frame that differs is written next to the build, with a picture of where it differs.
#include "png_picture.h"
#include "script.h"
#include "support.h"

#include <sys/stat.h>

#include <sstream>
#include <string>

namespace {

constexpr int kNamedPixels = 5;    // differing pixels a failure names
constexpr Rgb kDifference = kRed;  // where the diff picture marks a differing pixel
constexpr int kDimmed = 4;         // the rest of the diff picture, at a quarter of its light

std::string depth_folder(const std::string &root) {
  return root + "/" + std::to_string(front->format->BitsPerPixel);
}

void make_folders(const std::string &path) {
  for (size_t at = 1; at != std::string::npos; at = path.find('/', at + 1)) {
    mkdir(path.substr(0, at).c_str(), 0755);
  }
  mkdir(path.c_str(), 0755);
}

std::string text(Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Compares the screen with the reference; on a difference, says where, and writes the frame
// and a diff picture (differences red, the rest dimmed) into the build.
void expect_reference(const std::string &name) {
  const RgbPicture shown = rgb_picture(front);
  const std::string reference_path = depth_folder(VANTREL_FRAMES_DIR) + "/" + name;
  RgbPicture reference;
  std::string error;
  ASSERT_TRUE(read_png(reference_path, &reference, &error))
      << reference_path << ": " << error << " (scripts/frames.sh makes the references)";
  ASSERT_EQ(reference.w, shown.w);
  ASSERT_EQ(reference.h, shown.h);
  RgbPicture diff = shown;
  std::ostringstream named;
  int differing = 0;
  for (int y = 0; y < shown.h; ++y) {
    for (int x = 0; x < shown.w; ++x) {
      const Rgb want = reference.at(x, y), got = shown.at(x, y);
      if (want == got) {
        diff.set(x, y, {got.r / kDimmed, got.g / kDimmed, got.b / kDimmed});
        continue;
      }
      diff.set(x, y, kDifference);
      if (differing++ < kNamedPixels) {
        named << "\n  expected " << text(want) << " at " << x << "," << y << ", got " << text(got);
      }
    }
  }
  if (differing == 0) return;
  const std::string out = depth_folder(VANTREL_FRAMES_OUT);
  make_folders(out);
  const std::string base = out + "/" + name.substr(0, name.rfind('.'));
  write_png(shown, base + ".png");
  write_png(diff, base + "-diff.png");
  ADD_FAILURE() << name << ": " << differing
                << (differing == 1 ? " pixel differs" : " pixels differ") << " from "
                << reference_path << named.str() << "\n  the frame and a diff picture: " << base
                << ".png, " << base << "-diff.png";
}

class Frames : public SessionTest {};

TEST_F(Frames, TheReadmeTourShowsTheReferenceFrames) {
  int shots = 0;
  std::string error;
  const bool played = play_script(
      kReadmeTour,
      [&shots](const std::string &name) {
        SCOPED_TRACE(name);
        expect_reference(name);
        ++shots;
        return true;
      },
      &error);
  EXPECT_TRUE(played) << error;
  EXPECT_GT(shots, 0);
}

}  // namespace
