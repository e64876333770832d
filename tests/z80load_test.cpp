/*
 * Builds .Z80 files in memory, loads them with Loadz80 and compares the result code and the whole
 * image with what the headers and blocks should give. Most loader tests go through LoadBothWays,
 * which loads the same bytes from memory and from a file descriptor into images filled with
 * kUntouched, so that a byte written by mistake shows. The expected images come from Untouched and
 * Pages, the test data from Varied or from hand-written codes. The last part runs the whole
 * program on such files and checks its output, its exit status and whether a listing is left
 * behind.
 */
#include "snapshot/z80load/z80load.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "tests/demo/demo_game.h"
#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel {
namespace {

using kit::PrintTo;

using kit::Bytes;
using kit::FirstDifference;
using kit::kZ80Version2;
using kit::kZ80Version3;
using kit::Z80File;
using kit::Z80Options;
using kit::Z80Storage;

// Every load starts from an image of this byte, so that bytes no block writes show.
constexpr std::uint8_t kUntouched = 0xAA;

// Gives both the image a load starts from and the one it is compared with, so the two agree
// wherever no block writes.
Spectrum Filled(std::uint8_t byte) {
  Spectrum image;
  image.Ram().fill(byte);
  return image;
}

// An image of everything the encoding meets: plain bytes, short and long runs, lone 0xED bytes
// followed by any byte, and runs of 0xED.
Spectrum Varied(std::uint32_t seed) {
  // The sequence depends on the seed alone, so two calls with the same seed give the same image.
  // The cut tests need this: their lengths are worked out from one Varied(6) and applied to a file
  // made from another.
  Spectrum image;
  std::uint32_t state = seed;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    // The low bits of a generator of this kind repeat after short periods, so the byte is taken
    // from bits 16 to 23.
    return static_cast<std::uint8_t>(state >> 16);
  };
  auto& ram = image.Ram();
  for (std::size_t at = 0; at < ram.size();) {
    // The kind selects a stretch: 0 is plain bytes, 1 a run of one byte, 2 a run of 0xED, and 3
    // alternates 0xED with a plain byte, beginning with 0xED.
    const int kind = next() % 4;
    // A run code counts in one byte, so at most 255. Runs of up to 600 make the encoder split some
    // of them over several codes.
    const std::size_t longest = kind == 1 ? 600 : 12;
    // The length is at least 1, so the loop moves on each time, and at most what is left of the
    // image, so the last stretch ends exactly at the top.
    const std::size_t length =
        std::min<std::size_t>(1 + (next() * 256u + next()) % longest, ram.size() - at);
    const std::uint8_t run_byte = next();
    for (std::size_t i = 0; i < length; ++i) {
      const std::uint8_t plain = next();
      ram[at + i] = kind == 0   ? plain
                    : kind == 1 ? run_byte
                    : kind == 2 ? 0xED
                    : i % 2     ? plain
                                : 0xED;
    }
    at += length;
  }
  return image;
}

struct Placed {
  std::int32_t address;
  Bytes bytes;
};

// An image of kUntouched with these bytes from their addresses on.
Spectrum Untouched(const std::vector<Placed>& placed = {}) {
  Spectrum image = Filled(kUntouched);
  // Pieces are poked in order, so a later one overwrites an earlier one where they overlap.
  // Without pieces the result is the plain fill, which is what a refused load should leave.
  for (const Placed& piece : placed) {
    for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
      kit::Poke(image, piece.address + static_cast<std::int32_t>(i), piece.bytes[i]);
    }
  }
  return image;
}

// Pages of the image copied into an image of kUntouched.
Spectrum Pages(const Spectrum& from, const std::vector<int>& pages) {
  std::vector<Placed> placed;
  for (int page : pages) {
    // Page 8 lies at 0x4000, page 4 at 0x8000 and page 5 at 0xC000. Any other number would also
    // land at 0xC000, so callers must pass only these three.
    const std::int32_t address = page == 8 ? 0x4000 : page == 4 ? 0x8000 : 0xC000;
    const auto bytes = kit::PageOf(from, page);
    placed.push_back({address, Bytes(bytes.begin(), bytes.end())});
  }
  return Untouched(placed);
}

