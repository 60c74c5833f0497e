// What the fuzz targets share: the loaders read files by name, so each input is written to one
// scratch file of this process, in memory where the system offers it, and removed at exit.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string scratch_path(const char *suffix) {
  return std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/vantrel-fuzz." +
         std::to_string(getpid()) + suffix;
}

// Writes one input to the scratch file; false when it can't be written.
inline bool write_scratch(const std::string &path, const uint8_t *data, size_t size) {
  std::FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

// The loaders' expected messages for refused inputs go to the C stream stderr, which is pointed
// at /dev/null; the fuzzer's and the sanitizers' own reports keep the real standard error. The
// scratch file is removed when the run ends.
inline void quiet_and_clean_up_at_exit(void (*remove_scratch)()) {
  if (std::FILE *quiet = std::fopen("/dev/null", "w")) stderr = quiet;
  std::atexit(remove_scratch);
}
