// How a run ends when it cannot go on.
#pragma once

#include <string_view>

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

// Failures of the files themselves, reported on standard error with the sysexits statuses.
enum ExitStatus : int {
  kExitOk = 0,
  kExitDataErr = 65,    // a .Z80 file that ends too early
  kExitCantCreat = 73,  // the listing cannot be created, or would overwrite the snapshot
  kExitIoErr = 74,      // a write failed
};

// Writes the line of a numbered error and returns its number, the run's exit status.
int Error(Out& con, ErrorCode code);

// Writes "zarnel: " and the message on standard error and returns status.
int Fail(int status, std::string_view message);

}  // namespace zarnel