struct Load {
  Z80Result result;
  Spectrum image;
};

// Loads the file from its bytes and from disk, each into an image of kUntouched; the two ways
// must give the same result and the same image.
Load LoadBothWays(const Bytes& file) {
  // The result given here is just a starting value, which the next line replaces.
  Load from_bytes{kZ80Unreadable, Filled(kUntouched)};
  from_bytes.result = Loadz80(file, from_bytes.image);
  kit::TempDir dir;
  kit::WriteFile(dir / "GAME.Z80", file);
  // This image starts from the same fill as the first, so a difference between the two can only
  // come from the loads.
  Spectrum from_disk = Filled(kUntouched);
  const int fd = ::open((dir / "GAME.Z80").c_str(), O_RDONLY);
  // A mismatch is recorded without ending the test; the caller goes on with the result and image
  // of the load from memory.
  EXPECT_EQ(Loadz80(fd, from_disk), from_bytes.result) << "read from disk";
  ::close(fd);
  EXPECT_EQ(FirstDifference(from_disk, from_bytes.image), "") << "read from disk";
  return from_bytes;
}

Bytes Repeat(const Bytes& piece, int times) {
  Bytes bytes;
  for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), piece.begin(), piece.end());
  return bytes;
}

// The first argument is taken by value and extended, so the caller's bytes stay as they were.
Bytes Join(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// --- The headers -----------------------------------------------------------------------------

struct HeaderCase {
  int header_length;
  int mode;
  Z80Result result;
};

class Headers : public testing::TestWithParam<HeaderCase> {};

TEST_P(Headers, HeaderLengthNamesTheVersionAndEachVersionHasItsHighestMode) {
  const HeaderCase& c = GetParam();
  const Spectrum image = Varied(1);
  const Load load =
      LoadBothWays(Z80File(image, {.header_length = c.header_length, .mode = c.mode}));
  EXPECT_EQ(load.result, c.result);
  // The header length and the mode are judged before a block is loaded, so a refused file must
  // leave the fill as it was, not a part of the image.
  const Spectrum expected = c.result == kZ80Loaded ? image : Untouched();
  EXPECT_EQ(FirstDifference(load.image, expected), "");
}

// Length 23 allows modes up to 2 and length 54 modes up to 3, so mode 3 is loaded for one and
// refused for the other. The lengths 22, 24 and 55 stand next to the valid ones to show that the
// match is exact.
INSTANTIATE_TEST_SUITE_P(
    Z80Load, Headers,
    testing::Values(HeaderCase{23, 0, kZ80Loaded}, HeaderCase{23, 1, kZ80Loaded},
                    HeaderCase{23, 2, kZ80Loaded}, HeaderCase{23, 3, kZ80Not48K},
                    HeaderCase{23, 255, kZ80Not48K}, HeaderCase{54, 0, kZ80Loaded},
                    HeaderCase{54, 1, kZ80Loaded}, HeaderCase{54, 2, kZ80Loaded},
                    HeaderCase{54, 3, kZ80Loaded}, HeaderCase{54, 4, kZ80Not48K},
                    HeaderCase{54, 255, kZ80Not48K}, HeaderCase{55, 0, kZ80BadVersion},
                    HeaderCase{0, 0, kZ80BadVersion}, HeaderCase{22, 0, kZ80BadVersion},
                    HeaderCase{24, 0, kZ80BadVersion}, HeaderCase{0xFFFF, 0, kZ80BadVersion}),
    [](const testing::TestParamInfo<HeaderCase>& tested) {
      return "length_" + std::to_string(tested.param.header_length) + "_mode_" +
             std::to_string(tested.param.mode);
    });

TEST(Z80Load, FileThatEndsAfterTheHeadersLoadsNothing) {
  for (int length : {kZ80Version2, kZ80Version3}) {
    // With no blocks, the end of the file falls where a block could begin. That is the normal end
    // of a load, so the result is kZ80Loaded and not kZ80Truncated.
    const Load load = LoadBothWays(Z80File({}, length));
    EXPECT_EQ(load.result, kZ80Loaded);
    EXPECT_EQ(FirstDifference(load.image, Untouched()), "");
  }
}

// --- Pages and blocks ------------------------------------------------------------------------

struct RoundTrip {
  const char* name;
  Z80Options options;
};

class RoundTrips : public testing::TestWithParam<RoundTrip> {};

TEST_P(RoundTrips, PagesComeBackWhateverTheVersionStorageAndOrder) {
  // The comparison covers the whole image, so the options of each case must include pages 4, 5 and
  // 8; a page left out would show as kUntouched.
  const Spectrum image = Varied(2);
  const Load load = LoadBothWays(Z80File(image, GetParam().options));
  EXPECT_EQ(load.result, kZ80Loaded);
  EXPECT_EQ(FirstDifference(load.image, image), "");
}

// Pages 6 and 7 are accepted but must leave no trace in the image. The last case puts 7 after 5
// and 4, so that its bytes would stay visible if they were written over either of them.
INSTANTIATE_TEST_SUITE_P(
    Z80Load, RoundTrips,
    testing::Values(RoundTrip{"version 2, compressed", {}},
                    RoundTrip{"version 3, compressed, mode 3, pages 5 8 4",
                              {.header_length = kZ80Version3, .mode = 3, .pages = {5, 8, 4}}},
                    RoundTrip{"version 3, 0xFFFF blocks",
                              {.header_length = kZ80Version3, .storage = Z80Storage::kPlain}},
                    RoundTrip{"version 2, pages 6 and 7 among them", {.pages = {7, 8, 6, 4, 5}}},
                    RoundTrip{"version 3, 0xFFFF blocks for pages 6 and 7 too",
                              {.header_length = kZ80Version3,
                               .storage = Z80Storage::kPlain,
                               .pages = {6, 5, 4, 7, 8}}}),
    kit::ByName);

TEST(Z80Load, LaterBlockOfAPageWinsAndBytesNoBlockWritesKeepTheirValue) {
  const Spectrum first = Varied(3);
  const Spectrum second = Varied(4);
  const Load load =
      LoadBothWays(Z80File({kit::PageBlock(5, kit::PageOf(first, 5), Z80Storage::kCompressed),
                            kit::PageBlock(4, kit::PageOf(first, 4), Z80Storage::kCompressed),
                            kit::PageBlock(5, kit::PageOf(second, 5), Z80Storage::kCompressed)},
                           kZ80Version2));
  EXPECT_EQ(load.result, kZ80Loaded);
  // Page 8 is in no block, so it must keep the fill; page 4 comes from the first image and page 5,
  // copied below, from the second.
  Spectrum expected = Pages(first, {4});
  const auto page5 = kit::PageOf(second, 5);
  // Ram() is indexed from the first image address, so the address of page 5 has to be reduced by
  // kImageFirst.
  std::copy(page5.begin(), page5.end(), expected.Ram().begin() + (0xC000 - kImageFirst));
  EXPECT_EQ(FirstDifference(load.image, expected), "");
}

class RefusedPages : public testing::TestWithParam<int> {};

TEST_P(RefusedPages, PageOutsideFourToEightIsRefusedAtOnce) {
  const Spectrum image = Varied(5);
  // Page 8 stands before the refused page and 4 and 5 after it. The expected image thus shows both
  // that earlier blocks are kept and that nothing is loaded after the refusal.
  const Load load =
      LoadBothWays(Z80File(image, {.header_length = kZ80Version3, .pages = {8, GetParam(), 4, 5}}));
  EXPECT_EQ(load.result, kZ80BadVersion);
  EXPECT_EQ(FirstDifference(load.image, Pages(image, {8})), "");  // what came before stays
}

INSTANTIATE_TEST_SUITE_P(Z80Load, RefusedPages, testing::Values(0, 1, 2, 3, 9, 11, 255),
                         [](const testing::TestParamInfo<int>& tested) {
                           return "page_" + std::to_string(tested.param);
                         });

// --- Decoding --------------------------------------------------------------------------------

struct DecodeCase {
  const char* name;
  Bytes data;
  Bytes written;  // from 0x4000 on
};

// A page of zeros, as the usual encoding writes it: 64 runs of 255 and one of 64.
Bytes ZeroPage() {
  // The sum is 64 * 255 = 16320, and 16320 + 64 = 16384, one full page. The last count is written
  // as 0x40.
  return Join(Repeat({0xED, 0xED, 0xFF, 0x00}, 64), {0xED, 0xED, 0x40, 0x00});
}

// A run is 0xED 0xED, a count and a byte; 0xED before any other byte stands for itself, and both
// bytes are written. A run whose count or byte is cut off writes nothing. The last case gives 65 *
// 255 = 16575 bytes, which is 191 more than a page, so it goes on into the memory at 0x8000.
std::vector<DecodeCase> EveryCode() {
  return {
      {"plain bytes", {0x01, 0x7F, 0xFF}, {0x01, 0x7F, 0xFF}},
      {"a run of none", {0xED, 0xED, 0x00, 0x41}, {}},
      {"a run of five zeros", {0xED, 0xED, 0x05, 0x00}, Bytes(5, 0x00)},
      {"0xED and another byte", {0xED, 0x00}, {0xED, 0x00}},
      {"a run of two 0xED", {0xED, 0xED, 0x02, 0xED}, {0xED, 0xED}},
      {"a count of 0xED", {0xED, 0xED, 0xED, 0x05}, Bytes(237, 0x05)},
      {"codes one after another",
       {0xED, 0x41, 0xED, 0xED, 0x03, 0x42, 0xED, 0xED, 0x01, 0xED, 0x43},
       {0xED, 0x41, 0x42, 0x42, 0x42, 0xED, 0x43}},
      {"a lone 0xED as the last byte", {0x41, 0xED}, {0x41, 0xED}},
      {"a run cut off after its count", {0x41, 0xED, 0xED, 0x03}, {0x41}},
      {"a run cut off after its marker", {0x41, 0xED, 0xED}, {0x41}},
      {"no data", {}, {}},
      {"a page of zeros as 64 runs of 255 and one of 64", ZeroPage(), Bytes(16384, 0x00)},
      {"a block longer than a page runs on into the next", Repeat({0xED, 0xED, 0xFF, 0x11}, 65),
       Bytes(16575, 0x11)},
  };
}

class Decoding : public testing::TestWithParam<DecodeCase> {};

// Each block of page 8 is followed by one of page 5, which must be read from the right place.
TEST_P(Decoding, DecodesEachCodeAndNeverReadsPastTheBlock) {
  const DecodeCase& c = GetParam();
  // A decoder that read on past its block would take bytes from the header of the next one. For
  // the run cut off after its count, it would write three copies of such a byte after the 0x41,
  // and the comparison would show them.
  const Load load = LoadBothWays(Z80File({{8, c.data}, {5, {0x77}}}, kZ80Version3));
  EXPECT_EQ(load.result, kZ80Loaded);
  EXPECT_EQ(FirstDifference(load.image, Untouched({{0x4000, c.written}, {0xC000, {0x77}}})), "");
}

INSTANTIATE_TEST_SUITE_P(Z80Load, Decoding, testing::ValuesIn(EveryCode()), kit::ByName);

// Ties the encoder used by the other tests to codes written by hand. Round trips alone would also
// pass if encoder and decoder shared a mistake.
TEST(Z80Load, APageOfZerosIsEncodedAs64RunsOf255AndOneOf64) {
  EXPECT_EQ(kit::Z80Compress(Bytes(16384, 0x00)), ZeroPage());
}

// Here the written bytes count from 0xC000, where page 5 leaves room for 16384. The run case makes
// 16575 bytes and then 0x22, the plain case has ten too many, and in the last one 0xED falls on
// 0xFFFF, so 0x41 and 0x42 are dropped.
std::vector<DecodeCase> PastTheTop() {
  return {
      {"a run", Join(Repeat({0xED, 0xED, 0xFF, 0x11}, 65), {0x22}), Bytes(16384, 0x11)},
      {"plain bytes", Bytes(16394, 0x01), Bytes(16384, 0x01)},
      {"0xED and another byte at the last address", Join(Bytes(16383, 0x01), {0xED, 0x41, 0x42}),
       Join(Bytes(16383, 0x01), {0xED})},
  };
}

class DecodingPastTheTop : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodingPastTheTop, OutputPastTheTopOfTheImageIsDroppedAndTheLoadGoesOn) {
  const DecodeCase& c = GetParam();
  // Page 8 comes second, so its byte at 0x4000 proves that the rest of the long block was read
  // over. Output that wrapped round to the bottom of the image would show in the bytes after it.
  const Load load = LoadBothWays(Z80File({{5, c.data}, {8, {0x33}}}, kZ80Version2));
  EXPECT_EQ(load.result, kZ80Loaded);
  EXPECT_EQ(FirstDifference(load.image, Untouched({{0xC000, c.written}, {0x4000, {0x33}}})), "");
}

