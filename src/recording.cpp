// Recordings, read, written, made and replayed. The words and what each carries are one table
// (kWords), which the reader, the writer and the player all go by. A recording is made and
// replayed through the two places the frames take their input from: take_frame_event (the
// frame's one event) and read_idle_keys (the keys the idle step reads). Start at
// parse_recording().

#include "recording.h"

#include "vn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// clang-format off
// The words, with what their numbers are and the range of each.
struct Word {
  InputKind kind;
  const char *word;
  int numbers;               // how many numbers follow the word
  long low[2], high[2];      // the range of each
  const char *usage;         // the line's form, for the message when the numbers are wrong
};
constexpr long kPos = 65535;  // positions are the media library's 16-bit ones
constexpr std::array<Word, 12> kWords = {{
//  kind                    word          n   low            high            usage
  {InputKind::kPress,     "press",      1, {0, 0},        {255, 0},       "press BUTTON (0 to 255)"},
  {InputKind::kRelease,   "release",    1, {0, 0},        {255, 0},       "release BUTTON (0 to 255)"},
  {InputKind::kMotion,    "motion",     2, {-32768, -32768}, {kPos, kPos}, "motion X Y"},
  {InputKind::kMouseDown, "mouse-down", 2, {-32768, -32768}, {kPos, kPos}, "mouse-down X Y"},
  {InputKind::kMouseUp,   "mouse-up",   2, {-32768, -32768}, {kPos, kPos}, "mouse-up X Y"},
  {InputKind::kAxis,      "axis",       2, {0, -32768},   {255, 32767},   "axis AXIS (0 to 255) VALUE (-32768 to 32767)"},
  {InputKind::kKeyDown,   "key-down",   0, {0, 0},        {0, 0},         "key-down"},
  {InputKind::kKeyUp,     "key-up",     0, {0, 0},        {0, 0},         "key-up"},
  {InputKind::kOther,     "other",      0, {0, 0},        {0, 0},         "other"},
  {InputKind::kQuit,      "quit",       0, {0, 0},        {0, 0},         "quit"},
  {InputKind::kKeys,      "keys",       0, {0, 0},        {0, 0},         "keys [left] [right] [up] [down] [s]"},
  {InputKind::kShot,      "shot",       0, {0, 0},        {0, 0},         "shot NAME"},
}};
// The keys the idle step reads, as the keys line names them, and their bits.
constexpr std::array<const char *, 5> kKeyNames = {"left", "right", "up", "down", "s"};
// clang-format on
constexpr bool words_in_kind_order() {
  for (size_t i = 0; i < kWords.size(); ++i) {
    if (static_cast<size_t>(kWords[i].kind) != i) return false;
  }
  return true;
}
static_assert(words_in_kind_order(), "kWords has a row for each InputKind, in order");
constexpr size_t kMaxShotName = 64;  // bytes of a shot's name
constexpr size_t kQuotedBytes = 24;  // bytes of an unknown word a message shows

const Word &word_of(InputKind kind) { return kWords[static_cast<size_t>(kind)]; }

int32_t keys_bits(const IdleKeys &keys) {
  return (keys.left ? 1 : 0) | (keys.right ? 2 : 0) | (keys.up ? 4 : 0) | (keys.down ? 8 : 0) |
         (keys.s ? 16 : 0);
}

