// Recordings: the input a shell's frames took, written as it happens, one line an input, and the
// same text played back into the shell frame for frame. A replay is exact because a frame's
// picture depends only on the events the frames before it took and the keys the idle steps saw
// held, and a recording holds exactly those. The screenshot tool's scripts are recordings too.
//
//   vantrel-input 1                first line: the format and its version
//   FRAME WORD [ARGUMENTS]         then one input a line, frame numbers never going back:
//     press B / release B          joystick 0's button B (the handheld's numbering)
//     motion X Y                   the mouse moved to (X, Y)
//     mouse-down X Y / mouse-up X Y  a mouse button, at (X, Y)
//     axis A V                     stick axis A at V (-32768 to 32767)
//     key-down / key-up            a key the shell takes no button from
//     other                        an event the shell does not translate (it still takes the frame)
//     quit                         the quit; the shell ends after this frame
//     keys [left] [right] [up] [down] [s]   from this frame on, the idle step sees these held
//     shot NAME                    names this frame's picture (the screenshot tool writes it)
//   Blank lines and lines starting with # are skipped.
#pragma once

#include "vn_win.h"

#include "platform/media.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr char kRecordingFormat[] = "vantrel-input";
constexpr int kRecordingVersion = 1;
constexpr long kMaxRecordingBytes = 8L << 20;  // far more than hours of input; larger is refused
constexpr long kMaxRecordedFrame = 999999999;  // the largest frame number a line may name

// clang-format off
// The words of a line, in the order of the reader's table.
enum class InputKind : uint8_t {
  kPress, kRelease, kMotion, kMouseDown, kMouseUp, kAxis, kKeyDown, kKeyUp, kOther, kQuit,
  kKeys, kShot
};
// clang-format on

// One line of a recording.
struct RecordedInput {
  long frame;      // the frame that takes it, 1 for the first after start-up
  InputKind kind;  // the word
  int32_t a, b;    // button; x, y; axis, value; the held keys' bits; a shot's index in names
};

struct Recording {
  std::vector<RecordedInput> inputs;  // in the file's order
  std::vector<std::string> names;     // the shots' names
  long last_frame = 0;                // the frame of the last line; 0 when there is none
};

// Reads a recording from text; false, with "line N: what" in *error, for anything it does not
// know, a frame number going back, a line without its end, a newer version.
bool parse_recording(const char *text, size_t size, Recording *recording, std::string *error);
// Reads a recording file: a regular file of at most kMaxRecordingBytes, then its text; false,
// with "FILE: what" in *error.
bool read_recording(const std::string &path, Recording *recording, std::string *error);

// The first line of a recording, with its end.
std::string recording_header();
// A recording's line for the event a frame took, or for the keys the idle step saw, with its end.
std::string event_line(long frame, const SDL_Event &event);
std::string keys_line(long frame, const IdleKeys &keys);
// Any parsed line written out again, with its end.
std::string input_line(const RecordedInput &input, const Recording &recording);
// The event a line stands for (a press, motion, ...); false for keys and shot lines.
bool input_event(const RecordedInput &input, SDL_Event *event);
IdleKeys keys_from_bits(int32_t bits);

// Where a recording being made goes, a line at a time; false when the line could not be kept,
// which ends the recording.
using RecordingSink = bool (*)(const std::string &line);
// From the next start-up on, every frame's event and every change of the held keys the idle
// step reads goes to `sink` as it happens, after the header; false when the header could not
// be written.
bool start_recording(RecordingSink sink);
// The frames take their input from `recording` (kept by the caller) from the next start-up on:
// each input at its frame, nothing from the devices but a quit, which ends the replay early.
// The frame after the last line takes a quit, or, `then_live`, the devices' input again (and a
// recorded quit ends the replay, not the shell).
void start_replay(const Recording *recording, bool then_live = false);
// Back to the devices' input; nothing recorded or replayed.
void stop_recording_and_replay();

// Called after each frame of a replay with its number and the names shot lines give it; false
// stops the replay.
using FrameDone = std::function<bool(long frame, const std::vector<std::string> &names)>;
// Plays a recording into the shell that vn_startup() started, to the frame of its last line or
// its quit; false, with the reason in *error, when `done` stopped it.
bool play_recording(const Recording &recording, const FrameDone &done, std::string *error);
