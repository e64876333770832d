#include "snapshot/z80load/z80load.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "snapshot/z80load/byte_source.h"

namespace zarnel {

namespace {

using z80load::FileSource;
using z80load::MemorySource;

// The file starts with the 30 bytes of the version 1 header; the word at offset 30 is the length
// of the additional header that follows it, and the hardware mode is that header's third byte.
constexpr std::size_t kFirstHeaderSize = kZ80AdditionalHeaderOffset;
constexpr std::size_t kLengthOffset = 30;
// A version 1 file holds its program counter at offset 6; a later version holds 0 there, and the
// program counter in its additional header.
constexpr std::size_t kProgramCounterOffset = 6;
constexpr std::size_t kModeInAdditionalHeader = 2;
constexpr int kVersion2HighestMode = 2;  // 48K, 48K with Interface 1, SamRam
constexpr int kVersion3HighestMode = 3;  // the same, and 48K with M.G.T.

// A memory block: its data length (a word), its page number, then the data.
constexpr std::size_t kBlockHeaderSize = 3;
// In a version 3 file this data length stands for 16384 bytes stored as they are.
constexpr unsigned kStoredPlain = 0xFFFF;
constexpr std::size_t kPageSize = 16384;

constexpr std::uint8_t kMarker = 0xED;

unsigned Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] + 256u * bytes[at + 1];
}

// The highest hardware mode of the version an additional-header length names, or nothing when
// the length names no version this loader reads.
std::optional<int> HighestMode(unsigned length) {
  if (length == kZ80Version2HeaderLength) return kVersion2HighestMode;
  if (length == kZ80Version3HeaderLength) return kVersion3HighestMode;
  return std::nullopt;
}

enum class Page { kDecoded, kPassedOver, kRefused };

// What becomes of a page's block, and where in the image a decoded one starts.
Page Judge(int page, std::size_t& offset) {
  switch (page) {
    case 8:
      offset = 0x4000 - kImageFirst;
      return Page::kDecoded;
    case 4:
      offset = 0x8000 - kImageFirst;
      return Page::kDecoded;
    case 5:
      offset = 0xC000 - kImageFirst;
      return Page::kDecoded;
    case 6:
    case 7:
      return Page::kPassedOver;
    default:
      return Page::kRefused;
  }
}

// The byte at the cursor; the cursor moves on by one and the count of bytes left drops by one.
inline std::uint8_t Getbyte(const std::uint8_t*& cursor, std::size_t& remaining) {
  --remaining;
  return *cursor++;
}

// Decodes a block's data into the image from offset on. 0xED 0xED n v stands for n bytes v, 0xED
// and any other byte for those two bytes, and every other byte for itself. A lone 0xED as the
// last byte stands for itself; 0xED 0xED with fewer than two bytes after it gives nothing.
// Output that would pass the top of the image is dropped, and with it the rest of the data.
void Decode(std::span<const std::uint8_t> data, Spectrum& image, std::size_t offset) {
  const std::uint8_t* cursor = data.data();
  std::size_t remaining = data.size();
  std::uint8_t* out = image.Ram().data() + offset;
  std::uint8_t* const top = image.Ram().data() + image.Ram().size();
  const auto room = [&] { return static_cast<std::size_t>(top - out); };
  while (remaining > 0 && out != top) {
    // The bytes up to the next 0xED stand for themselves: copy them in one go.
    const auto* marker = static_cast<const std::uint8_t*>(std::memchr(cursor, kMarker, remaining));
    const std::size_t literal = marker ? static_cast<std::size_t>(marker - cursor) : remaining;
    out = std::copy_n(cursor, std::min(literal, room()), out);
    cursor += literal;
    remaining -= literal;
    if (remaining == 0 || out == top) break;

    Getbyte(cursor, remaining);  // the 0xED
    if (remaining == 0) {
      *out++ = kMarker;
      break;
    }
    const std::uint8_t next = Getbyte(cursor, remaining);
    if (next != kMarker) {
      *out++ = kMarker;
      if (out != top) *out++ = next;
      continue;
    }
    if (remaining < 2) break;
    const std::size_t count = Getbyte(cursor, remaining);
    const std::uint8_t value = Getbyte(cursor, remaining);
    out = std::fill_n(out, std::min(count, room()), value);
  }
}

// The load itself, over either source of bytes. Every read is checked: a file that ends before
// a field, a block header or a block's data is truncated, whatever the rest of it holds. A piece
// taken from the source is valid only until the next one is taken.
template <class Source>
Z80Result Load(Source& file, Spectrum& image, Z80Report& report) {
  const auto cut_short = [&file] { return file.Failed() ? kZ80Unreadable : kZ80Truncated; };

  const std::span<const std::uint8_t> first = file.Take(kFirstHeaderSize);
  if (first.size() < kFirstHeaderSize) return cut_short();
  const unsigned length = Word(first, kLengthOffset);
  report.program_counter = Word(first, kProgramCounterOffset);
  report.header_length = length;
  report.offset = kLengthOffset;
  const std::optional<int> highest_mode = HighestMode(length);
  if (!highest_mode) return kZ80BadVersion;
  const std::span<const std::uint8_t> additional = file.Take(length);
  report.offset = kFirstHeaderSize;
  if (additional.size() <= kModeInAdditionalHeader) return cut_short();
  report.mode = additional[kModeInAdditionalHeader];
  if (report.mode > *highest_mode) return kZ80Not48K;
  if (additional.size() < length) return cut_short();
  const bool version3 = length == kZ80Version3HeaderLength;

  for (std::uint64_t next = kFirstHeaderSize + length;;) {
    report.offset = next;
    const std::span<const std::uint8_t> block = file.Take(kBlockHeaderSize);
    if (block.empty() && !file.Failed()) return kZ80Loaded;
    if (block.size() < kBlockHeaderSize) return cut_short();
    const unsigned stored = Word(block, 0);
    const int page = block[2];
    report.page = page;
    const bool plain = version3 && stored == kStoredPlain;
    const std::size_t data_length = plain ? kPageSize : stored;
    const std::span<const std::uint8_t> data = file.Take(data_length);
    if (data.size() < data_length) return cut_short();
    next += kBlockHeaderSize + data_length;

    std::size_t offset = 0;
    switch (Judge(page, offset)) {
      case Page::kRefused:
        return kZ80BadVersion;
      case Page::kPassedOver:
        break;
      case Page::kDecoded:
        if (plain) {
          std::copy(data.begin(), data.end(), image.Ram().begin() + offset);
        } else {
          Decode(data, image, offset);
        }
        break;
    }
  }
}

}  // namespace

Z80Result Loadz80(int fd, Spectrum& image, Z80Report* report) {
  Z80Report unused;
  Z80Report& found = report != nullptr ? *report : unused;
  FileSource source(fd);
  const Z80Result result = Load(source, image, found);
  found.error = source.Error();
  return result;
}

Z80Result Loadz80(std::span<const std::uint8_t> file, Spectrum& image, Z80Report* report) {
  Z80Report unused;
  MemorySource source(file);
  return Load(source, image, report != nullptr ? *report : unused);
}

}  // namespace zarnel
