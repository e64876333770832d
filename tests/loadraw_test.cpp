/*
 * Tests Loadraw and the Spectrum memory it fills. The parameterised tests run for both raw
 * formats: one loads a synthetic pattern to check where each byte lands, the other loads real kit
 * files with different header fills to show that the header has no effect. The remaining tests use
 * Spectrum directly, poking bytes and reading them back singly, as words, complemented and as
 * ranges, with special care for the edges at 0x4000 and 0xFFFF.
 */
#include "snapshot/loadraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "snapshot/spectrum.h"
#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel {
namespace {

using kit::PrintTo;

struct RawFormat {
  const char* name;
  std::size_t size;
  int header_length;
  // The header length plus 0x5C00 - 0x4000 = 7168: 27 + 7168 = 7195 for .SNA, 38 + 7168 = 7206 for
  // .SP.
  std::size_t first_loaded_offset;  // where the byte for 0x5C00 lies in the file
  kit::Bytes (*file)(const Spectrum& image, std::uint8_t header_fill);  // the kit's writer
};

// A file whose every byte is nonzero and differs from its neighbours, header included.
std::vector<std::uint8_t> PatternFile(std::size_t size) {
  std::vector<std::uint8_t> file(size);
  // Values run from 1 to 251 and start again, so offset 250 holds 251 and offset 251 holds 1. Data
  // loaded a few bytes off, or a multiple of 256 off, therefore does not match at the place
  // expected.
  for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<std::uint8_t>(1 + i % 251);
  return file;
}

class RawFormats : public testing::TestWithParam<RawFormat> {};

TEST_P(RawFormats, SkipsTheScreenAndLoadsEveryByteFrom0x5C00To0xFFFF) {
  const RawFormat& format = GetParam();
  const std::vector<std::uint8_t> file = PatternFile(format.size);
  Spectrum image;
  Loadraw(file, format.header_length, image);
  for (std::int32_t address = 0x4000; address < 0x5C00; ++address) {
    // The pattern has no zero byte, so a zero here proves that nothing was loaded at this address.
    ASSERT_EQ(image.Peek(address), 0) << std::hex << address;
  }
  // Checks the offset written out in the table, independently of the formula in the loop below.
  EXPECT_EQ(image.Peek(0x5C00), file[format.first_loaded_offset]);
  EXPECT_EQ(image.Peek(0xFFFF), file.back());
  for (std::int32_t address = 0x5C00; address <= 0xFFFF; ++address) {
    const std::size_t offset = static_cast<std::size_t>(format.header_length + address - 0x4000);
    ASSERT_EQ(image.Peek(address), file[offset]) << std::hex << address;
  }
}

TEST_P(RawFormats, IgnoresEveryHeaderByte) {
  const RawFormat& format = GetParam();
  const Spectrum game = kit::Lay(kit::PawGame{});
  Spectrum first;
  Loadraw(format.file(game, 0x00), format.header_length, first);
  // A known nonzero byte of the game, so the comparisons below cannot pass merely because every
  // image is blank.
  EXPECT_EQ(first.Peek(0x9437), 16);
  for (const std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x5A}}) {
    SCOPED_TRACE(fill);
    const kit::Bytes file = format.file(game, fill);
    ASSERT_EQ(file.size(), format.size);
    Spectrum image;
    Loadraw(file, format.header_length, image);
    // EXPECT_TRUE keeps a failure from printing two arrays of 48K.
    EXPECT_TRUE(image.Ram() == first.Ram());
  }
}

INSTANTIATE_TEST_SUITE_P(Loadraw, RawFormats,
                         testing::Values(RawFormat{"SNA", 49179, kSnaHeaderLength, 7195, kit::Sna},
                                         RawFormat{"SP", 49190, kSpHeaderLength, 7206, kit::Sp}),
                         kit::ByName);

TEST(Spectrum, DpeekIsLittleEndianAtAnyAddress) {
  Spectrum image;
  // Even and odd addresses, the first word of the image and the last, whose high byte is at
  // 0xFFFF.
  for (std::int32_t address : {0x8000, 0x8003, 0x4000, 0xFFFE}) {
    kit::Poke(image, address, 0x34);
    kit::Poke(image, address + 1, 0x12);
    EXPECT_EQ(image.Dpeek(address), 0x1234) << std::hex << address;
  }
  kit::Poke(image, 0x9001, 0xFF);
  kit::Poke(image, 0x9002, 0xFF);
  // Two 0xFF bytes must give 65535 and not -1, so the word is unsigned.
  EXPECT_EQ(image.Dpeek(0x9001), 65535);
}

TEST(Spectrum, PeeknegComplementsTo8Bits) {
  Spectrum image;
  // Each pair adds up to 255: 0xBE + 0x41 = 190 + 65.
  const int bytes[][2] = {{0x00, 255}, {0xBE, 0x41}, {0xFF, 0}, {0x80, 0x7F}};
  std::int32_t address = 0xA000;
  for (const auto& [stored, complement] : bytes) {
    kit::Poke(image, address, stored);
    EXPECT_EQ(image.Peekneg(address), complement) << stored;
    EXPECT_EQ(image.Peek(address), stored);
    ++address;
  }
}

TEST(Spectrum, AddressesOutsideTheImageReadAsZero) {
  Spectrum image;
  // With every byte inside set to 0xAA, a zero can only come from an address being outside.
  image.Ram().fill(0xAA);
  for (std::int32_t address : {-1, 0, 0x3FFF, 0x10000, 0x7FFFFFFF}) {
    EXPECT_EQ(image.Peek(address), 0) << address;
    // The complement of the 0 that is read there.
    EXPECT_EQ(image.Peekneg(address), 255) << address;
  }
  EXPECT_EQ(image.Dpeek(0xFFFF), 0xAA);    // the high byte lies beyond the image
  EXPECT_EQ(image.Dpeek(0x3FFF), 0xAA00);  // the low byte lies below it
}

TEST(Spectrum, BytesAreEmptyUnlessEveryOneLiesInsideTheImage) {
  Spectrum image;
  kit::Poke(image, 0x4000, 1);
  kit::Poke(image, 0x8000, 2);
  kit::Poke(image, 0x8001, 3);
  kit::Poke(image, 0xFFFF, 4);
  // Copies the range, end excluded, into a vector of ints that EXPECT_EQ can compare and print.
  const auto bytes = [&image](std::int32_t first, std::int32_t end) {
    const auto span = image.Bytes(first, end);
    return std::vector<int>(span.begin(), span.end());
  };
  EXPECT_EQ(bytes(0x8000, 0x8002), (std::vector<int>{2, 3}));
  EXPECT_EQ(bytes(0x4000, 0x4001), (std::vector<int>{1}));
  // 0xFFFE was never poked, so it reads 0. The end 0x10000 is allowed because it is one past the
  // last byte.
  EXPECT_EQ(bytes(0xFFFE, 0x10000), (std::vector<int>{0, 4}));
  EXPECT_EQ(bytes(0x4000, 0x10000).size(), kImageSize);
  EXPECT_EQ(bytes(0x8000, 0x8000), std::vector<int>{});
  EXPECT_EQ(bytes(0x3FFF, 0x4001), std::vector<int>{});   // one byte below the image
  EXPECT_EQ(bytes(0xFFFF, 0x10001), std::vector<int>{});  // one byte above it
  // An end before the start gives an empty range too.
  EXPECT_EQ(bytes(0x8001, 0x8000), std::vector<int>{});
}

}  // namespace
}  // namespace zarnel
