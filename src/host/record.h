// The desktop's side of recordings: the file a recording goes to as it happens, and a replay
// without a display that writes its frames as PNG pictures.
#pragma once

#include "recording.h"

#include <string>

// Creates `path` (never over an existing file) and sends the frames' input there, a line at a
// time as it happens, from the next start-up on; false, with the line to show in *error, when
// the file can't be made.
bool record_to_file(const std::string &path, std::string *error);
// Ends the recording and closes its file.
void finish_recording();
// Makes `dir` (one level) unless it is a folder already, and returns it as an absolute path;
// false, with the line to show in *error, when it is no folder that can be written.
bool prepare_frames_dir(const std::string &dir, std::string *absolute, std::string *error);
// In the data folder, without a display: starts the shell, replays `recording` and writes into
// `dir` the frames its shot lines name (NAME), every `every`th frame (frame-NNNNNNNN.png; 0:
// none) and the last one ("last.png"). The process's exit status: 0, 1 when a frame could not
// be written, 255 when the start failed (with its line).
int replay_to_frames(const Recording &recording, const std::string &dir, long every);
