// The memory the records of an archive run hold between the reading of their files and their
// writing, bounded for the whole run rather than for each thread: however many threads read,
// the documents held at once stay near one cap.
//
// Records are numbered in the order they are written. The next record to be written may always
// take more: the run never waits on it. Any other record takes only while the total stays
// within the cap; once refused, it gives back what it holds and waits to be the next, so that a
// record larger than the cap is made only once the writer has drained those before it, and the
// records after it cannot hold the memory it needs.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <utility>

namespace zarnel::exporter::archive {

// The bytes an archive run's records hold at once: the documents of real games are under 1 MB,
// so that this is hundreds of them.
inline constexpr std::size_t kInFlightCap = std::size_t{64} << 20;

class InFlight {
 public:
  explicit InFlight(std::size_t cap) : cap_(cap) {}

  // Takes count bytes for the record numbered record. False, and nothing taken, when they would
  // pass the cap and the record is not the next to be written.
  bool Take(std::size_t record, std::size_t count);
  // Gives back count bytes taken before.
  void Give(std::size_t count);
  // Waits until the record numbered record is the next to be written.
  void WaitToBeNext(std::size_t record);
  // The record numbered record is the next to be written: every one before it is.
  void Next(std::size_t record);

  std::size_t held() const;

 private:
  const std::size_t cap_;
  mutable std::mutex mutex_;
  std::condition_variable moved_on_;
  std::size_t held_ = 0;
  std::size_t next_ = 0;
};

// What one record holds of an InFlight, given back when it goes.
class Held {
 public:
  Held() = default;
  Held(InFlight* in_flight, std::size_t record) : in_flight_(in_flight), record_(record) {}
  Held(Held&& other) noexcept { *this = std::move(other); }
  Held& operator=(Held&& other) noexcept;
  ~Held() { GiveAll(); }

  // Takes count bytes more; false when refused (see InFlight::Take). Without an InFlight, every
  // take succeeds.
  bool Take(std::size_t count);
  void GiveAll();
  std::size_t bytes() const { return bytes_; }

 private:
  InFlight* in_flight_ = nullptr;
  std::size_t record_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace zarnel::exporter::archive
