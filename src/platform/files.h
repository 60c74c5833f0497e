// Desktop stand-in for the handheld's file system: the shell's data files are opened here, and
// only regular files are, so a named pipe, a device or a folder in the data folder can never
// block the start-up or be read as data.
#pragma once

#include <cstdio>

// Opens a data file for reading. Null when it can't be opened; a file that is there but is not
// a regular file counts as missing too, after one line on standard error naming it.
std::FILE *open_data_file(const char *file_name);
