// Mock screens composed from written pictures the way the shell layers them, so the pictures
// can be judged together by eye. Text is left out: the shell's font draws it.

#pragma once

#include <string>

namespace pictures {

// Reads the pictures from `pictures_folder` with the media library's loader and writes
// preview-dim1.bmp, preview-dim2.bmp and preview-about.bmp into `out_folder`. Returns the
// process exit status: 0, or 1 after a message when a picture can't be read or written.
int write_previews(const std::string &pictures_folder, const std::string &out_folder);

}  // namespace pictures