// What a message shows of outside bytes: printable ASCII, the rest as '?', cut short.
std::string quoted(const std::string &text) {
  std::string shown = "\"";
  for (size_t i = 0; i < text.size() && i < kQuotedBytes; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  return shown + (text.size() > kQuotedBytes ? "...\"" : "\"");
}

// A whole number written plainly (an optional '-', at most ten digits) within [low, high].
bool read_number(const std::string &text, long low, long high, long *value) {
  size_t i = text[0] == '-' ? 1 : 0;
  if (text.size() <= i || text.size() - i > 10) return false;
  long long n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  if (text[0] == '-') n = -n;
  if (n < low || n > high) return false;
  *value = static_cast<long>(n);
  return true;
}

bool shot_name_allowed(const std::string &name) {
  if (name.empty() || name.size() > kMaxShotName || name[0] == '.') return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

// Spaces and tabs part the words; a carriage return, from a file that went through an editor
// that ends its lines so, is a space too.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<std::string> split_words(const char *begin, const char *end) {
  std::vector<std::string> words;
  const char *p = begin;
  while (p < end) {
    while (p < end && is_space(*p)) ++p;
    const char *start = p;
    while (p < end && !is_space(*p)) ++p;
    if (p > start) words.emplace_back(start, p);
  }
  return words;
}

// The reader's state between lines.
struct Reader {
  Recording *recording;
  long line = 0;
  long last_input_frame = 0;  // the frame of the last event or keys line
  long last_frame_line = 0;   // the line that named the latest frame
};

// The first line: the format's name and a version this reader knows.
bool read_header(const std::vector<std::string> &words, std::string *error) {
  long version = 0;
  if (words.size() != 2 || words[0] != kRecordingFormat ||
      !read_number(words[1], 1, 1000000000, &version)) {
    *error = std::string("not a recording: the first line must be \"") + kRecordingFormat + " " +
             std::to_string(kRecordingVersion) + "\"";
    return false;
  }
  if (version > kRecordingVersion) {
    *error = "version " + std::to_string(version) + " is newer than this shell reads (" +
             std::to_string(kRecordingVersion) + ")";
    return false;
  }
  return true;
}

// The numbers or names after a line's word.
bool read_arguments(const Word &word, const std::vector<std::string> &words, Reader *reader,
                    RecordedInput *input, std::string *error) {
  const std::string usage = "\"" + std::string(word.word) + "\" takes: " + word.usage;
  if (word.kind == InputKind::kKeys) {
    for (size_t i = 2; i < words.size(); ++i) {
      size_t k = 0;
      while (k < kKeyNames.size() && words[i] != kKeyNames[k]) ++k;
      if (k == kKeyNames.size()) {
        *error = "unknown key " + quoted(words[i]) + "; " + usage;
        return false;
      }
      input->a |= 1 << k;
    }
    return true;
  }
  if (word.kind == InputKind::kShot) {
    if (words.size() != 3 || !shot_name_allowed(words[2])) {
      *error = usage + ", a name of letters, digits, '.', '-' and '_' not starting with '.'";
      return false;
    }
    input->a = static_cast<int32_t>(reader->recording->names.size());
    reader->recording->names.push_back(words[2]);
    return true;
  }
  if (words.size() != static_cast<size_t>(2 + word.numbers)) {
    *error = usage;
    return false;
  }
  int32_t *fields[2] = {&input->a, &input->b};
  for (int i = 0; i < word.numbers; ++i) {
    long value = 0;
    if (!read_number(words[2 + i], word.low[i], word.high[i], &value)) {
      *error = usage;
      return false;
    }
    *fields[i] = static_cast<int32_t>(value);
  }
  return true;
}

// One line after the header; blank lines and comments add nothing.
bool read_line(const std::vector<std::string> &words, Reader *reader, std::string *error) {
  if (words.empty() || words[0][0] == '#') return true;
  long frame = 0;
  if (!read_number(words[0], 1, kMaxRecordedFrame, &frame)) {
    *error = "a line begins with its frame number, 1 to " + std::to_string(kMaxRecordedFrame) +
             ", not " + quoted(words[0]);
    return false;
  }
  if (words.size() < 2) {
    *error = "frame " + std::to_string(frame) + " has no word";
    return false;
  }
  const Word *word = nullptr;
  for (const Word &w : kWords) {
    if (words[1] == w.word) word = &w;
  }
  if (word == nullptr) {
    *error = "unknown word " + quoted(words[1]);
    return false;
  }
  Recording &recording = *reader->recording;
  if (frame < recording.last_frame) {
    *error = "frame " + std::to_string(frame) + " goes back (line " +
             std::to_string(reader->last_frame_line) + " was at frame " +
             std::to_string(recording.last_frame) + ")";
    return false;
  }
  // A frame takes one event, or reads the keys when it takes none: one input a frame.
  const bool is_input = word->kind != InputKind::kShot;
  if (is_input && frame == reader->last_input_frame) {
    *error = "a second input for frame " + std::to_string(frame);
    return false;
  }
  RecordedInput input{frame, word->kind, 0, 0};
  if (!read_arguments(*word, words, reader, &input, error)) return false;
  if (is_input) reader->last_input_frame = frame;
  if (frame > recording.last_frame) reader->last_frame_line = reader->line;
  recording.last_frame = frame;
  recording.inputs.push_back(input);
  return true;
}

// ---- Making and replaying ----

RecordingSink sink = nullptr;  // where the recording being made goes
IdleKeys recorded_keys{};      // the held keys as the recording last wrote them
const Recording *replaying = nullptr;
size_t next_input = 0;           // the replay's next line
IdleKeys replayed_keys{};        // the held keys as the replay last set them
long replay_from_frame = 0;      // frame_number when the replay's position was last set
bool live_after_replay = false;  // after the last line the devices' input comes back

void keep(const std::string &line) {
  if (sink != nullptr && !sink(line)) stop_recording_and_replay();
}

int recording_take_event(SDL_Event *event) {
  const int taken = SDL_PollEvent(event);
  if (taken != 0) keep(event_line(frame_number, *event));
  return taken;
}

IdleKeys recording_idle_keys() {
  const IdleKeys keys = live_idle_keys();
  if (keys != recorded_keys) {
    recorded_keys = keys;
    keep(keys_line(frame_number, keys));
  }
  return keys;
}

// Only a quit is taken from the devices while a recording plays; the rest is dropped.
bool live_quit(SDL_Event *event) {
  SDL_Event live;
  while (SDL_PollEvent(&live) != 0) {
    if (live.type == SDL_QUIT) {
      *event = live;
      return true;
    }
  }
  return false;
}

int replay_take_event(SDL_Event *event) {
  if (live_quit(event)) return 1;
  if (frame_number < replay_from_frame) {  // a new start-up: from the first line again
    next_input = 0;
    replayed_keys = {};
  }
  replay_from_frame = frame_number;
  const std::vector<RecordedInput> &inputs = replaying->inputs;
  int taken = 0;
  for (; next_input < inputs.size() && inputs[next_input].frame <= frame_number; ++next_input) {
    const RecordedInput &input = inputs[next_input];
    if (input.frame < frame_number) continue;
    if (input.kind == InputKind::kKeys) replayed_keys = keys_from_bits(input.a);
    if (input.kind == InputKind::kQuit && live_after_replay) {
      stop_recording_and_replay();  // the recorded quit ends the replay, not the shell
      return SDL_PollEvent(event);
    }
    if (input_event(input, event)) taken = 1;
  }
  if (taken == 0 && frame_number > replaying->last_frame) {
    if (live_after_replay) {
      stop_recording_and_replay();
      return SDL_PollEvent(event);
    }
    *event = SDL_Event{};
    event->type = SDL_QUIT;
    taken = 1;
  }
  return taken;
}

IdleKeys replay_idle_keys() { return replayed_keys; }

}  // namespace

