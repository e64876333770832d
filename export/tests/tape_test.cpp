// Tapes as a standard load leaves them: each block laid or passed over, and why, in the order of
// the tape; the blocks as tzxlist (fuse-emulator-utils) lists the same file.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "export/read/read_snapshot.h"
#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/tape_files.h"

namespace zarnel::exporter::test {
namespace {

kit::TzxBlock Code(int start, int length) {
  return kit::Standard(kit::HeaderBlock(kit::kCodeHeader, "part", length, start));
}

kit::TzxBlock Data(const kit::Bytes& bytes) {
  return kit::Standard(kit::DataBlock(bytes));
}

// A tape with every case a load meets: a headerless decoy that puts the signature in place but
// no database, the game as a headerless block of bytes with no flag or checksum, then blocks
// laid over it, blocks passed over, and blocks laid in part.
std::vector<kit::TzxBlock> EveryCase(const Spectrum& game) {
  const kit::Bytes code(kit::GameCode(game).begin(), kit::GameCode(game).end());
  kit::Bytes bad_checksum = kit::DataBlock(kit::Bytes{7, 7});
  bad_checksum.back() ^= 1;
  const kit::Bytes program = kit::LoaderProgram();
  const int size = static_cast<int>(program.size());
  return {
      {kit::kTzxText, {'s', 'i', 'd', 'e', ' ', 'A'}},
      {kit::kTzxPureData, {16, 0, 0, 0}},
      {kit::kTzxPureData, code},
      kit::Standard(kit::HeaderBlock(kit::kProgramHeader, "loader", size, 10, size)),
      kit::Standard(kit::DataBlock(program)),
      Code(0x8000, 4),
      Data({1, 2, 3, 4}),
      Code(0x8002, 2),
      Data({9, 9}),
      {kit::kTzxDirectRecording, {0xF0, 0x0F}},
      {kit::kTzxPause, {}},
      Code(0xFFFE, 4),
      Data({5, 6, 7, 8}),
      Code(0x9000, 10),
      kit::Standard({0xFF, 1, 2, 3}),
      Code(0x9100, 2),
      kit::Standard(bad_checksum),
      Code(0x9200, 2),
      kit::Standard(kit::DataBlock(kit::Bytes{4, 4}, 0x00)),
  };
}

struct Listed {
  int id;
  std::optional<int> address;
  bool laid;
  std::string reason;
};

TEST(TapeTest, EachBlockIsLaidOrPassedOverInTapeOrder) {
  const Spectrum game = kit::Lay(kit::DemoGame());
  Spectrum image;
  const SnapshotRead read = ReadSnapshotBytes(kit::Tzx(EveryCase(game)), "every.tzx", image);
  EXPECT_FALSE(read.failure) << read.failure->message;
  EXPECT_EQ(read.container, "tzx");
  const std::string header_code = "the header of Bytes";
  const std::string bytes = "the Bytes of the header before it";
  const std::vector<Listed> expected = {
      {0x30, {}, false, "holds no data"},
      {0x14,
       {},
       false,
       "headerless, and nowhere does it put the PAW signature at 0x9437 with the database "
       "passing its checks"},
      {0x14, 0x5B00, true,
       "headerless: it puts the PAW signature at 0x9437 and the database passes its checks"},
      {0x10, {}, false, "the header of a program"},
      {0x10, {}, false, "a program, which a load does not lay"},
      {0x10, 0x8000, false, header_code},
      {0x10, 0x8000, true, bytes},
      {0x10, 0x8002, false, header_code},
      {0x10, 0x8002, true, bytes},
      {0x15, {}, false, "stores pulses, not bytes"},
      {0x20, {}, false, "holds no data"},
      {0x10, 0xFFFE, false, header_code},
      {0x10, 0xFFFE, true, bytes + "; 2 of its bytes fall on the ROM"},
      {0x10, 0x9000, false, header_code},
      {0x10, 0x9000, true, bytes + "; cut short: 3 of its 10 bytes"},
      {0x10, 0x9100, false, header_code},
      {0x10, 0x9100, true, bytes + "; its checksum fails"},
      {0x10, 0x9200, false, header_code},
      {0x10, 0x9200, false,
       "its flag byte is 0, not 255, so the load its header begins stops at it"},
  };
  ASSERT_EQ(read.blocks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("block " + std::to_string(i));
    const TapeBlock& block = read.blocks[i];
    EXPECT_EQ(block.index, static_cast<int>(i));
    EXPECT_EQ(block.id, expected[i].id);
    EXPECT_EQ(block.address, expected[i].address);
    EXPECT_EQ(block.laid, expected[i].laid);
    EXPECT_EQ(block.reason, expected[i].reason);
  }
  // Later blocks overwrite earlier ones; what falls past 0xFFFF meets the ROM.
  const auto at = [&](int address) { return image.Peek(address); };
  EXPECT_EQ((std::vector<int>{at(0x8000), at(0x8001), at(0x8002), at(0x8003)}),
            (std::vector<int>{1, 2, 9, 9}));
  EXPECT_EQ((std::vector<int>{at(0xFFFE), at(0xFFFF)}), (std::vector<int>{5, 6}));
  EXPECT_EQ((std::vector<int>{at(0x9000), at(0x9001), at(0x9002)}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(at(0x9100), 7);
  EXPECT_EQ(at(0x9200), game.Peek(0x9200));
  EXPECT_EQ(at(0x9437), 16);
}

TEST(TapeTest, TapeWithNoDatabaseIsNotAGame) {
  const kit::Bytes screen(6912, 0x38);
  const kit::Bytes tap = kit::Tap(
      {kit::HeaderBlock(kit::kCodeHeader, "screen", 6912, 0x4000), kit::DataBlock(screen)});
  Spectrum image;
  const SnapshotRead read = ReadSnapshotBytes(tap, "screen.tap", image);
  ASSERT_TRUE(read.failure);
  EXPECT_EQ(read.failure->status, 65);
  EXPECT_EQ(read.failure->message,
            "screen.tap: no block of the tape lays a PAW database: byte 0x9437 is 0, not 16");
  EXPECT_EQ(read.container, "tap");
  ASSERT_EQ(read.blocks.size(), 2u);
  EXPECT_TRUE(read.blocks[1].laid);
}

// A crafted tape cannot make the search judge many places whole: after 64 places whose header
// passes but whose database does not, no block is searched further, the game's own among them.
TEST(TapeTest, SearchJudgesAtMost64PlacesWhole) {
  const Spectrum game = kit::Lay(kit::DemoGame());
  Spectrum broken = game;  // the header holds; an opcode of the response table does not
  const ProcessEntry first = *Database(game).Process(0).begin();
  kit::Poke(broken, first.condacts.address(), 200);
  const kit::Bytes decoy(kit::GameCode(broken).begin(), kit::GameCode(broken).end());
  const kit::Bytes code(kit::GameCode(game).begin(), kit::GameCode(game).end());
  std::vector<kit::TzxBlock> blocks(64, {kit::kTzxPureData, decoy});
  blocks.push_back({kit::kTzxPureData, code});
  Spectrum image;
  const SnapshotRead read = ReadSnapshotBytes(kit::Tzx(blocks), "crafted.tzx", image);
  ASSERT_EQ(read.blocks.size(), 65u);
  EXPECT_EQ(read.blocks[63].reason,
            "headerless, and nowhere does it put the PAW signature at 0x9437 with the database "
            "passing its checks");
  EXPECT_FALSE(read.blocks[64].laid);
  EXPECT_EQ(read.blocks[64].reason,
            "headerless, and not searched whole: the tape's blocks gave 64 places whose header "
            "passes its checks, and no more are judged");
  ASSERT_TRUE(read.failure);
  // One place fewer, and the game's block is found.
  blocks.erase(blocks.begin());
  const SnapshotRead found = ReadSnapshotBytes(kit::Tzx(blocks), "crafted.tzx", image);
  EXPECT_FALSE(found.failure);
  EXPECT_TRUE(found.blocks.back().laid);
}

// tzxlist numbers, names and measures the blocks as the record does.
TEST(TapeTest, BlocksAreThoseTzxlistLists) {
  ZARNEL_NEEDS(OnPath("tzxlist"), "tzxlist (apt-get install fuse-emulator-utils)");
  kit::TempDir dir;
  const Spectrum game = kit::Lay(kit::DemoGame());
  const std::vector<std::pair<std::string, kit::Bytes>> tapes = {
      {"every.tzx", kit::Tzx(EveryCase(game))}, {"game.tap", kit::Tap(kit::GameTape(game))}};
  for (const auto& [name, bytes] : tapes) {
    SCOPED_TRACE(name);
    kit::WriteFile(dir / name, bytes);
    ASSERT_EQ(Shell("tzxlist '" + dir / name + "'", dir / "list"), 0);
    Spectrum image;
    const SnapshotRead read = ReadSnapshotBytes(bytes, name, image);
    std::ostringstream ours;
    for (const TapeBlock& block : read.blocks) {
      char type[64];
      std::snprintf(type, sizeof type, "Block type 0x%02x (", block.id);
      ours << "Block #" << block.index << "\n" << type << block.kind << ")\n";
      if (block.length) {
        ours << (block.id == 0x10 ? "Block" : "Data") << " length: " << *block.length << " bytes\n";
      }
    }
    // tzxlist's lines of the same three things.
    std::istringstream listing(kit::ReadFile(dir / "list"));
    std::ostringstream theirs;
    for (std::string line; std::getline(listing, line);) {
      if (line.rfind("--= Block #", 0) == 0) {
        theirs << line.substr(4, line.size() - 8) << "\n";
      } else if (line.rfind("  Block type ", 0) == 0 || line.rfind("  Block length: ", 0) == 0) {
        theirs << line.substr(2) << "\n";
      } else if (line.rfind("  Data length: ", 0) == 0) {
        theirs << line.substr(2, line.find(" bytes") + 6 - 2) << "\n";
      }
    }
    EXPECT_EQ(ours.str(), theirs.str());
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
