// --format=listing is zarnel's listing, -A and all, but for the head, which names the snapshot as
// typed: both programs are run, each on its own copy of the same snapshot.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::exporter::test {
namespace {

struct Snapshot {
  std::string name;  // as zarnel is given it, upper case
  kit::Bytes bytes;
};

// zarnel's listing of the snapshot, and zarnel-export's of a copy under a lower-case name.
void ExpectSameListing(const Snapshot& snapshot, bool tokens) {
  kit::TempDir dir;
  std::string lower = snapshot.name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  kit::WriteFile(dir / snapshot.name, snapshot.bytes);
  kit::WriteFile(dir / lower, snapshot.bytes);

  std::vector<std::string> zarnel_arguments = {"-I" + snapshot.name, "-OZARNEL.LST"};
  if (tokens) zarnel_arguments.push_back("-A");
  ASSERT_EQ(kit::RunZarnel(dir.path(), zarnel_arguments).status, 0);
  std::string expected = kit::ReadFile(dir / "ZARNEL.LST");
  const std::string head = "\nPAW Database : " + snapshot.name + "\n";
  ASSERT_TRUE(expected.starts_with(head));
  expected.replace(0, head.size(), "\nPAW Database : " + lower + "\n");

  // Noise too, as zarnel lists it.
  std::vector<std::string> arguments = {"--force", lower};
  if (tokens) arguments.push_back("--tokens");
  const kit::RunResult listing = RunExportProgram(dir.path(), arguments);
  EXPECT_EQ(listing.status, 0);
  EXPECT_EQ(listing.err, "");
  EXPECT_TRUE(listing.out == expected) << "the listings differ";
}

TEST(ListingFormatTest, SameAsZarnelButForTheHead) {
  std::vector<Snapshot> snapshots = {
      {"DEMO.SNA", kit::Sna(kit::Lay(kit::DemoGame()))},
      {"ODD.SP", kit::Sp(kit::Lay(OddGame()))},
      {"DEMO.Z80", kit::Z80File(kit::Lay(kit::DemoGame()))},
  };
  for (const auto& [name, image] : DamagedImages()) {
    std::string upper = name + ".SNA";
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    snapshots.push_back({upper, kit::Sna(image)});
  }
  for (const Snapshot& snapshot : snapshots) {
    for (const bool tokens : {false, true}) {
      SCOPED_TRACE(snapshot.name + (tokens ? " with the tokens" : ""));
      ExpectSameListing(snapshot, tokens);
    }
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
