// How the programs end: the exit statuses of sysexits.h that both of them use, and the one way a
// failure is told on standard error.
#pragma once

#include <string_view>

#include "output/out.h"

namespace zarnel {

enum ExitStatus : int {
  kExitOk = 0,
  kExitDiffer = 1,      // zarnel-export --diff: the games differ, a whole result as diff(1) gives
  kExitUsage = 64,      // a bad command line
  kExitDataErr = 65,    // not a 48K PAW snapshot, or one that ends too early
  kExitNoInput = 66,    // the snapshot cannot be opened or read
  kExitSoftware = 70,   // the JSON writer refused a value: a fault of the program itself
  kExitCantCreat = 73,  // the output cannot be created, or is the snapshot itself
  kExitIoErr = 74,      // a write failed
};

// Writes "program: message" as one line on standard_error, flushes it, and returns status:
//   return Fail(err, "zarnel-export", kExitCantCreat, "out.json: is a directory");
int Fail(Out& standard_error, std::string_view program, int status, std::string_view message);

}  // namespace zarnel
