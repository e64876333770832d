#include "export/archive/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace zarnel::exporter::archive {
namespace {

const auto kNeverShort = [](std::size_t, const std::system_error&) { ADD_FAILURE(); };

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
        [&taken](std::size_t i) {
          taken.push_back(i);
          return true;
        },
        kNeverShort);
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
      [&taken](int) { return ++taken < 10; }, kNeverShort);
  EXPECT_EQ(taken, 10u);
  EXPECT_LE(made.load(), 10u + kAheadPerThread * 2);
}

// More threads than results start no more threads than there are results.
TEST(RunInOrder, NoMoreThreadsThanResults) {
  std::mutex mutex;
  std::set<std::thread::id> makers;
  std::size_t taken = 0;
  RunInOrder<int>(
      3, 64,
      [&](std::size_t) {
        const std::lock_guard lock(mutex);
        makers.insert(std::this_thread::get_id());
        return 0;
      },
      [&taken](int) { return ++taken > 0; }, kNeverShort);
  EXPECT_EQ(taken, 3u);
  EXPECT_LE(makers.size(), 3u);
}

TEST(RunInOrder, NothingToDo) {
  bool called = false;
  RunInOrder<int>(
      0, 4, [&called](std::size_t) { return called = true, 0; },
      [&called](int) { return called = true; }, kNeverShort);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace zarnel::exporter::archive