INSTANTIATE_TEST_SUITE_P(Z80Load, DecodingPastTheTop, testing::ValuesIn(PastTheTop()), kit::ByName);

TEST(Z80Load, Version3BlockOf0xFFFFHolds16384BytesAsTheyAre) {
  // These are 4096 * 4 = 16384 bytes, exactly a plain page. Decoded, they would give 20480 zeros
  // instead.
  const Bytes codes = Repeat({0xED, 0xED, 0x05, 0x00}, 4096);  // would decode, but is not
  const Load load = LoadBothWays(
      Z80File({{4, codes, kit::kZ80Plain}, {5, {0xED, 0xED, 0x02, 0x99}}}, kZ80Version3));
  EXPECT_EQ(load.result, kZ80Loaded);
  EXPECT_EQ(FirstDifference(load.image, Untouched({{0x8000, codes}, {0xC000, {0x99, 0x99}}})), "");
}

TEST(Z80Load, Version2BlockOf0xFFFFIsACountOfCompressedBytes) {
  // The bytes run from 0 to 6, so none is 0xED and each stands for itself. From 0x4000 there is
  // room for 49152 of the 65535; the other 16383 are dropped, but must still be read for the next
  // block to be found.
  Bytes data(0xFFFF);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i % 7);
  const Load load = LoadBothWays(Z80File({{8, data}, {5, {0xED, 0xED, 0x02, 0x99}}}, kZ80Version2));
  EXPECT_EQ(load.result, kZ80Loaded);
  Bytes expected(data.begin(), data.begin() + kImageSize);
  // The second block overwrites part of the first: page 5 begins at 0xC000, which is 0x8000 bytes
  // after the start of the image at 0x4000.
  expected[0x8000] = expected[0x8001] = 0x99;
  EXPECT_EQ(FirstDifference(load.image, Untouched({{0x4000, expected}})), "");
}

