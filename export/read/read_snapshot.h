// Reading a snapshot for zarnel-export: the one entry point for every file it reads, a single
// file's export, the archive run and everything else. .SNA, .SP and .Z80 files of versions 2
// and 3 of a 48K machine are read by zarnel's own loaders, so that both programs read them
// alike; every other snapshot libspectrum knows (.SZX, .Z80 version 1, a 128K .Z80, .SNP, ...)
// and every tape (.TAP, .TZX, ...) are read through libspectrum, told apart by their content as
// it tells them apart.
//
//   Spectrum image;
//   const SnapshotRead read = ReadSnapshot("game.tzx", image);
//   if (read.failure) ...           // status and message, as the export reports them
//   read.container                  // "tzx"
//   for (const TapeBlock& block : read.blocks) ...
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/read/tape_blocks.h"
#include "export/snapshot_check.h"
#include "snapshot/load.h"
#include "snapshot/spectrum.h"

namespace zarnel::exporter {

using read::TapeBlock;

// The longest file read: no snapshot or tape of a 48K or 128K game comes near it, and a file
// this long is held in memory only while it is read.
inline constexpr std::int64_t kLongestSnapshotFile = std::int64_t{16} << 20;

struct SnapshotRead {
  // The file's size and identity; for a file of zarnel's own formats, what their loader
  // found.
  LoadResult loaded;
  // The container the image came from: "sna", "sp", "z80", "szx", "snp", "tap", "tzx", ...;
  // empty when the file is of no format read.
  std::string_view container;
  std::vector<TapeBlock> blocks;  // a tape's blocks, in tape order
  // Why the file is no snapshot of a PAW game; nothing once the image holds one.
  std::optional<Failure> failure;
};

// Opens and reads the named file into the image, which starts zeroed.
SnapshotRead ReadSnapshot(const std::string& path, Spectrum& image);

// Reads the whole bytes of a file, read elsewhere, as ReadSnapshot reads the file; path is the
// name it was read under. The result names no file.
SnapshotRead ReadSnapshotBytes(std::span<const std::uint8_t> file, const std::string& path,
                               Spectrum& image);

// The failure of a file longer than kLongestSnapshotFile, for a reader that reads the file
// itself, as the archive run does.
Failure TooLong(const std::string& path, std::int64_t size);

}  // namespace zarnel::exporter
