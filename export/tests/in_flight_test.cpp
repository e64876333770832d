#include "export/archive/in_flight.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "export/archive/record.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::exporter::archive {
namespace {

// Any record takes while the total stays within the cap; beyond it only the next to be written
// does, and what is given back is room again.
TEST(InFlight, OnlyTheNextRecordPassesTheCap) {
  InFlight in_flight(100);
  EXPECT_TRUE(in_flight.Take(3, 60));
  EXPECT_TRUE(in_flight.Take(2, 40));
  EXPECT_FALSE(in_flight.Take(1, 1));
  EXPECT_TRUE(in_flight.Take(0, 500));  // the next, whatever it takes
  EXPECT_EQ(in_flight.held(), 600u);
  in_flight.Give(540);
  EXPECT_TRUE(in_flight.Take(1, 40));
  EXPECT_FALSE(in_flight.Take(4, 1));
  in_flight.Next(4);
  EXPECT_TRUE(in_flight.Take(4, 1));
}

// A record that finds no room gives back what it holds and waits; once it is the next to be
// written it is made whole, the same record as one made with room to spare, and when it goes,
// so does all it held. The file is read again from its start.
TEST(InFlight, ARecordWithNoRoomWaitsToBeNextAndComesOutTheSame) {
  kit::TempDir folder;
  kit::WriteFile(folder / "demo.sna", kit::Sna(kit::Lay(kit::DemoGame())));
  const Found found{folder / "demo.sna", 0, {}};
  const Record alone = ReadRecord(found, {});
  ASSERT_TRUE(alone.game && alone.game->document);

  InFlight in_flight(1000);  // room for none of its bytes
  RecordOptions options;
  options.in_flight = &in_flight;
  options.number = 1;
  std::future<Record> waiting =
      std::async(std::launch::async, [&] { return ReadRecord(found, options); });
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  EXPECT_EQ(in_flight.held(), 0u);
  in_flight.Next(1);
  {
    const Record record = waiting.get();
    ASSERT_TRUE(record.game && record.game->document);
    EXPECT_EQ(record.file.sha1, alone.file.sha1);
    EXPECT_EQ(record.game->fingerprint, alone.game->fingerprint);
    EXPECT_EQ(record.game->document->Joined(), alone.game->document->Joined());
    EXPECT_GT(in_flight.held(), record.game->document->size());
  }
  EXPECT_EQ(in_flight.held(), 0u);
}

}  // namespace
}  // namespace zarnel::exporter::archive