// --- Files that end too early ----------------------------------------------------------------

struct Cut {
  const char* name;    // where the file is cut
  std::size_t length;  // the file is cut to its first length bytes
  Z80Result result;
};

// A version 3 file of two blocks: page 8 compressed, then page 4 as a 0xFFFF block.
Bytes TwoBlocks(const Spectrum& image) {
  // The block in blocks_after follows those made from pages, so the compressed block always comes
  // first. CutsOf() relies on this order and on both block headers being three bytes long.
  return Z80File(image,
                 {.header_length = kZ80Version3,
                  .pages = {8},
                  .blocks_after = {kit::PageBlock(4, kit::PageOf(image, 4), Z80Storage::kPlain)}});
}

// Cuts at every read the loader makes, for TwoBlocks() of an image whose page 8 compresses to
// first_data bytes.
std::vector<Cut> CutsOf(std::size_t first_data) {
  // The additional header starts after 30 bytes and a length of two, and takes 54, so the blocks
  // begin at 86. If page 8 compressed to 100 bytes, the second block would begin at 86 + 3 + 100 =
  // 189 and the file would end at 189 + 3 + 16384 = 16576.
  const std::size_t blocks = 32 + 54;
  const std::size_t second = blocks + 3 + first_data;
  // A cut file still loads if it ends between blocks: after the headers, after the first block or
  // at its full length. One byte less, or a block header without its data, is truncated.
  return {
      {"an empty file", 0, kZ80Truncated},
      {"at the header length", 30, kZ80Truncated},
      {"inside the header length", 31, kZ80Truncated},
      {"after the header length", 32, kZ80Truncated},
      {"before the hardware mode", 34, kZ80Truncated},
      {"inside the additional header", blocks - 1, kZ80Truncated},
      {"after the additional header", blocks, kZ80Loaded},
      {"inside the first block header", blocks + 2, kZ80Truncated},
      {"before the first block's data", blocks + 3, kZ80Truncated},
      {"inside the first block's data", second - 1, kZ80Truncated},
      {"after the first block", second, kZ80Loaded},
      {"inside the 0xFFFF block header", second + 1, kZ80Truncated},
      {"a 0xFFFF block short of 16384", second + 3 + 16383, kZ80Truncated},
      {"the whole file", second + 3 + 16384, kZ80Loaded},
  };
}

