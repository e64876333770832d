// One run of zarnel-export, from the command line to the exit status.
#pragma once

#include <span>
#include <string>

#include "output/out.h"

namespace zarnel::exporter {

// Runs with these arguments (the program name not among them). The result goes to
// standard_output, or to the file --output names; messages go to standard_error, one line each
// (a mistake on the command line adds a hint line). Both streams are flushed before it returns
// the exit status; it never ends the process itself. standard_output_fd is the descriptor
// standard_output writes to, so that a run whose standard output is the snapshot itself (as
// "zarnel-export GAME.SNA >>GAME.SNA" makes it) is refused before anything is written; -1 when
// it writes to no file.
int RunExport(std::span<const std::string> arguments, Out& standard_output, Out& standard_error,
              int standard_output_fd = -1);

}  // namespace zarnel::exporter
