/*
 * Reports a failed run as one line of text and hands the code back for the caller to pass on.
 */
#include "driver/error.h"

namespace zarnel {

namespace {

std::string_view Message(ErrorCode code) {
  switch (code) {
    case kFileNotFound:
      return "File not found.";
    case kNotASnapshot:
      return "Must be a .SP, .SNA or .Z80 file.";
    case kNotAPawGame:
      return "It doesn't seem to be a PAW game.";
    case kBadZ80Version:
      return "The .Z80 format version of this file is not valid.";
    case kNot48KSnapshot:
      return "The .Z80 file is not a 48K snapshot.";
  }
  // Reached only by a code that no case names; the line then holds just the "Error: " prefix.
  return "";
}

}  // namespace

int Error(Out& con, ErrorCode code) {
  con.Text("Error: ").Line(Message(code));
  con.Flush();  // the run fails either way; its status says why
  return code;
}

}  // namespace zarnel