bool parse_recording(const char *text, size_t size, Recording *recording, std::string *error) {
  *recording = Recording{};
  Reader reader{recording};
  const char *p = text, *end = text + size;
  while (p < end || reader.line == 0) {
    ++reader.line;
    const char *line_end =
        p < end ? static_cast<const char *>(std::memchr(p, '\n', end - p)) : nullptr;
    std::string what;
    if (line_end == nullptr) {
      what = size == 0 ? "empty: not a recording" : "cut short: the last line has no end";
    } else {
      const std::vector<std::string> words = split_words(p, line_end);
      const bool read =
          reader.line == 1 ? read_header(words, &what) : read_line(words, &reader, &what);
      if (read) {
        p = line_end + 1;
        continue;
      }
    }
    *error = "line " + std::to_string(reader.line) + ": " + what;
    return false;
  }
  return true;
}

bool read_recording(const std::string &path, Recording *recording, std::string *error) {
  const std::string name = "\"" + path + "\": ";
  // Opened without waiting (a named pipe would block the start), then looked at.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = name + "cannot open it: " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  std::string text;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = name + "not a regular file";
  } else if (info.st_size > kMaxRecordingBytes) {
    *error = name + std::to_string(info.st_size) + " bytes is far too large for a recording (" +
             std::to_string(kMaxRecordingBytes) + " at most)";
  } else {
    text.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = read(fd, &text[got], text.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got != text.size()) *error = name + "cannot read it: " + std::strerror(errno);
  }
  close(fd);
  if (!error->empty()) return false;
  if (parse_recording(text.data(), text.size(), recording, error)) return true;
  *error = name + *error;
  return false;
}

std::string recording_header() {
  return std::string(kRecordingFormat) + " " + std::to_string(kRecordingVersion) + "\n";
}

std::string event_line(long frame, const SDL_Event &event) {
  RecordedInput input{frame, InputKind::kOther, 0, 0};
  switch (event.type) {
    case SDL_JOYBUTTONDOWN: input = {frame, InputKind::kPress, event.jbutton.button, 0}; break;
    case SDL_JOYBUTTONUP: input = {frame, InputKind::kRelease, event.jbutton.button, 0}; break;
    case SDL_MOUSEMOTION:
      input = {frame, InputKind::kMotion, event.motion.x, event.motion.y};
      break;
    case SDL_MOUSEBUTTONDOWN:
      input = {frame, InputKind::kMouseDown, event.button.x, event.button.y};
      break;
    case SDL_MOUSEBUTTONUP:
      input = {frame, InputKind::kMouseUp, event.button.x, event.button.y};
      break;
    case SDL_JOYAXISMOTION:
      input = {frame, InputKind::kAxis, event.jaxis.axis, event.jaxis.value};
      break;
    case SDL_KEYDOWN: input.kind = InputKind::kKeyDown; break;
    case SDL_KEYUP: input.kind = InputKind::kKeyUp; break;
    case SDL_QUIT: input.kind = InputKind::kQuit; break;
    default: break;
  }
  return input_line(input, Recording{});
}