// The size of page 8 of the image, compressed.
std::size_t CompressedPage8(const Spectrum& image) {
  // This must be the same encoding that TwoBlocks() gets for page 8, or the cuts would fall in the
  // wrong places.
  return kit::Z80Compress(kit::PageOf(image, 8)).size();
}

class Cuts : public testing::TestWithParam<Cut> {};

TEST_P(Cuts, FileCutShortAtAnyReadIsTruncated) {
  const Bytes file = TwoBlocks(Varied(6));
  // A length beyond the file would put the end iterator below out of range, so the test has to
  // stop here.
  ASSERT_LE(GetParam().length, file.size());
  const Load load = LoadBothWays(Bytes(file.begin(), file.begin() + GetParam().length));
  EXPECT_EQ(load.result, GetParam().result);
}

// The lengths are computed while the tests are being registered. The seed must stay the same as in
// the test body, whose file they describe.
INSTANTIATE_TEST_SUITE_P(Z80Load, Cuts, testing::ValuesIn(CutsOf(CompressedPage8(Varied(6)))),
                         kit::ByName);

TEST(Z80Load, ShortVersion2HeadersAndShortDataOfARefusedPageAreTruncated) {
  const Bytes version2 = Z80File({}, kZ80Version2);
  // The complete headers of version 2 take 32 + 23 = 55 bytes, so 54 is one byte short.
  for (std::size_t length : {32, 34, 54}) {
    SCOPED_TRACE("version 2 header cut to " + std::to_string(length));
    EXPECT_EQ(LoadBothWays(Bytes(version2.begin(), version2.begin() + length)).result,
              kZ80Truncated);
  }
  // The data of a block is read before its page is judged.
  EXPECT_EQ(LoadBothWays(Z80File({{0, {1, 2, 3, 4, 5}, 10}}, kZ80Version3)).result, kZ80Truncated);
  // The header length is judged before the hardware mode is read.
  const Bytes version55 = Z80File({}, 55);
  // The file ends right after its header length, so a loader that went on to the mode first would
  // report kZ80Truncated.
  EXPECT_EQ(LoadBothWays(Bytes(version55.begin(), version55.begin() + 32)).result, kZ80BadVersion);
}

