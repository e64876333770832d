/*
 * Keeps one mutex-guarded byte count for the whole run and lets only the record next in line go
 * past the cap. Held ties a record's share of that count to an object's lifetime.
 */
#include "export/archive/in_flight.h"

#include <algorithm>
#include <utility>

namespace zarnel::exporter::archive {

bool InFlight::Take(std::size_t record, std::size_t count) {
  const std::lock_guard lock(mutex_);
  // The min stops the subtraction from wrapping once the next record has passed the cap: with a
  // cap of 100 and 120 held, the room is 0.
  if (record != next_ && count > cap_ - std::min(held_, cap_)) return false;
  held_ += count;
  return true;
}

void InFlight::Give(std::size_t count) {
  const std::lock_guard lock(mutex_);
  held_ -= count;
}

void InFlight::WaitToBeNext(std::size_t record) {
  std::unique_lock lock(mutex_);
  moved_on_.wait(lock, [&] { return next_ >= record; });
}

void InFlight::Next(std::size_t record) {
  {
    const std::lock_guard lock(mutex_);
    next_ = record;
  }
  // Waiters wait for different numbers, so waking just one could wake the wrong one.
  moved_on_.notify_all();
}

std::size_t InFlight::held() const {
  const std::lock_guard lock(mutex_);
  return held_;
}

Held& Held::operator=(Held&& other) noexcept {
  if (this != &other) {
    GiveAll();
    in_flight_ = std::exchange(other.in_flight_, nullptr);
    record_ = other.record_;
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

bool Held::Take(std::size_t count) {
  if (in_flight_ != nullptr && !in_flight_->Take(record_, count)) return false;
  bytes_ += count;
  return true;
}

void Held::GiveAll() {
  if (in_flight_ != nullptr && bytes_ > 0) in_flight_->Give(bytes_);
  bytes_ = 0;
}

}  // namespace zarnel::exporter::archive
