// Test kit: .Z80 snapshot files written from an image, or block by block.
//
//   Bytes usual = Z80File(image);  // version 2, mode 0, pages 8, 4 and 5 compressed
//   Bytes mixed = Z80File(image, {.header_length = kZ80Version3, .mode = 3,
//                                 .storage = Z80Storage::kPlain, .pages = {5, 6, 8, 4}});
//   Bytes odd = Z80File({{8, {0xED, 0xED, 0x05, 0x00}}}, kZ80Version3);  // blocks as given
//
// A file of blocks given byte for byte is how a test reaches every corner of the format: data
// lengths that do not match the data, codes cut off, pages the loader refuses.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "snapshot/spectrum.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::kit {

// Lengths of the additional header: they name the version of the file.
inline constexpr int kZ80Version2 = 23;
inline constexpr int kZ80Version3 = 54;
// The data length of a block that holds its 16384 bytes as they are (version 3).
inline constexpr int kZ80Plain = 0xFFFF;

// One memory block: a data length (a word), a page number, then the data.
struct Z80Block {
  int page = 8;
  Bytes data;  // written byte for byte
  // The data length written; the size of data when not given.
  std::optional<int> data_length = std::nullopt;
};

enum class Z80Storage {
  kCompressed,  // the usual encoding, whatever length it comes to
  kPlain,       // data length 0xFFFF and the 16384 bytes as they are
};

struct Z80Options {
  int header_length = kZ80Version2;  // 23, 54 or any other value up to 65535
  int mode = 0;                      // the hardware mode byte, when the header has room for it
  Z80Storage storage = Z80Storage::kCompressed;
  // The pages written, in this order. Pages 8, 4 and 5 hold the image at 0x4000, 0x8000 and
  // 0xC000; any other page holds 16384 bytes of other_page_byte.
  std::vector<int> pages = {8, 4, 5};
  std::uint8_t other_page_byte = 0xA5;
  std::vector<Z80Block> blocks_after = {};  // written after the pages
};

Bytes Z80File(const Spectrum& image, const Z80Options& options = {});

// A version 1 file of the image: the 30-byte header alone, with a program counter that is not
// 0, then the whole 48K compressed and the end mark 00 ED ED 00.
Bytes Z80Version1File(const Spectrum& image);

// The headers of the given version and hardware mode, then exactly these blocks.
Bytes Z80File(const std::vector<Z80Block>& blocks, int header_length, int mode = 0);

// The block of a page from 16384 bytes: pages 8, 4 and 5 of the image, for instance.
Z80Block PageBlock(int page, std::span<const std::uint8_t> bytes, Z80Storage storage);
// The 16384 bytes of the image's page 8, 4 or 5.
std::span<const std::uint8_t> PageOf(const Spectrum& image, int page);

// The usual encoding of memory: a run of five or more equal bytes, or of two or more 0xED, as
// 0xED 0xED count byte (at most 255 a run); the byte after a lone 0xED is never part of a run.
Bytes Z80Compress(std::span<const std::uint8_t> bytes);

// For comparing a loaded image with the one a file was made from: "" when they are equal, else
// the first address where they differ and its two bytes.
std::string FirstDifference(const Spectrum& actual, const Spectrum& expected);

}  // namespace zarnel::kit
