// The command line: -I<snapshot>, -O<listing>, -A.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output/out.h"

namespace zarnel {

struct Options {
  std::string Inputfilename;   // empty when no -I gave a name
  std::string Outputfilename;  // empty, or "-", for standard output
  bool Abrevon = false;        // list the compression tokens
};

// A copy cut to 255 bytes and upper-cased byte by byte in the process's locale.
std::string Upst(std::string_view text);

// Reads the arguments (the program name not among them). Each is cut to 255 bytes and
// upper-cased; the last -I and the last -O win, -A may come anywhere, the rest is ignored.
Options Checkparameters(std::span<const std::string> arguments);

// The usage text.
void Sintax(Out& con);

}  // namespace zarnel