TEST(Z80Load, FileThatCannotBeReadIsUnreadable) {
  kit::TempDir dir;
  Spectrum image;
  // A directory opens, but cannot be read.
  const int fd = ::open(dir.path().c_str(), O_RDONLY);
  // The report is optional, and the other loads here leave it out. For a failed read it carries
  // the errno value, which is EISDIR for a directory.
  Z80Report report;
  EXPECT_EQ(Loadz80(fd, image, &report), kZ80Unreadable);
  EXPECT_EQ(report.error, EISDIR);
  ::close(fd);
}

// --- Through the program ---------------------------------------------------------------------

constexpr const char* kBanner = "ZARNEL 0.2 Beta\n";

// The listing of a snapshot without its head line, which names the file: checked here.
std::string Body(const std::string& listing, const std::string& name) {
  const std::string head = "\nPAW Database : " + name + "\n";
  EXPECT_EQ(listing.substr(0, head.size()), head);
  // If the listing is shorter than its head, substr() would throw for a start beyond the end. The
  // minimum turns that into an empty body, after the check above has already failed.
  return listing.substr(std::min(head.size(), listing.size()));
}

TEST(Z80LoadProgram, Z80FileListsAsTheSnaItCameFrom) {
  const Spectrum demo = kit::Lay(kit::DemoGame());
  kit::TempDir dir;
  kit::WriteFile(dir / "GAME.SNA", kit::Sna(demo));
  kit::WriteFile(dir / "GAME.Z80", Z80File(demo, {.header_length = kZ80Version3}));
  const kit::RunResult sna = kit::RunZarnel(dir.path(), {"-IGAME.SNA", "-OSNA.TXT"});
  const kit::RunResult z80 = kit::RunZarnel(dir.path(), {"-IGAME.Z80", "-OZ80.TXT"});
  // The run from the .SNA is the reference for the checks that follow, so the test stops if it
  // failed.
  ASSERT_EQ(sna.status, 0) << sna.out << sna.err;
  EXPECT_EQ(z80.status, 0) << z80.err;
  EXPECT_EQ(z80.out, sna.out);
  EXPECT_EQ(z80.err, "");
  // The head lines name different files and are taken off; the rest of the two listings must be
  // identical.
  EXPECT_EQ(Body(kit::ReadFile(dir / "Z80.TXT"), "GAME.Z80"),
            Body(kit::ReadFile(dir / "SNA.TXT"), "GAME.SNA"));
}

