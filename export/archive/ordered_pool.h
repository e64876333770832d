// Work on many threads, results in order: the output of a run is the same whatever the number
// of threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zarnel::exporter::archive {

// How far the threads may work ahead of the result that take waits for: at most this many
// results per thread, and no new one begun while the results waiting weigh this much. A long
// result holds up those after it; 64 results a thread let the others go on meanwhile
// (bench/report's archive of 5,000 files on 15 threads: 0.23 s, against 0.62 s with 4 and
// 0.44 s with 16), and the weight keeps a run over many large results to about 32 MB.
inline constexpr std::size_t kAheadPerThread = 64;
inline constexpr std::size_t kWaitingWeight = 32 << 20;

// Makes make(i) for every i from 0 to count - 1 on threads threads (at least one), and hands
// each result to take, on the calling thread, in the order of i; weigh(result) is what a result
// costs to keep (its bytes), so that memory does not grow with count. Once take returns false,
// no further result is made or taken.
template <class Result, class Make, class Weigh, class Take>
void RunInOrder(std::size_t count, unsigned threads, Make make, Weigh weigh, Take take) {
  if (threads == 0) threads = 1;
  const std::size_t window = kAheadPerThread * static_cast<std::size_t>(threads);
  std::vector<std::optional<Result>> slots(window);
  std::mutex mutex;
  std::condition_variable may_make;  // a result was taken, or the run stops
  std::condition_variable was_made;  // a result is in its slot
  std::size_t next = 0;              // the next i to make
  std::size_t taken = 0;             // results taken so far
  std::size_t waiting = 0;           // the weight of the results made and not yet taken
  bool stop = false;

  // The result take waits for is always begun: only results after it wait, and weigh.
  const auto may_begin = [&] { return next < taken + window && waiting < kWaitingWeight; };
  const auto worker = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      may_make.wait(lock, [&] { return stop || next >= count || may_begin(); });
      if (stop || next >= count) return;
      const std::size_t i = next++;
      lock.unlock();
      Result result = make(i);
      const std::size_t weight = weigh(result);
      lock.lock();
      slots[i % window] = std::move(result);
      waiting += weight;
      was_made.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(worker);

  for (std::size_t i = 0; i < count; ++i) {
    std::unique_lock lock(mutex);
    std::optional<Result>& slot = slots[i % window];
    was_made.wait(lock, [&] { return slot.has_value(); });
    Result result = std::move(*slot);
    slot.reset();
    ++taken;
    waiting -= weigh(result);
    may_make.notify_all();
    lock.unlock();
    if (!take(result)) {
      lock.lock();
      stop = true;
      may_make.notify_all();
      break;
    }
  }
  for (std::thread& thread : workers) thread.join();
}

}  // namespace zarnel::exporter::archive
