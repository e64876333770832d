/*
 * Checks how LoadSnapshot chooses a format and what it reports, with one table row per case.
 * Dispatches builds the demo game's image once and derives the .SNA, .SP and .Z80 bytes from it.
 * The test then puts each row's file, directory or nothing at the row's path in a fresh directory,
 * loads it, and compares the result with the row. Rows that load must also give back the demo
 * image and the identity of the file that was read.
 */
#include "snapshot/load.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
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

enum class Made { kFile, kDirectory, kNothing };

struct DispatchCase {
  const char* name;
  std::string path;  // in a directory of its own
  Made made;
  Bytes bytes;  // for a file
  Z80Naming naming;
  LoadStatus status;
  // Left empty, the format in the result is not checked.
  std::optional<SnapshotFormat> format;                  // when the file was taken for one
  // Compared in every row, so any outcome but kCannotOpen must leave the error at 0.
  int error = 0;                                         // for kCannotOpen
  std::optional<unsigned> header_length = std::nullopt;  // what the .Z80 loader found
};

// Cutting one byte off a .Z80 leaves its last block shorter than the data length written before
// it.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<DispatchCase> Dispatches() {
  const Spectrum demo = kit::Lay(kit::DemoGame());
  // The sizes tell these two apart: 27 + 49152 = 49179 bytes and 38 + 49152 = 49190. A file of
  // another size, like the .Z80, depends on its name.
  const Bytes sna = kit::Sna(demo);
  const Bytes sp = kit::Sp(demo);
  const Bytes z80 = kit::Z80File(demo);
  constexpr auto kContains = Z80Naming::kContains;
  constexpr auto kEnds = Z80Naming::kEndsInAnyCase;
  constexpr auto kLoaded = LoadStatus::kLoaded;
  constexpr auto kSna = SnapshotFormat::kSna;
  constexpr auto kZ80 = SnapshotFormat::kZ80;
  constexpr auto kUnknown = LoadStatus::kUnknownFormat;
  // The first row gives a .SNA a .Z80 name to show that size wins. Several names appear under both
  // naming rules, since the same file may be accepted by one and refused by the other. The rows
  // for header length 55 and hardware mode 3 have no memory blocks, so their status must come from
  // the headers alone.
  return {
      {"49179 bytes named GAME.Z80 is a .SNA", "GAME.Z80", Made::kFile, sna, kContains, kLoaded,
       kSna},
      {"49190 bytes of any name is a .SP", "SAVE", Made::kFile, sp, kEnds, kLoaded,
       SnapshotFormat::kSp},
      {"GAME.Z80.OLD is a .Z80 when the name contains it", "GAME.Z80.OLD", Made::kFile, z80,
       kContains, kLoaded, kZ80, 0, kit::kZ80Version2},
      {"game.z80 is not a .Z80 when the name must contain .Z80", "game.z80", Made::kFile, z80,
       kContains, kUnknown, std::nullopt},
      {"game.z80 ends in .Z80 in any case", "game.z80", Made::kFile, z80, kEnds, kLoaded, kZ80},
      {"GAME.Z80 ends in .Z80", "GAME.Z80", Made::kFile, z80, kEnds, kLoaded, kZ80},
      {"GAME.Z80.OLD does not end in .Z80", "GAME.Z80.OLD", Made::kFile, z80, kEnds, kUnknown,
       std::nullopt},
      {"an empty file is neither", "GAME.SNA", Made::kFile, {}, kContains, kUnknown, std::nullopt},
      {"a missing file cannot be opened",
       "GAME.SNA",
       Made::kNothing,
       {},
       kContains,
       LoadStatus::kCannotOpen,
       std::nullopt,
       ENOENT},
      {"a directory cannot be read",
       "GAME.Z80",
       Made::kDirectory,
       {},
       kContains,
       LoadStatus::kCannotOpen,
       std::nullopt,
       EISDIR},
      {"header length 55", "GAME.Z80", Made::kFile, kit::Z80File({}, 55), kContains,
       LoadStatus::kBadZ80Version, kZ80, 0, 55},
      {"a 128K hardware mode", "GAME.Z80", Made::kFile, kit::Z80File({}, kit::kZ80Version2, 3),
       kContains, LoadStatus::kNot48K, kZ80},
      {"a .Z80 that ends in a block", "GAME.Z80", Made::kFile, Cut(z80, z80.size() - 1), kContains,
       LoadStatus::kTruncated, kZ80},
  };
}

class LoadSnapshotOf : public testing::TestWithParam<DispatchCase> {};

TEST_P(LoadSnapshotOf, TellsTheFormatBySizeThenByName) {
  const DispatchCase& c = GetParam();
  kit::TempDir dir;
  const std::string path = dir / c.path;
  // For kNothing neither branch runs, so the path stays missing and opening it gives ENOENT.
  if (c.made == Made::kFile) kit::WriteFile(path, c.bytes);
  if (c.made == Made::kDirectory) {
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
  }
  Spectrum image;
  const LoadResult result = LoadSnapshot(path, c.naming, image);
  EXPECT_EQ(result.status, c.status);
  if (c.format) {
    EXPECT_EQ(result.format, *c.format);
  }
  EXPECT_EQ(result.error, c.error);
  if (c.header_length) {
    EXPECT_EQ(result.z80.header_length, *c.header_length);
  }
  if (c.status == LoadStatus::kLoaded) {
    EXPECT_EQ(result.size, static_cast<std::int64_t>(c.bytes.size()));
    // An empty string means that all 48K match; otherwise the failure message shows the first
    // differing address.
    EXPECT_EQ(kit::FirstDifference(image, kit::Lay(kit::DemoGame())), "");
    EXPECT_EQ(IdOfPath(path), result.file);
    // The copy has the same bytes but must get another identity, so the identity belongs to the
    // file and not to its contents. The original still exists, so the two cannot share one.
    kit::WriteFile(dir / "COPY", c.bytes);
    EXPECT_NE(IdOfPath(dir / "COPY"), result.file);
  }
}

INSTANTIATE_TEST_SUITE_P(LoadSnapshot, LoadSnapshotOf, testing::ValuesIn(Dispatches()),
                         kit::ByName);

}  // namespace
}  // namespace zarnel
