// The example program: the shell with the press counter added. It runs on the desktop host like
// the shell itself; only the program record it hands to the shell is its own.

#include "counter.h"
#include "host/entry.h"
#include "vn.h"

namespace {

int shell_with_counter(int, char **) { return run_shell(&counter_program, nullptr); }

}  // namespace

int main(int argc, char **argv) { return run_on_desktop(argc, argv, shell_with_counter); }
