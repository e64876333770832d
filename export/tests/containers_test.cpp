// One game in every container zarnel-export reads: .SNA, .TAP and .TZX tapes the kit writes,
// a .TZX whose game is a headerless turbo block, .SZX and .Z80 files written by snapconv, a
// version 1 .Z80 and a 128K .Z80. Each is the same game: the same fingerprint and listing.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "export/archive/record.h"
#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/tape_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::exporter::test {
namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// A 128K .Z80 of version 3 whose paging register puts page 1 at 0xC000: pages 5, 2 and 1 hold
// the image, and every other page a copy of the image's top that the processor does not see.
kit::Bytes Z80Of128K(const Spectrum& image) {
  constexpr int kMode128K = 4;
  constexpr std::size_t kPagingRegister = 35;
  const auto page = [&](int z80_page, int image_page) {
    return kit::PageBlock(z80_page, kit::PageOf(image, image_page), kit::Z80Storage::kCompressed);
  };
  // .Z80 page n + 3 is the machine's page n; PageOf names the image's pages as a 48K file does.
  std::vector<kit::Z80Block> blocks = {page(8, 8), page(5, 4), page(4, 5)};
  for (const int other : {3, 6, 7, 9, 10}) blocks.push_back(page(other, 8));
  kit::Bytes file = kit::Z80File(blocks, kit::kZ80Version3, kMode128K);
  file[kPagingRegister] = 1;
  return file;
}

struct Container {
  std::string name;
  std::string kind;
  kit::Bytes bytes;
};

class SameGame : public testing::Test {
 protected:
  void SetUp() override {
    ZARNEL_NEEDS(OnPath("snapconv"), "snapconv (apt-get install fuse-emulator-utils)");
    kit::WriteFile(dir_ / "game.sna", kit::Sna(image_));
    for (const std::string name : {"game.szx", "snapconv.z80"}) {
      ASSERT_EQ(Shell("cd '" + dir_.path() + "' && snapconv game.sna " + name, dir_ / "log"), 0)
          << kit::ReadFile(dir_ / "log");
    }
  }

  std::vector<Container> Containers() const {
    const std::vector<kit::Bytes> tape = kit::GameTape(image_);
    std::vector<kit::TzxBlock> standard;
    for (const kit::Bytes& block : tape) standard.push_back(kit::Standard(block));
    std::vector<kit::TzxBlock> turbo(standard.begin(), standard.end() - 2);
    turbo.push_back({kit::kTzxTurbo, kit::DataBlock(kit::GameCode(image_))});
    const auto file = [&](const std::string& name) {
      const std::string text = kit::ReadFile(dir_ / name);
      return kit::Bytes(text.begin(), text.end());
    };
    return {{"game.tap", "tap", kit::Tap(tape)},
            {"game.tzx", "tzx", kit::Tzx(standard)},
            {"turbo.tzx", "tzx", kit::Tzx(turbo)},
            {"game.szx", "szx", file("game.szx")},
            {"snapconv.z80", "z80", file("snapconv.z80")},
            {"version1.z80", "z80", kit::Z80Version1File(image_)},
            {"game128.z80", "z80", Z80Of128K(image_)}};
  }

  const Spectrum image_ = kit::Lay(kit::DemoGame());
  kit::TempDir dir_;
};

TEST_F(SameGame, GivesTheFingerprintAndListingOfTheSna) {
  const archive::Record sna = archive::RecordOfBytes("game.sna", kit::Sna(image_), {});
  ASSERT_EQ(sna.status, archive::RecordStatus::kGame) << sna.error_message;
  const Ran sna_listing = RunInProcess({dir_ / "game.sna"});
  ASSERT_EQ(sna_listing.status, 0) << sna_listing.err;
  for (const Container& container : Containers()) {
    SCOPED_TRACE(container.name);
    const archive::Record record = archive::RecordOfBytes(container.name, container.bytes, {});
    ASSERT_EQ(record.status, archive::RecordStatus::kGame) << record.error_message;
    EXPECT_EQ(record.file.container, container.kind);
    EXPECT_EQ(record.game->fingerprint, sna.game->fingerprint);
    kit::WriteFile(dir_ / container.name, container.bytes);
    const Ran listing = RunInProcess({dir_ / container.name});
    EXPECT_EQ(listing.status, 0) << listing.err;
    EXPECT_EQ(listing.out, ReplaceAll(sna_listing.out, dir_ / "game.sna", dir_ / container.name));
  }
}

