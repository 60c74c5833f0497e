// Recordings: the reader refuses what it can't replay exactly, with a line naming what and
// where; what it reads it writes back the same; a live session recorded is the committed file,
// line for line; and a recording replays to the frames the live session showed, frame by frame.
#include "recording.h"
#include "support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string read_all(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string refused(const std::string &text) {
  Recording recording;
  std::string error;
  if (parse_recording(text.data(), text.size(), &recording, &error)) return "(read)";
  return error;
}

TEST(RecordingReader, RefusesABadRecordingWithWhatAndWhere) {
  struct Case {
    const char *text;
    const char *message;
  };
  const Case cases[] = {
      {"", "line 1: empty: not a recording"},
      {"vantrel-input 1", "line 1: cut short: the last line has no end"},
      {"vantrel-input 1\n3 press 1\n5 release", "line 3: cut short: the last line has no end"},
      {"vantrel-input 2\n", "line 1: version 2 is newer than this shell reads (1)"},
      {"vantrel-input x\n", "line 1: not a recording: the first line must be \"vantrel-input 1\""},
      {"BM6\x01\x7f\n", "line 1: not a recording: the first line must be \"vantrel-input 1\""},
      {"vantrel-input 1\n3 jump 4\n", "line 2: unknown word \"jump\""},
      {"vantrel-input 1\n3 \x1b[2J\n", "line 2: unknown word \"?[2J\""},
      {"vantrel-input 1\n9 press 1\n# a comment\n\n4 release 1\n",
       "line 5: frame 4 goes back (line 2 was at frame 9)"},
      {"vantrel-input 1\n9 press 1\n9 release 1\n", "line 3: a second input for frame 9"},
      {"vantrel-input 1\n0 press 1\n",
       "line 2: a line begins with its frame number, 1 to 999999999, not \"0\""},
      {"vantrel-input 1\n1000000000 quit\n",
       "line 2: a line begins with its frame number, 1 to 999999999, not \"1000000000\""},
      {"vantrel-input 1\n-3 quit\n",
       "line 2: a line begins with its frame number, 1 to 999999999, not \"-3\""},
      {"vantrel-input 1\n4\n", "line 2: frame 4 has no word"},
      {"vantrel-input 1\n4 press 256\n", "line 2: \"press\" takes: press BUTTON (0 to 255)"},
      {"vantrel-input 1\n4 press\n", "line 2: \"press\" takes: press BUTTON (0 to 255)"},
      {"vantrel-input 1\n4 motion 1 2 3\n", "line 2: \"motion\" takes: motion X Y"},
      {"vantrel-input 1\n4 axis 0 40000\n",
       "line 2: \"axis\" takes: axis AXIS (0 to 255) VALUE (-32768 to 32767)"},
      {"vantrel-input 1\n4 quit now\n", "line 2: \"quit\" takes: quit"},
      {"vantrel-input 1\n4 keys left middle\n",
       "line 2: unknown key \"middle\"; \"keys\" takes: keys [left] [right] [up] [down] [s]"},
      {"vantrel-input 1\n4 shot ../../etc/passwd\n",
       "line 2: \"shot\" takes: shot NAME, a name of letters, digits, '.', '-' and '_' not "
       "starting with '.'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(refused(c.text), c.message);
  }
}

TEST(RecordingReader, RefusesWhatIsNoRegularFileOrFarTooLarge) {
  const std::string folder = temp_path("a-folder.vrec");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string pipe = temp_path("a-pipe.vrec");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const std::string large = temp_path("large.vrec");
  ASSERT_EQ(truncate(write_temp("large.vrec", "vantrel-input 1\n").c_str(), kMaxRecordingBytes + 1),
            0);
  struct Case {
    std::string path, message;
  };
  const Case cases[] = {
      {folder, "\"" + folder + "\": not a regular file"},
      {pipe, "\"" + pipe + "\": not a regular file"},
      {large,
       "\"" + large + "\": 8388609 bytes is far too large for a recording (8388608 at most)"},
      {temp_path("none.vrec"),
       "\"" + temp_path("none.vrec") + "\": cannot open it: No such file or directory"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    Recording recording;
    std::string error;
    EXPECT_FALSE(read_recording(c.path, &recording, &error));
    EXPECT_EQ(error, c.message);
  }
}

TEST(RecordingReader, WritesBackWhatItReads) {
  const std::string text =
      "vantrel-input 1\n1 press 0\n2 release 13\n3 motion 0 65535\n4 mouse-down 479 271\n"
      "5 mouse-up -5 7\n6 axis 1 -32768\n7 key-down\n8 key-up\n9 other\n10 keys\n"
      "11 keys left right up down s\n11 shot a-b_c.png\n12 keys up s\n13 quit\n";
  Recording recording;
  std::string error;
  ASSERT_TRUE(parse_recording(text.data(), text.size(), &recording, &error)) << error;
  std::string written = recording_header();
  for (const RecordedInput &input : recording.inputs) written += input_line(input, recording);
  EXPECT_EQ(written, text);
  EXPECT_EQ(recording.last_frame, 13);

  // Lines ended as some editors end them read the same.
  const std::string crlf = "vantrel-input 1\r\n3 press 1\r\n";
  ASSERT_TRUE(parse_recording(crlf.data(), crlf.size(), &recording, &error)) << error;
  ASSERT_EQ(recording.inputs.size(), 1u);
  EXPECT_EQ(input_line(recording.inputs[0], recording), "3 press 1\n");
}

// What the recorder writes, kept for the test.
std::string recorded;
bool keep_line(const std::string &line) {
  recorded += line;
  return true;
}

// The lines a recorder writes for the file: no comments, no blank lines, no shots.
std::string inputs_only(const std::string &text) {
  std::istringstream in(text);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.find(" shot ") != std::string::npos) continue;
    kept += line + "\n";
  }
  return kept;
}

