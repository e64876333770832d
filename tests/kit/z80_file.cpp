/*
 * Writes .Z80 files in two ways: version 1 as one compressed stream behind a 30-byte header, and
 * later versions as an additional header followed by memory blocks. The Z80File that takes an
 * image turns each chosen page into a block through PageBlock and passes the list to the Z80File
 * that takes blocks, which writes them without checking that they make sense. FirstDifference
 * serves the way back, when a loaded image is compared with its source.
 */
#include "tests/kit/z80_file.h"

#include <cstdio>
#include <stdexcept>

namespace zarnel::kit {

namespace {

constexpr std::size_t kPageSize = 16384;
constexpr std::uint8_t kMarker = 0xED;
constexpr std::size_t kLongestRun = 255;

void AppendWord(Bytes& bytes, int word) {
  if (word < 0 || word > 0xFFFF) throw std::out_of_range("a .Z80 word is 0 to 65535");
  bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

// Plausible registers for a 48K program: PC 0 here says that an additional header follows,
// which holds the real PC.
Bytes Headers(int header_length, int mode) {
  Bytes bytes(30, 0);
  bytes[8] = 0x00;  // SP = 0xFF00
  bytes[9] = 0xFF;
  bytes[10] = 0x3F;  // I
  bytes[27] = 1;     // IFF1
  bytes[28] = 1;     // IFF2
  bytes[29] = 1;     // interrupt mode 1
  // Throws for a negative or too large length before the cast below can turn it into a huge size.
  AppendWord(bytes, header_length);
  Bytes additional(static_cast<std::size_t>(header_length), 0);
  // PC is low byte first, so 0x80 in its second byte gives 0x8000. The size checks let tests ask
  // for additional headers too short to hold these fields.
  if (additional.size() >= 2) additional[1] = 0x80;  // PC = 0x8000
  if (additional.size() >= 3) additional[2] = static_cast<std::uint8_t>(mode);
  bytes.insert(bytes.end(), additional.begin(), additional.end());
  return bytes;
}

void AppendBlock(Bytes& file, const Z80Block& block) {
  // A given data_length is written even when it contradicts the data; only the range of a word is
  // enforced.
  AppendWord(file, block.data_length.value_or(static_cast<int>(block.data.size())));
  file.push_back(static_cast<std::uint8_t>(block.page));
  file.insert(file.end(), block.data.begin(), block.data.end());
}

}  // namespace

Bytes Z80Version1File(const Spectrum& image) {
  Bytes file = Headers(0, 0);
  // Headers always appends the length word, giving 32 bytes here; this cuts it off again.
  file.resize(30);  // no length, no additional header
  // The high byte of PC. It must not be 0, since PC 0 announces an additional header.
  file[7] = 0x80;   // PC = 0x8000
  file[12] = 0x20;  // the memory is compressed
  const Bytes memory = Z80Compress(image.Ram());
  file.insert(file.end(), memory.begin(), memory.end());
  file.insert(file.end(), {0x00, kMarker, kMarker, 0x00});
  return file;
}

Bytes Z80Compress(std::span<const std::uint8_t> bytes) {
  Bytes packed;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::uint8_t byte = bytes[at];
    std::size_t run = 1;
    while (run < kLongestRun && at + run < bytes.size() && bytes[at + run] == byte) ++run;
    // A code takes four bytes, so a shorter run gains nothing, except that two 0xED must be coded
    // or they would read as the start of a code. A run of 300 equal bytes becomes one code of 255
    // and one of 45.
    if (run >= 5 || (byte == kMarker && run >= 2)) {
      packed.insert(packed.end(), {kMarker, kMarker, static_cast<std::uint8_t>(run), byte});
      at += run;
      continue;
    }
    packed.push_back(byte);
    ++at;
    // The byte after a lone 0xED goes out plain, since a code there would put three 0xED in a row
    // and be misread. 0xED and six zeros give ED 00 ED ED 05 00.
    if (byte == kMarker && at < bytes.size()) packed.push_back(bytes[at++]);
  }
  return packed;
}

std::span<const std::uint8_t> PageOf(const Spectrum& image, int page) {
  const std::span<const std::uint8_t> ram(image.Ram());
  switch (page) {
    case 8:
      return ram.subspan(0x4000 - kImageFirst, kPageSize);
    case 4:
      return ram.subspan(0x8000 - kImageFirst, kPageSize);
    case 5:
      return ram.subspan(0xC000 - kImageFirst, kPageSize);
  }
  throw std::invalid_argument("the image holds pages 8, 4 and 5 only");
}

Z80Block PageBlock(int page, std::span<const std::uint8_t> bytes, Z80Storage storage) {
  if (bytes.size() != kPageSize) throw std::invalid_argument("a page holds 16384 bytes");
  // The length must be explicit here: left out, it would be written as 16384 rather than the
  // 0xFFFF that marks plain data.
  if (storage == Z80Storage::kPlain) return {page, Bytes(bytes.begin(), bytes.end()), kZ80Plain};
  return {page, Z80Compress(bytes), std::nullopt};
}

Bytes Z80File(const std::vector<Z80Block>& blocks, int header_length, int mode) {
  Bytes file = Headers(header_length, mode);
  for (const Z80Block& block : blocks) AppendBlock(file, block);
  return file;
}

Bytes Z80File(const Spectrum& image, const Z80Options& options) {
  std::vector<Z80Block> blocks;
  const Bytes other_page(kPageSize, options.other_page_byte);
  for (int page : options.pages) {
    // PageOf throws for any other page, so those take the filler bytes instead.
    const bool in_image = page == 8 || page == 4 || page == 5;
    blocks.push_back(
        PageBlock(page, in_image ? PageOf(image, page) : std::span(other_page), options.storage));
  }
  blocks.insert(blocks.end(), options.blocks_after.begin(), options.blocks_after.end());
  return Z80File(blocks, options.header_length, options.mode);
}

std::string FirstDifference(const Spectrum& actual, const Spectrum& expected) {
  for (std::size_t i = 0; i < kImageSize; ++i) {
    // Stops at the first mismatch, giving text such as "0x8000 holds 0x00, not 0x05".
    if (actual.Ram()[i] != expected.Ram()[i]) {
      char text[64];
      std::snprintf(text, sizeof text, "0x%04zX holds 0x%02X, not 0x%02X", i + kImageFirst,
                    actual.Ram()[i], expected.Ram()[i]);
      return text;
    }
  }
  return "";
}

}  // namespace zarnel::kit
