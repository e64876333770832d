// One run of the program, from the banner to "Ok. Finished.".
#pragma once

#include <span>
#include <string>

namespace zarnel {

// Runs with these arguments (the program name not among them) on the process's standard
// output and error, and returns the exit status. It never ends the process itself.
int Run(std::span<const std::string> arguments);

}  // namespace zarnel
