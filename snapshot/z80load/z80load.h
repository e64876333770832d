// .Z80 snapshots, versions 2 and 3, of the 48K machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "snapshot/spectrum.h"

namespace zarnel {

// The length of the additional header, at offset 30, tells the versions apart.
inline constexpr unsigned kZ80Version2HeaderLength = 23;
inline constexpr unsigned kZ80Version3HeaderLength = 54;
// A version 3 file that also keeps the last write to port 0x1FFD, which is not read.
inline constexpr unsigned kZ80Version3LongerHeaderLength = 55;
// The version 1 header's 30 bytes and that length come first; the additional header follows.
inline constexpr std::size_t kZ80AdditionalHeaderOffset = 32;

enum Z80Result : int {
  kZ80Loaded = 0,
  kZ80BadVersion = 1,  // a header length other than 23 and 54, or a page outside 4 to 8
  kZ80Not48K = 2,      // a hardware mode above the version's limit
  kZ80Truncated = 3,   // the file ends before a field, a block header or a block's data
  kZ80Unreadable = 4,  // the file cannot be opened or read
};

// What a load found, for a message that says what is wrong and where.
struct Z80Report {
  unsigned program_counter = 0;  // the word at offset 6: not 0 in a version 1 file
  unsigned header_length = 0;    // the additional header's length, at offset 30
  int mode = -1;                 // the hardware mode, when the header was read that far
  int page = -1;                 // the page of the last block read
  std::uint64_t offset = 0;      // where the last field or block read starts in the file
  int error = 0;                 // the errno of a read that failed (kZ80Unreadable)
};

// Decodes the blocks of pages 8, 4 and 5 of the open file, read in order from where fd stands,
// into the image at 0x4000, 0x8000
// and 0xC000, in the order they come; blocks of pages 6 and 7 are passed over, any other page
// is refused. In a version 3 file a block of data length 0xFFFF holds 16384 bytes stored as they
// are. Bytes no block writes keep what the image held, and so do blocks decoded before a
// refusal. The file is read block by block, never held whole, and never opened again: a FIFO is
// read as it comes. With a report, it says what was found.
Z80Result Loadz80(int fd, Spectrum& image, Z80Report* report = nullptr);

// The same, from the whole bytes of a file.
Z80Result Loadz80(std::span<const std::uint8_t> file, Spectrum& image, Z80Report* report = nullptr);

}  // namespace zarnel