// One refused file and what the program makes of it. The expected output leaves out the banner,
// which the test puts in front, and an empty err means that nothing may be written to standard
// error.
struct Failing {
  const char* name;
  Bytes file;
  std::string out;
  int status;
  std::string err = "";  // a version that is not read: what it is, and how to convert it
};

// The messages contain the file name GAME.Z80.OLD, so they must change together with the name used
// in ProgramRefusals.
std::vector<Failing> Refusals() {
  const Spectrum demo = kit::Lay(kit::DemoGame());
  const std::string invalid = "Error: The .Z80 format version of this file is not valid.\n";
  const std::string convert =
      "; zarnel-export reads it as it is: zarnel-export GAME.Z80.OLD; or convert it with: "
      "snapconv GAME.Z80.OLD GAME.Z80.OLD.SNA\n";
  const std::string version1 =
      "zarnel: 'GAME.Z80.OLD': a version 1 .Z80 file, which is not read (only versions 2 and 3 "
      "are)" +
      convert;
  // Status 5 stands for kZ80BadVersion and 6 for kZ80Not48K. A header length of 0 gets the same
  // explanation as a version 1 file, while a refused page gives status 5 without one.
  return {
      {"version 1", kit::Z80Version1File(demo), invalid, 5, version1},
      {"header length 0", Z80File(demo, {.header_length = 0}), invalid, 5, version1},
      {"header length 55", Z80File(demo, {.header_length = 55}), invalid, 5,
       "zarnel: 'GAME.Z80.OLD': a version 3 .Z80 file of header length 55, which is not read "
       "(only 54 is)" +
           convert},
      {"header length 7", Z80File(demo, {.header_length = 7}), invalid, 5,
       "zarnel: 'GAME.Z80.OLD': a .Z80 file of no known version: header length 7, not 23 "
       "(version 2) or 54 (version 3)" +
           convert},
      {"page 3", Z80File(demo, {.pages = {8, 3, 4, 5}}), invalid, 5},
      {"version 2, mode 3", Z80File(demo, {.mode = 3}),
       "Error: The .Z80 file is not a 48K snapshot.\n", 6},
      {"version 3, mode 4", Z80File(demo, {.header_length = kZ80Version3, .mode = 4}),
       "Error: The .Z80 file is not a 48K snapshot.\n", 6},
  };
}

