#include "export/archive/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

namespace zarnel::exporter::archive {
namespace {

// Results are taken in order however long each takes to make: the later ones are made first.
TEST(RunInOrder, ResultsComeInTheOrderOfTheirNumbersWhateverTheThreads) {
  for (const unsigned threads : {1u, 3u, 16u}) {
    std::vector<std::size_t> taken;
    RunInOrder<std::size_t>(
        100, threads,
        [](std::size_t i) {
          std::this_thread::sleep_for(std::chrono::microseconds(100 * ((100 - i) % 7)));
          return i;
        },
        [](std::size_t) { return std::size_t{1}; },
        [&taken](std::size_t& i) {
          taken.push_back(i);
          return true;
        });
    std::vector<std::size_t> expected(100);
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = i;
    EXPECT_EQ(taken, expected) << threads << " threads";
  }
}

// Once take says no, nothing more is taken, and no result is made further ahead than the
// window of results per thread.
TEST(RunInOrder, ARefusedResultStopsTheRun) {
  std::atomic<std::size_t> made = 0;
  std::size_t taken = 0;
  RunInOrder<int>(
      100000, 2, [&made](std::size_t) { return static_cast<int>(++made); },
      [](int) { return std::size_t{1}; }, [&taken](int&) { return ++taken < 10; });
  EXPECT_EQ(taken, 10u);
  EXPECT_LE(made.load(), 10u + kAheadPerThread * 2);
}

// Heavy results waiting stop new ones from being begun, but never the one take waits for.
TEST(RunInOrder, ResultsWaitingStopTheThreadsFromWorkingFurtherAhead) {
  std::atomic<std::size_t> made = 0;
  std::size_t taken = 0;
  RunInOrder<std::size_t>(
      1000, 4,
      [&made](std::size_t i) {
        ++made;
        return i;
      },
      [](std::size_t) { return kWaitingWeight; },
      [&made, &taken](std::size_t& i) {
        EXPECT_EQ(i, taken++);
        EXPECT_LE(made.load(), taken + 4);  // at most one begun by each thread past the limit
        return true;
      });
  EXPECT_EQ(taken, 1000u);
}

TEST(RunInOrder, NothingToDo) {
  bool called = false;
  RunInOrder<int>(
      0, 4, [&called](std::size_t) { return called = true, 0; }, [](int) { return std::size_t{1}; },
      [&called](int&) { return called = true; });
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace zarnel::exporter::archive
