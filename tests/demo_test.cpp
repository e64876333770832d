// The demo game listed whole, against the expected listing checked in beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel {
namespace {

TEST(DemoGame, ListsExactlyAsExpected) {
  kit::TempDir dir;
  // The copy lets the program be given a bare name, so it shows [DEMO] without a path, and the
  // listing lands in the temporary directory.
  std::filesystem::copy_file(std::string(ZARNEL_DEMO_DIR) + "/DEMO.SNA", dir / "DEMO.SNA");
  const kit::RunResult run = kit::RunZarnel(dir.path(), {"-IDEMO.SNA", "-ODEMO.TXT", "-A"});
  // Ends the test here on failure, with the program's own output shown, before a missing or
  // partial listing is compared.
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(kit::ReadFile(dir / "DEMO.TXT"),
            kit::ReadFile(std::string(ZARNEL_SOURCE_DIR) + "/tests/demo/DEMO.LST"));
  // Compared byte for byte, spelling included. The last section's line is there because of -A.
  EXPECT_EQ(run.out,
            "ZARNEL 0.2 Beta\n"
            "\n"
            "Analizando [DEMO]\n"
            "Checking general data...\n"
            "Extracting vocabulary\n"
            "Extracting 5 message(s)\n"
            "Extracting 8 system menssge(s)\n"
            "Extracting 6 location(s)\n"
            "Extracting connections\n"
            "Extracting 6 object(s)\n"
            "Extracting object words\n"
            "Extracting Initialy At\n"
            "Extracting objects weight and type\n"
            "Extracting Process/Response tables\n"
            "Extracting compression data\n"
            "Ok. Finished.\n");
}

}  // namespace
}  // namespace zarnel
