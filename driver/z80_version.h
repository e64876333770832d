// What to tell the user of a .Z80 file whose version is not read, and how to convert it.
#pragma once

#include <string>
#include <string_view>

#include "snapshot/z80load/z80load.h"

namespace zarnel {

// True when the loader refused the file for its version, not for one of its pages.
bool IsUnreadZ80Version(const Z80Report& z80);

// What the message offers besides converting the file: zarnel names zarnel-export, which reads
// such a file as it is; zarnel-export, which could not read it, does not.
enum class Z80Hint { kConvert, kExportOrConvert };

// The file's version and the commands that read or convert it, for the file named name: "a
// version 1 .Z80 file, which is not read (only versions 2 and 3 are); zarnel-export reads it as
// it is: zarnel-export GAME.Z80; or convert it with: snapconv GAME.Z80 GAME.SNA". A file whose
// word at offset 6 (the program counter) is not 0, or whose header length is 0, is of version 1.
std::string UnreadZ80Version(std::string_view name, const Z80Report& z80,
                             Z80Hint hint = Z80Hint::kConvert);

}  // namespace zarnel
