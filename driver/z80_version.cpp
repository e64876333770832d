/*
 * Explains in one line why a .Z80 file was refused for its version, then adds commands whose file
 * names are quoted for the shell. The description assumes a header length that is neither of the
 * accepted ones, so IsUnreadZ80Version is to be asked first.
 */
#include "driver/z80_version.h"

#include "driver/quote.h"

namespace zarnel {

namespace {

// The name the converted snapshot gets: GAME.Z80 becomes GAME.SNA, game.z80 game.sna; any other
// name has .SNA added.
std::string ConvertedName(std::string_view name) {
  // A name under four bytes gets npos, which keeps the indexing below inside the name. For
  // GAME.Z80, of 8 bytes, dot is 4.
  const std::size_t dot = name.size() >= 4 ? name.size() - 4 : std::string_view::npos;
  if (dot != std::string_view::npos && name[dot] == '.' && (name[dot + 1] | 0x20) == 'z' &&
      name.substr(dot + 2) == "80") {
    return std::string(name.substr(0, dot)) + (name[dot + 1] == 'Z' ? ".SNA" : ".sna");
  }
  return std::string(name) + ".SNA";
}

std::string Version(const Z80Report& z80) {
  // The program counter comes first: when it is not 0, header_length is not looked at.
  if (z80.program_counter != 0 || z80.header_length == 0) {
    return "a version 1 .Z80 file, which is not read (only versions 2 and 3 are)";
  }
  const std::string length = std::to_string(z80.header_length);
  if (z80.header_length == kZ80Version3LongerHeaderLength) {
    return "a version 3 .Z80 file of header length " + length + ", which is not read (only " +
           std::to_string(kZ80Version3HeaderLength) + " is)";
  }
  return "a .Z80 file of no known version: header length " + length + ", not " +
         std::to_string(kZ80Version2HeaderLength) + " (version 2) or " +
         std::to_string(kZ80Version3HeaderLength) + " (version 3)";
}

}  // namespace

bool IsUnreadZ80Version(const Z80Report& z80) {
  return z80.header_length != kZ80Version2HeaderLength &&
         z80.header_length != kZ80Version3HeaderLength;
}

std::string UnreadZ80Version(std::string_view name, const Z80Report& z80, Z80Hint hint) {
  const std::string quoted = QuoteIfNeeded(name);
  // ConvertedName needs the bare name, since a quoted one would end in a quote and not in .Z80.
  const std::string convert =
      "convert it with: snapconv " + quoted + " " + QuoteIfNeeded(ConvertedName(name));
  if (hint == Z80Hint::kConvert) return Version(z80) + "; " + convert;
  return Version(z80) + "; zarnel-export reads it as it is: zarnel-export " + quoted + "; or " +
         convert;
}

}  // namespace zarnel
