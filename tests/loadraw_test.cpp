#include "snapshot/loadraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "snapshot/spectrum.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel {
namespace {

struct RawFormat {
  const char* name;
  std::size_t size;
  int header_length;
  std::size_t first_loaded_offset;  // where the byte for 0x5C00 lies in the file
};

constexpr RawFormat kRawFormats[] = {
    {"SNA", 49179, kSnaHeaderLength, 7195},
    {"SP", 49190, kSpHeaderLength, 7206},
};

// A file whose every byte is nonzero and differs from its neighbours, header included.
std::vector<std::uint8_t> PatternFile(std::size_t size) {
  std::vector<std::uint8_t> file(size);
  for (std::size_t i = 0; i < size; ++i) file[i] = static_cast<std::uint8_t>(1 + i % 251);
  return file;
}

TEST(Loadraw, SkipsTheScreenAndLoadsEveryByteFrom0x5C00To0xFFFF) {
  for (const RawFormat& format : kRawFormats) {
    SCOPED_TRACE(format.name);
    const std::vector<std::uint8_t> file = PatternFile(format.size);
    Spectrum image;
    Loadraw(file, format.header_length, image);
    for (std::int32_t address = 0x4000; address < 0x5C00; ++address) {
      ASSERT_EQ(image.Peek(address), 0) << std::hex << address;
    }
    EXPECT_EQ(image.Peek(0x5C00), file[format.first_loaded_offset]);
    EXPECT_EQ(image.Peek(0xFFFF), file.back());
    for (std::int32_t address = 0x5C00; address <= 0xFFFF; ++address) {
      const std::size_t offset = static_cast<std::size_t>(format.header_length + address - 0x4000);
      ASSERT_EQ(image.Peek(address), file[offset]) << std::hex << address;
    }
  }
}

TEST(Loadraw, IgnoresEveryHeaderByte) {
  const Spectrum game = kit::Lay(kit::PawGame{});
  const std::vector<kit::Bytes> files[] = {
      {kit::Sna(game, 0x00), kit::Sna(game, 0xFF), kit::Sna(game, 0x5A)},
      {kit::Sp(game, 0x00), kit::Sp(game, 0xFF), kit::Sp(game, 0x5A)},
  };
  for (std::size_t f = 0; f < 2; ++f) {
    SCOPED_TRACE(kRawFormats[f].name);
    Spectrum first;
    Loadraw(files[f][0], kRawFormats[f].header_length, first);
    EXPECT_EQ(first.Peek(0x9437), 16);
    for (const kit::Bytes& file : files[f]) {
      ASSERT_EQ(file.size(), kRawFormats[f].size);
      Spectrum image;
      Loadraw(file, kRawFormats[f].header_length, image);
      EXPECT_TRUE(image.Ram() == first.Ram());
    }
  }
}

TEST(Spectrum, DpeekIsLittleEndianAtAnyAddress) {
  Spectrum image;
  for (std::int32_t address : {0x8000, 0x8003, 0x4000, 0xFFFE}) {
    kit::Poke(image, address, 0x34);
    kit::Poke(image, address + 1, 0x12);
    EXPECT_EQ(image.Dpeek(address), 0x1234) << std::hex << address;
  }
  kit::Poke(image, 0x9001, 0xFF);
  kit::Poke(image, 0x9002, 0xFF);
  EXPECT_EQ(image.Dpeek(0x9001), 65535);
}

TEST(Spectrum, PeeknegComplementsTo8Bits) {
  Spectrum image;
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
  image.Ram().fill(0xAA);
  for (std::int32_t address : {-1, 0, 0x3FFF, 0x10000, 0x7FFFFFFF}) {
    EXPECT_EQ(image.Peek(address), 0) << address;
    EXPECT_EQ(image.Peekneg(address), 255) << address;
  }
  EXPECT_EQ(image.Dpeek(0xFFFF), 0xAA);    // the high byte lies beyond the image
  EXPECT_EQ(image.Dpeek(0x3FFF), 0xAA00);  // the low byte lies below it
}

}  // namespace
}  // namespace zarnel
