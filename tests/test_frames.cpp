// The pictures we show are the pictures we test: the README's tour, replayed into the shell,
// gives the frames it names, and every pixel of each must equal the stored reference for the
// screen's depth (docs/frames/32, 16 and 8; scripts/frames.sh makes them anew after an intended
// change). So does the recorded session of tests/recordings, to its frames in
// tests/recordings/session/. A frame that differs is written next to the build, with a picture
// of where it differs.
#include "png_picture.h"
#include "recording.h"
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
void expect_reference(const std::string &folder, const std::string &name) {
  const RgbPicture shown = rgb_picture(front);
  const std::string reference_path = depth_folder(folder) + "/" + name;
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
  // frames-failed/frames/32 for the tour's, frames-failed/session/32 for the session's
  const std::string out =
      depth_folder(std::string(VANTREL_FRAMES_OUT) + folder.substr(folder.rfind('/')));
  make_folders(out);
  const std::string base = out + "/" + name.substr(0, name.rfind('.'));
  write_png(shown, base + ".png");
  write_png(diff, base + "-diff.png");
  ADD_FAILURE() << name << ": " << differing
                << (differing == 1 ? " pixel differs" : " pixels differ") << " from "
                << reference_path << named.str() << "\n  the frame and a diff picture: " << base
                << ".png, " << base << "-diff.png";
}

// Replays the recording and compares every frame it names with its reference in `folder`.
void expect_replayed_frames(const std::string &recording_file, const std::string &folder) {
  Recording recording;
  std::string error;
  ASSERT_TRUE(read_recording(recording_file, &recording, &error)) << error;
  int shots = 0;
  const bool played = play_recording(
      recording,
      [&](long, const std::vector<std::string> &names) {
        for (const std::string &name : names) {
          SCOPED_TRACE(name);
          expect_reference(folder, name);
          ++shots;
        }
        return true;
      },
      &error);
  EXPECT_TRUE(played) << error;
  EXPECT_EQ(shots, static_cast<int>(recording.names.size()));
  EXPECT_GT(shots, 0);
}

class Frames : public SessionTest {};

TEST_F(Frames, TheReadmeTourShowsTheReferenceFrames) {
  expect_replayed_frames(VANTREL_RECORDINGS_DIR "/readme-tour.vrec", VANTREL_FRAMES_DIR);
}

// Recorded once, replayed on every build and screen to the same frames.
TEST_F(Frames, TheRecordedSessionReplaysToItsFrames) {
  expect_replayed_frames(VANTREL_RECORDINGS_DIR "/session.vrec", VANTREL_RECORDINGS_DIR "/session");
}

}  // namespace
