// The whole listing in process: the end of the work once a write of the listing has failed.
#include "listing/listing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "database/database.h"
#include "output/memory_out.h"
#include "tests/kit/case_name.h"
#include "tests/kit/long_games.h"
#include "tests/kit/paw_game.h"

namespace zarnel {
namespace {

using kit::PrintTo;

constexpr std::uint64_t kBufferSize = 64 * 1024;

// A listing whose every write fails, as on a full disk; it counts what it is given all the same.
class FullDisk final : public Out {
  int Drain(std::string_view) override { return ENOSPC; }
};

struct LongSection {
  const char* name;
  kit::PawGame (*game)();
  const char* progress;  // the progress line of the section in which the first write comes
  std::uint64_t item;    // at least the listing of the longest text, location or entry
};

class FailedListingWrite : public testing::TestWithParam<LongSection> {};

// The fault: a listing whose write had failed went on to its end, every section and every
// progress line, for a listing that could no longer be written.
TEST_P(FailedListingWrite, EndsTheWorkInTheSectionWhereItFailed) {
  const Spectrum image = kit::Lay(GetParam().game());
  const Database database(image);
  MemoryOut whole;
  MemoryOut whole_progress;
  WriteListing(database, "GAME.SNA", true, whole, whole_progress);
  FullDisk fout;
  MemoryOut progress;
  WriteListing(database, "GAME.SNA", true, fout, progress);

  const std::string line = std::string(GetParam().progress) + "\n";
  const std::string& all = whole_progress.Contents();
  const std::size_t end = all.find(line);
  ASSERT_NE(end, std::string::npos) << all;
  EXPECT_EQ(progress.Contents(), all.substr(0, end + line.size()));
  EXPECT_TRUE(fout.Failed());
  EXPECT_EQ(fout.Error(), ENOSPC);
  // The section stopped at the text, location or entry it was in.
  EXPECT_GT(whole.Bytes(), 2 * kBufferSize);
  EXPECT_LT(fout.Bytes(), kBufferSize + GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Listing, FailedListingWrite,
                         testing::Values(LongSection{"messages", kit::LongMessagesGame,
                                                     "Extracting 40 message(s)", 4100},
                                         LongSection{"connections", kit::LongConnectionsGame,
                                                     "Extracting connections", 4100},
                                         LongSection{"process tables", kit::LongProcessGame,
                                                     "Extracting Process/Response tables", 800}),
                         kit::ByName);

}  // namespace
}  // namespace zarnel