class ProgramRefusals : public testing::TestWithParam<Failing> {};

TEST_P(ProgramRefusals, RefusalsBecomeErrorsFiveAndSix) {
  const Failing& c = GetParam();
  kit::TempDir dir;
  kit::WriteFile(dir / "GAME.Z80.OLD", c.file);  // ".Z80" anywhere in the name
  const kit::RunResult run = kit::RunZarnel(dir.path(), {"-IGAME.Z80.OLD", "-OGAME.TXT"});
  EXPECT_EQ(run.out, kBanner + c.out);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, c.err);
  // A refused input must not leave an output file, not even an empty one.
  EXPECT_FALSE(kit::FileExists(dir / "GAME.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Z80LoadProgram, ProgramRefusals, testing::ValuesIn(Refusals()),
                         kit::ByName);

// The cuts of TwoBlocks() of the demo game that leave a file too short.
std::vector<Cut> TruncatingCutsOfTheDemo() {
  std::vector<Cut> truncating;
  // The cuts are computed from the demo game, because ProgramCuts cuts a file of that game. Those
  // that end between blocks are dropped, since they load and would not give status 65.
  for (const Cut& cut : CutsOf(CompressedPage8(kit::Lay(kit::DemoGame())))) {
    if (cut.result == kZ80Truncated) truncating.push_back(cut);
  }
  return truncating;
}

class ProgramCuts : public testing::TestWithParam<Cut> {};

TEST_P(ProgramCuts, TruncatedFileEndsWithStatus65AndNoListing) {
  const Bytes file = TwoBlocks(kit::Lay(kit::DemoGame()));
  kit::TempDir dir;
  kit::WriteFile(dir / "GAME.Z80", Bytes(file.begin(), file.begin() + GetParam().length));
  const kit::RunResult run = kit::RunZarnel(dir.path(), {"-IGAME.Z80", "-OGAME.TXT"});
  // Unlike a refusal, a truncated file adds nothing to standard output after the banner; the
  // message goes to standard error, where only the file name is checked.
  EXPECT_EQ(run.out, kBanner);
  EXPECT_EQ(run.status, 65);
  EXPECT_NE(run.err.find("GAME.Z80"), std::string::npos) << run.err;
  EXPECT_FALSE(kit::FileExists(dir / "GAME.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Z80LoadProgram, ProgramCuts, testing::ValuesIn(TruncatingCutsOfTheDemo()),
                         kit::ByName);

TEST(Z80LoadProgram, UnreadableFileIsErrorOneAndRawSizesComeFirst) {
  kit::TempDir dir;
  ASSERT_EQ(::mkdir((dir / "DIR.Z80").c_str(), 0755), 0);  // opens, but cannot be read
  kit::RunResult run = kit::RunZarnel(dir.path(), {"-IDIR.Z80", "-OGAME.TXT"});
  // The directory can be opened, but the failed read is reported in the same way as a missing
  // file.
  EXPECT_EQ(run.out, std::string(kBanner) + "Error: File not found.\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(kit::FileExists(dir / "GAME.TXT"));

  // 49179 bytes: a .SNA whatever the name. As a .Z80 its header length would read 0.
  kit::WriteFile(dir / "GAME.Z80", kit::Sna(kit::Lay(kit::DemoGame())));
  // The size is looked at before the name. If the name decided, the header length of 0 would make
  // this a refusal with status 5.
  run = kit::RunZarnel(dir.path(), {"-IGAME.Z80", "-OGAME.TXT"});
  EXPECT_EQ(run.status, 0) << run.out;
}

}  // namespace
}  // namespace zarnel
