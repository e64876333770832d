/*
 * Turns what the loader and the database checks found into one message and an exit status.
 * CheckSnapshot puts the file's name before a reason that LoadFailure picks by load status, with a
 * helper for each status that needs details from the report. CheckPlausible works on a Database
 * instead, and reports one failed check.
 */
#include "export/snapshot_check.h"

#include <cstring>

#include "database/checks.h"
#include "database/header.h"
#include "driver/quote.h"
#include "driver/z80_version.h"
#include "output/exit_status.h"
#include "output/hex.h"
#include "snapshot/loadraw.h"

namespace zarnel::exporter {

namespace {

std::string UnknownFormat(const LoadResult& loaded) {
  return "not a .SNA, .SP or .Z80 snapshot: " + std::to_string(loaded.size) + " bytes, not " +
         std::to_string(kSnaSize) + " or " + std::to_string(kSpSize) +
         ", and the name does not end in .z80";
}

// A version that is not read, with the way to convert the file, or a block of a page no 48K
// snapshot has.
std::string BadZ80Version(std::string_view name, const Z80Report& z80) {
  // The version is tested first; the offset and page are used only when the version is one that is
  // read.
  if (IsUnreadZ80Version(z80)) return UnreadZ80Version(name, z80);
  return "the .Z80 block at offset " + std::to_string(z80.offset) + " holds page " +
         std::to_string(z80.page) + ", not one of pages 4 to 8";
}

std::string Not48K(const Z80Report& z80) {
  // The highest 48K mode depends on the header's length: mode 3 in a version 2 file is reported
  // against "modes 0 to 2", while any other length gives "0 to 3".
  const bool version2 = z80.header_length == kZ80Version2HeaderLength;
  return "the .Z80 hardware mode is " + std::to_string(z80.mode) +
         ", not a 48K machine (modes 0 to " + (version2 ? "2 in a version 2" : "3 in a version 3") +
         " file)";
}

std::string Truncated(const LoadResult& loaded) {
  const Z80Report& z80 = loaded.z80;
  const std::string ends =
      "the .Z80 file ends too early, after " + std::to_string(loaded.size) + " bytes, ";
  // The offset tells which part was cut short: 0 is the first header, kZ80AdditionalHeaderOffset
  // the second, and any other value the start of a memory block.
  if (z80.offset == 0) return ends + "in its first header";
  if (z80.offset == kZ80AdditionalHeaderOffset) {
    return ends + "in its additional header at offset " +
           std::to_string(kZ80AdditionalHeaderOffset);
  }
  return ends + "in the memory block at offset " + std::to_string(z80.offset);
}

std::optional<std::string> LoadFailure(std::string_view name, const LoadResult& loaded) {
  switch (loaded.status) {
    case LoadStatus::kLoaded:
      return std::nullopt;
    case LoadStatus::kCannotOpen:
      return std::string(std::strerror(loaded.error));
    case LoadStatus::kUnknownFormat:
      return UnknownFormat(loaded);
    case LoadStatus::kBadZ80Version:
      return BadZ80Version(name, loaded.z80);
    case LoadStatus::kNot48K:
      return Not48K(loaded.z80);
    case LoadStatus::kTruncated:
      return Truncated(loaded);
  }
  // Reached only by a status outside the cases above. With no default in the switch, a compiler
  // can warn when a new LoadStatus is left out.
  return "cannot be loaded";
}

}  // namespace

std::optional<Failure> CheckSnapshot(std::string_view name, const LoadResult& loaded,
                                     const Spectrum& image) {
  const std::string file = QuoteIfNeeded(name) + ": ";
  if (const std::optional<std::string> failure = LoadFailure(name, loaded)) {
    // Only a file that could not be opened gets 66; one that was read but refused gets 65.
    const int status = loaded.status == LoadStatus::kCannotOpen ? kExitNoInput : kExitDataErr;
    return Failure{status, file + *failure};
  }
  // The image is looked at only after the load succeeded.
  if (!HasSignature(image)) {
    return Failure{kExitDataErr, file + "byte " + AddressHex(kSignatureAddress) + " is " +
                                     std::to_string(image.Peek(kSignatureAddress)) + ", not " +
                                     std::to_string(kSignature) + ": not a PAW database"};
  }
  return std::nullopt;
}

std::optional<Failure> CheckPlausible(std::string_view name, const Database& database) {
  // The first failed check ends the search, so later failures go unmentioned. The function knows
  // nothing of --force; whether to call it or heed its answer is up to the caller.
  for (const Check& check : CheckDatabase(database)) {
    if (check.ok) continue;
    return Failure{kExitDataErr, QuoteIfNeeded(name) + ": not a PAW database: " + check.detail +
                                     "; --force writes it anyway"};
  }
  return std::nullopt;
}

}  // namespace zarnel::exporter
