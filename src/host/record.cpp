// Recordings on a desktop. A recording is written with one write per line and flushed at once,
// so a shell that is killed leaves every line of the frames it ran whole.

#include "host/record.h"

#include "png_picture.h"
#include "vn.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::FILE *recording_file = nullptr;
long recorded_bytes = 0;

// The sink of a recording made on a desktop; a recording that would grow past what a replay
// reads stops there, with a line saying so.
bool write_line(const std::string &line) {
  if (recording_file == nullptr) return false;
  recorded_bytes += static_cast<long>(line.size());
  if (recorded_bytes > kMaxRecordingBytes) {
    std::fprintf(stderr, "vantrel: the recording stops here: it has reached %ld bytes\n",
                 kMaxRecordingBytes);
    return false;
  }
  if (std::fputs(line.c_str(), recording_file) >= 0 && std::fflush(recording_file) == 0) {
    return true;
  }
  std::fprintf(stderr, "vantrel: the recording stops here: %s\n", std::strerror(errno));
  return false;
}

// Writes the frame as DIR/NAME; false with a line when it can't.
bool write_frame(const std::string &dir, const std::string &name) {
  const std::string path = dir + "/" + name;
  if (write_png(front, path)) return true;
  std::fprintf(stderr, "vantrel: cannot write the frame \"%s\"\n", path.c_str());
  return false;
}

}  // namespace

bool record_to_file(const std::string &path, std::string *error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = "cannot make the recording \"" + path + "\": " + std::strerror(errno) +
             (errno == EEXIST ? " (a recording is never written over a file)" : "");
    return false;
  }
  recording_file = fdopen(fd, "w");
  recorded_bytes = 0;
  if (recording_file == nullptr || !start_recording(write_line)) {
    *error = "cannot write the recording \"" + path + "\": " + std::strerror(errno);
    finish_recording();
    return false;
  }
  return true;
}

void finish_recording() {
  stop_recording_and_replay();
  if (recording_file != nullptr) std::fclose(recording_file);
  recording_file = nullptr;
}

bool prepare_frames_dir(const std::string &dir, std::string *absolute, std::string *error) {
  if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
    *error = "cannot make the folder \"" + dir + "\": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || access(dir.c_str(), W_OK) != 0) {
    *error = "\"" + dir + "\" is no folder the frames can be written into";
    return false;
  }
  char cwd[4096];
  if (dir[0] == '/' || getcwd(cwd, sizeof cwd) == nullptr) {
    *absolute = dir;
  } else {
    *absolute = std::string(cwd) + "/" + dir;
  }
  return true;
}

int replay_to_frames(const Recording &recording, const std::string &dir, long every) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (vn_startup() != 0) {
    std::fprintf(stderr, "vantrel: start-up failed: %s\n", startup_error);
    return 255;
  }
  bool written = true;
  std::string error;
  play_recording(
      recording,
      [&](long frame, const std::vector<std::string> &names) {
        for (const std::string &name : names) written = write_frame(dir, name) && written;
        if (every > 0 && frame % every == 0) {
          char name[32];
          std::snprintf(name, sizeof name, "frame-%08ld.png", frame);
          written = write_frame(dir, name) && written;
        }
        return true;
      },
      &error);
  if (frame_number > 0) written = write_frame(dir, "last.png") && written;
  vn_shutdown();
  return written ? 0 : 1;
}
