// What the fuzz targets share: the loaders read files by name, so each input is written to a
// scratch file of this process, in memory where the system offers it, and removed once the
// input is done (libFuzzer ends a run without the exit handlers, so nothing is left to them).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string scratch_path(const char *suffix) {
  return std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/vantrel-fuzz." +
         std::to_string(getpid()) + suffix;
}

// One input as a file, for the life of a scope.
class ScratchFile {
 public:
  ScratchFile(const std::string &path, const uint8_t *data, size_t size) : path_(path) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return;
    const bool written = std::fwrite(data, 1, size, file) == size;
    written_ = std::fclose(file) == 0 && written;
  }
  ~ScratchFile() { unlink(path_.c_str()); }
  ScratchFile(const ScratchFile &) = delete;
  ScratchFile &operator=(const ScratchFile &) = delete;
  bool written() const { return written_; }
  const char *path() const { return path_.c_str(); }

 private:
  const std::string path_;
  bool written_ = false;
};

// The loaders' expected messages for refused inputs go to the C stream stderr, which is pointed
// at /dev/null; the fuzzer's and the sanitizers' own reports keep the real standard error.
inline void quiet_stderr() {
  if (std::FILE *quiet = std::fopen("/dev/null", "w")) stderr = quiet;
}