// An archive of the same game in three containers and a tape with no game: one game, each
// file's container, and every block of each tape, in JSON Lines and in SQLite.
TEST_F(SameGame, ArchiveListsTheContainersAndTheTapesBlocks) {
  ZARNEL_NEEDS(OnPath("sqlite3"), "sqlite3 (apt-get install sqlite3)");
  kit::TempDir folder;
  std::vector<Container> containers = Containers();
  containers.resize(3);  // game.tap, game.tzx, turbo.tzx
  for (const Container& container : containers) {
    kit::WriteFile(folder / container.name, container.bytes);
  }
  kit::WriteFile(folder / "game.sna", kit::Sna(image_));
  kit::WriteFile(folder / "screen.tap",
                 kit::Tap({kit::HeaderBlock(kit::kCodeHeader, "s", 2, 0x4000),
                           kit::DataBlock(kit::Bytes{1, 2})}));
  const Ran lines = RunInProcess({"-f", "jsonl", "-r", folder.path()});
  ASSERT_EQ(lines.status, 0) << lines.err;
  const std::string screen =
      lines.out.substr(lines.out.find("{\"path\":\"" + folder / "screen.tap"));
  const std::size_t container = screen.find(",\"container\"");
  EXPECT_EQ(screen.substr(container, screen.find(",\"status\"") - container),
            ",\"container\":\"tap\",\"blocks\":[{\"index\":0,\"id\":16,\"kind\":"
            "\"Standard Speed Data\",\"address\":16384,\"length\":19,\"laid\":false,"
            "\"reason\":\"the header of Bytes\"},{\"index\":1,\"id\":16,\"kind\":"
            "\"Standard Speed Data\",\"address\":16384,\"length\":4,\"laid\":true,"
            "\"reason\":\"the Bytes of the header before it\"}]");

  const std::string archive = folder / "archive.sqlite";
  const Ran run = RunInProcess({"-f", "sqlite", "-o", archive, "-r", folder.path()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string name = "substr(path, " + std::to_string(folder.path().size() + 2) + ")";
  const std::string query =
      "SELECT " + name +
      ", container, status, fingerprint IS (SELECT fingerprint FROM "
      "snapshot WHERE path LIKE '%game.sna') FROM snapshot ORDER BY path; "
      "SELECT count(*) FROM game; "
      "SELECT " +
      name + ", number, laid, address FROM tape_block WHERE laid ORDER BY path, number";
  ASSERT_EQ(Shell("sqlite3 '" + archive + "' \"" + query + "\"", folder / "query"), 0)
      << kit::ReadFile(folder / "query");
  EXPECT_EQ(kit::ReadFile(folder / "query"),
            "game.sna|sna|game|1\n"
            "game.tap|tap|game|1\n"
            "game.tzx|tzx|game|1\n"
            "screen.tap|tap|not_a_game|0\n"
            "turbo.tzx|tzx|game|1\n"
            "1\n"
            "game.tap|3|1|16384\n"
            "game.tap|5|1|23296\n"
            "game.tzx|3|1|16384\n"
            "game.tzx|5|1|23296\n"
            "screen.tap|1|1|16384\n"
            "turbo.tzx|3|1|16384\n"
            "turbo.tzx|4|1|23296\n");
}

}  // namespace
}  // namespace zarnel::exporter::test
