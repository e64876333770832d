// The exit statuses of zarnel-export, those of sysexits.h.
#pragma once

namespace zarnel::exporter {

enum ExitStatus : int {
  kExitOk = 0,
  kExitUsage = 64,      // a bad command line
  kExitDataErr = 65,    // not a 48K PAW snapshot, or one that ends too early
  kExitNoInput = 66,    // the snapshot cannot be opened or read
  kExitSoftware = 70,   // the JSON writer refused a value: a fault of the program itself
  kExitCantCreat = 73,  // the output cannot be created, or is the snapshot itself
  kExitIoErr = 74,      // a write failed
};

}  // namespace zarnel::exporter
