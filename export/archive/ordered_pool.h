// Work on many threads, results in order: the output of a run is the same whatever the number
// of threads.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace zarnel::exporter::archive {

// How far the threads may work ahead of the result that take waits for: at most this many
// results per thread. A long result holds up those after it; 64 results a thread let the others
// go on meanwhile (bench/report's archive of 5,000 files on 15 threads: 0.23 s, against 0.62 s
// with 4 and 0.44 s with 16). What the results weigh is bounded by the run's InFlight.
inline constexpr std::size_t kAheadPerThread = 64;

// Makes make(i) for every i from 0 to count - 1 on threads threads (at least one, and no more
// than count), and hands each result to take, on the calling thread, in the order of i. Once
// take returns false, no further result is made or taken. When a thread cannot be started, the
// work goes on with those that were, or on the calling thread when none was, and
// cannot_start(started, error) says so once.
template <class Result, class Make, class Take, class CannotStart>
void RunInOrder(std::size_t count, unsigned threads, Make make, Take take,
                CannotStart cannot_start) {
  if (count == 0) return;
  threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, count));
  const std::size_t window = kAheadPerThread * static_cast<std::size_t>(threads);
  std::vector<std::optional<Result>> slots(window);
  std::mutex mutex;
  std::condition_variable may_make;  // a result was taken, or the run stops
  std::condition_variable was_made;  // a result is in its slot
  std::size_t next = 0;              // the next i to make
  std::size_t taken = 0;             // results taken so far
  bool stop = false;

  // The result take waits for is always begun: only results after it wait.
  const auto may_begin = [&] { return next < taken + window; };
  const auto worker = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      may_make.wait(lock, [&] { return stop || next >= count || may_begin(); });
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
  for (unsigned t = 0; t < threads; ++t) {
    try {
      workers.emplace_back(worker);
    } catch (const std::system_error& error) {
      cannot_start(workers.size(), error);
      break;
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    std::unique_lock lock(mutex);
    std::optional<Result>& slot = slots[i % window];
    if (workers.empty()) {  // no thread of its own: made here, in turn
      lock.unlock();
      slot = make(next++);
      lock.lock();
    }
    was_made.wait(lock, [&] { return slot.has_value(); });
    Result result = std::move(*slot);
    slot.reset();
    ++taken;
    may_make.notify_all();
    lock.unlock();
    if (!take(std::move(result))) {
      lock.lock();
      stop = true;
      may_make.notify_all();
      break;
    }
  }
  for (std::thread& thread : workers) thread.join();
}

}  // namespace zarnel::exporter::archive
