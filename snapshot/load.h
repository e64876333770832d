// Loading a snapshot file, whatever its format: the one place that tells the formats apart.
// A file of 49179 bytes is a .SNA and one of 49190 bytes a .SP, whatever its name; any other
// file is a .Z80 when its name says so.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

#include "output/file_id.h"
#include "snapshot/spectrum.h"
#include "snapshot/z80load/z80load.h"

namespace zarnel {

enum class SnapshotFormat { kSna, kSp, kZ80 };

// How a name says .Z80.
enum class Z80Naming {
  kContains,       // ".Z80" anywhere, exactly so (zarnel upper-cases its names first)
  kEndsInAnyCase,  // ".z80" at the end, in any case
  kAnyName,        // whatever the name: its content told the file for a .Z80
};

enum class LoadStatus {
  kLoaded,
  kCannotOpen,     // cannot be opened or read: errno in error
  kUnknownFormat,  // neither raw size, and the name does not say .Z80
  kBadZ80Version,  // a .Z80 header length other than 23 and 54, or a page outside 4 to 8
  kNot48K,         // a .Z80 hardware mode of a 128K machine
  kTruncated,      // the .Z80 file ends too early
};

struct LoadResult {
  LoadStatus status = LoadStatus::kCannotOpen;
  SnapshotFormat format = SnapshotFormat::kSna;
  std::int64_t size = 0;
  int error = 0;  // for kCannotOpen
  Z80Report z80;  // what the .Z80 loader found
  // The file that was read, so that an output can be told apart from it.
  FileId file;
};

// Opens, measures and loads the named file into the image.
LoadResult LoadSnapshot(const std::string& path, Z80Naming naming, Spectrum& image);

// Loads the whole bytes of a file, read elsewhere, as LoadSnapshot loads the file; path is the
// name it was read under. The result names no file.
LoadResult LoadSnapshotBytes(std::span<const std::uint8_t> file, const std::string& path,
                             Z80Naming naming, Spectrum& image);

// True when a file of this name is read as a .Z80 unless its size makes it a raw snapshot.
bool NamedZ80(const std::string& path, Z80Naming naming);

}  // namespace zarnel