std::string keys_line(long frame, const IdleKeys &keys) {
  return input_line({frame, InputKind::kKeys, keys_bits(keys), 0}, Recording{});
}

std::string input_line(const RecordedInput &input, const Recording &recording) {
  const Word &word = word_of(input.kind);
  std::string line = std::to_string(input.frame) + " " + word.word;
  if (input.kind == InputKind::kKeys) {
    for (size_t k = 0; k < kKeyNames.size(); ++k) {
      if ((input.a & (1 << k)) != 0) line += std::string(" ") + kKeyNames[k];
    }
  } else if (input.kind == InputKind::kShot) {
    const size_t index = static_cast<size_t>(input.a);
    line += " " + (index < recording.names.size() ? recording.names[index] : std::string("?"));
  }
  if (word.numbers > 0) line += " " + std::to_string(input.a);
  if (word.numbers > 1) line += " " + std::to_string(input.b);
  return line + "\n";
}

bool input_event(const RecordedInput &input, SDL_Event *event) {
  *event = SDL_Event{};
  EventType type = SDL_ACTIVEEVENT;  // one the shell does not translate
  switch (input.kind) {
    case InputKind::kPress:
    case InputKind::kRelease:
      type = input.kind == InputKind::kPress ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
      event->jbutton.type = type;
      event->jbutton.button = static_cast<Uint8>(input.a);
      event->jbutton.state = input.kind == InputKind::kPress ? SDL_PRESSED : SDL_RELEASED;
      break;
    case InputKind::kMotion:
      type = SDL_MOUSEMOTION;
      event->motion.type = type;
      event->motion.x = static_cast<decltype(event->motion.x)>(input.a);
      event->motion.y = static_cast<decltype(event->motion.y)>(input.b);
      break;
    case InputKind::kMouseDown:
    case InputKind::kMouseUp:
      type = input.kind == InputKind::kMouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      event->button.type = type;
      event->button.button = SDL_BUTTON_LEFT;
      event->button.x = static_cast<decltype(event->button.x)>(input.a);
      event->button.y = static_cast<decltype(event->button.y)>(input.b);
      break;
    case InputKind::kAxis:
      type = SDL_JOYAXISMOTION;
      event->jaxis.type = type;
      event->jaxis.axis = static_cast<Uint8>(input.a);
      event->jaxis.value = static_cast<Sint16>(input.b);
      break;
    case InputKind::kKeyDown: type = SDL_KEYDOWN; break;
    case InputKind::kKeyUp: type = SDL_KEYUP; break;
    case InputKind::kQuit: type = SDL_QUIT; break;
    case InputKind::kOther: break;
    case InputKind::kKeys:
    case InputKind::kShot: return false;
  }
  event->type = type;
  return true;
}

IdleKeys keys_from_bits(int32_t bits) {
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
}

bool start_recording(RecordingSink to) {
  stop_recording_and_replay();
  if (!to(recording_header())) return false;
  sink = to;
  recorded_keys = {};
  take_frame_event = recording_take_event;
  read_idle_keys = recording_idle_keys;
  return true;
}

void start_replay(const Recording *recording, bool then_live) {
  stop_recording_and_replay();
  replaying = recording;
  live_after_replay = then_live;
  next_input = 0;
  replayed_keys = {};
  replay_from_frame = 0;
  take_frame_event = replay_take_event;
  read_idle_keys = replay_idle_keys;
  frames_fed = true;
}

void stop_recording_and_replay() {
  sink = nullptr;
  replaying = nullptr;
  take_frame_event = SDL_PollEvent;
  read_idle_keys = live_idle_keys;
  frames_fed = false;
}

bool play_recording(const Recording &recording, const FrameDone &done, std::string *error) {
  start_replay(&recording);
  replay_from_frame = frame_number;
  std::vector<std::string> names;
  size_t next_shot = 0;
  bool played = true;
  while (frame_number < recording.last_frame) {
    const bool running = vn_frame() != 0;
    names.clear();
    for (; next_shot < recording.inputs.size() && recording.inputs[next_shot].frame <= frame_number;
         ++next_shot) {
      const RecordedInput &input = recording.inputs[next_shot];
      if (input.kind == InputKind::kShot && input.frame == frame_number) {
        names.push_back(recording.names[static_cast<size_t>(input.a)]);
      }
    }
    if (!done(frame_number, names)) {
      *error = "stopped at frame " + std::to_string(frame_number);
      played = false;
      break;
    }
    if (!running) break;
  }
  stop_recording_and_replay();
  return played;
}
