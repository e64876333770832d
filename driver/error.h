// How a run ends when it cannot go on.
#pragma once

#include <string_view>

#include "output/exit_status.h"
#include "output/out.h"

namespace zarnel {

// The numbered errors: each writes "Error: " and its message on standard output, and its
// number is the exit status.
enum ErrorCode : int {
  kFileNotFound = 1,
  kNotASnapshot = 2,
  kNotAPawGame = 3,
  kBadZ80Version = 5,
  kNot48KSnapshot = 6,
};

// Writes the line of a numbered error and returns its number, the run's exit status.
int Error(Out& con, ErrorCode code);

// Failures of the files themselves go on standard error with the sysexits statuses (65 for a
// .Z80 file that ends too early, 73 for a listing that cannot be created or is the snapshot
// itself, 74 for a failed write): "zarnel: " and the message, through Fail.
inline constexpr std::string_view kProgram = "zarnel";

}  // namespace zarnel