// A checksum of the screen's pixels, to compare frames.
uint64_t screen_sum() {
  uint64_t sum = 1469598103934665603ULL;
  const auto *pixels = static_cast<const Uint8 *>(front->pixels);
  const int row_bytes = front->w * front->format->BytesPerPixel;
  for (int y = 0; y < front->h; ++y) {
    for (int x = 0; x < row_bytes; ++x)
      sum = (sum ^ pixels[y * front->pitch + x]) * 1099511628211ULL;
  }
  return sum;
}

// Plays a recording's inputs live, as the devices give them: its events into the queue, its
// keys into the media library's key state, each before the frame it names. Every frame's
// checksum goes to *sums; false if the shell quit before the last line.
void play_live(const Recording &recording, std::vector<uint64_t> *sums) {
  const SDLKey keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_s};
  size_t next = 0;
  for (long frame = 1; frame <= recording.last_frame; ++frame) {
    for (; next < recording.inputs.size() && recording.inputs[next].frame == frame; ++next) {
      const RecordedInput &input = recording.inputs[next];
      SDL_Event event;
      if (input_event(input, &event)) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) event.key.keysym.sym = SDLK_DOWN;
        ASSERT_TRUE(add_event(&event));
      } else if (input.kind == InputKind::kKeys) {
        const auto state = SDL_GetKeyState(nullptr);
        for (size_t k = 0; k < 5; ++k) state[keys[k]] = static_cast<Uint8>(input.a >> k & 1);
      }
    }
    const bool running = vn_frame() != 0;
    sums->push_back(screen_sum());
    if (!running) {
      EXPECT_EQ(frame, recording.last_frame) << "the shell quit early";
      return;
    }
  }
}

class RecordingSession : public SessionTest {
 protected:
  void TearDown() override {
    stop_recording_and_replay();
    const auto state = SDL_GetKeyState(nullptr);
    for (SDLKey key : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_s}) state[key] = 0;
    SessionTest::TearDown();
  }
};

// The session of tests/recordings is played live with the recorder on: what it writes is the
// committed file's inputs, line for line. Replayed in a shell started anew, every frame is the
// frame the live session showed.
TEST_F(RecordingSession, ALiveSessionRecordsAsTheCommittedFileAndReplaysFrameForFrame) {
  const std::string file = VANTREL_RECORDINGS_DIR "/session.vrec";
  Recording recording;
  std::string error;
  ASSERT_TRUE(read_recording(file, &recording, &error)) << error;
  recorded.clear();
  ASSERT_TRUE(start_recording(keep_line));
  std::vector<uint64_t> live;
  play_live(recording, &live);
  stop_recording_and_replay();
  EXPECT_EQ(recorded, inputs_only(read_all(file)));

  vn_shutdown();
  running_ = false;
  vn_reset();
  ASSERT_EQ(vn_startup(), 0) << startup_error;
  running_ = true;
  std::vector<uint64_t> replayed;
  ASSERT_TRUE(play_recording(
      recording,
      [&](long, const std::vector<std::string> &) {
        replayed.push_back(screen_sum());
        return true;
      },
      &error));
  ASSERT_EQ(replayed.size(), live.size());
  for (size_t i = 0; i < live.size(); ++i) {
    EXPECT_EQ(replayed[i], live[i]) << "frame " << i + 1 << " differs";
  }
}

// Live input while a recording plays is dropped, but for a quit, which ends the replay; after
// the last line the replay takes a quit of its own.
TEST_F(RecordingSession, AReplayIgnoresLiveInputButAQuit) {
  const std::string text = "vantrel-input 1\n2 press 5\n4 release 5\n";
  Recording recording;
  std::string error;
  ASSERT_TRUE(parse_recording(text.data(), text.size(), &recording, &error)) << error;
  start_replay(&recording);
  push_joy_button(PSP_R, true);  // live: dropped
  push_joy_button(PSP_R, false);
  push_key(SDLK_s, true);
  EXPECT_TRUE(run_frames(4));
  EXPECT_EQ(cur_dim, 1) << "one R from the recording, none from the devices";
  EXPECT_EQ(vn_frame(), 0) << "the frame after the last line takes a quit";

  start_replay(&recording);
  frame_number = 0;
  push_quit();
  EXPECT_EQ(vn_frame(), 0) << "a live quit ends the replay";
}

// Replayed where the shell goes on (the page), the end of the recording, or its quit, hands the
// frames back to the devices.
TEST_F(RecordingSession, AReplayThatGoesOnLiveHandsBackToTheDevicesAtItsEnd) {
  const std::string text = "vantrel-input 1\n2 press 5\n4 release 5\n5 quit\n";
  Recording recording;
  std::string error;
  ASSERT_TRUE(parse_recording(text.data(), text.size(), &recording, &error)) << error;
  start_replay(&recording, true);
  EXPECT_TRUE(run_frames(6)) << "the recorded quit did not end the shell";
  EXPECT_EQ(cur_dim, 1);
  push_joy_button(PSP_R, true);
  EXPECT_TRUE(run_frames(1));
  EXPECT_EQ(cur_dim, 2) << "live input counts again after the replay";
}

}  // namespace
