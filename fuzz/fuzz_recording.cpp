// Fuzzes the recording reader, which reads what anyone may hand over as a bug report: any bytes
// are read or refused with a message naming a line, and whatever is read is written back as
// text that reads to the same inputs, line for line.
//
// The seeds (fuzz/corpus/recording): the README's tour and the recorded session, a line of every
// word, and the refused cases of the reader's test (a newer version, a frame going back, a line
// cut short, an unknown word, numbers out of range, a shot's name with a slash).

#include "recording.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Recording recording;
  std::string error;
  if (!parse_recording(reinterpret_cast<const char *>(data), size, &recording, &error)) {
    if (error.compare(0, 5, "line ") != 0) std::abort();  // every refusal names its line
    return 0;
  }
  std::string written = recording_header();
  for (const RecordedInput &input : recording.inputs) written += input_line(input, recording);
  Recording again;
  if (!parse_recording(written.data(), written.size(), &again, &error)) std::abort();
  if (again.inputs.size() != recording.inputs.size() || again.names != recording.names ||
      again.last_frame != recording.last_frame) {
    std::abort();
  }
  for (size_t i = 0; i < again.inputs.size(); ++i) {
    const RecordedInput &a = recording.inputs[i], &b = again.inputs[i];
    if (a.frame != b.frame || a.kind != b.kind || a.a != b.a || a.b != b.b) std::abort();
    SDL_Event event;
    input_event(a, &event);
  }
  return 0;
}
