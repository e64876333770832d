// One run of zarnel-export, from the command line to the exit status.
#pragma once

#include <span>
#include <string>

#include "output/out.h"

namespace zarnel::exporter {

// Runs with these arguments (the program name not among them). The result goes to
// standard_output, or to the file --output names; messages go to standard_error, one line each
// (a mistake on the command line adds a hint line). Both streams are flushed before it returns
// the exit status; it never ends the process itself.
int RunExport(std::span<const std::string> arguments, Out& standard_output, Out& standard_error);

}  // namespace zarnel::exporter
