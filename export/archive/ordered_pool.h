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

// Makes make(i) for every i from 0 to count - 1 on threads threads (at least one), and hands
// each result to take, on the calling thread, in the order of i. At most 4 results per thread are
// made ahead of the one take waits for, so memory does not grow with count. Once take returns
// false, no further result is made or taken.
template <class Result, class Make, class Take>
void RunInOrder(std::size_t count, unsigned threads, Make make, Take take) {
  if (threads == 0) threads = 1;
  const std::size_t window = 4 * static_cast<std::size_t>(threads);
  std::vector<std::optional<Result>> slots(window);
  std::mutex mutex;
  std::condition_variable may_make;  // a slot came free, or the run stops
  std::condition_variable was_made;  // a result is in its slot
  std::size_t next = 0;              // the next i to make
  std::size_t taken = 0;             // results taken so far
  bool stop = false;

  const auto worker = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      may_make.wait(lock, [&] { return stop || next >= count || next < taken + window; });
      if (stop || next >= count) return;
      const std::size_t i = next++;
      lock.unlock();
      Result result = make(i);
      lock.lock();
      slots[i % window] = std::move(result);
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
