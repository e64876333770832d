// The stream a record of JSON Lines is written into: a buffer of its own, which grows to hold
// the largest value RapidJSON reserves room for, taken as a string when the record is written.
//
// RapidJSON copies the document into a record one character at a time (Writer::RawValue), after
// reserving room for all of it. Here every character reserved for goes in unchecked: 5
// instructions a character instead of 10 with each checked against the end of a fixed buffer
// (the single-file document's JsonStream; callgrind over 500 files of bench/report's archive).
// The buffer holds the largest record of a run whole, as the record holds its document anyway.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace zarnel::exporter::archive {

class RecordStream {
 public:
  using Ch = char;

  void Put(char c) {
    Reserve(1);
    PutUnsafe(c);
  }
  // Room for count more characters, put with PutUnsafe.
  void Reserve(std::size_t count) {
    if (count > capacity_ - used_) Grow(used_ + count);
  }
  void PutUnsafe(char c) { buffer_[used_++] = static_cast<char8_t>(c); }
  void Flush() {}

  // What was put, and the stream is empty again.
  std::string Take() {
    std::string taken(reinterpret_cast<const char*>(buffer_.get()), used_);
    used_ = 0;
    return taken;
  }

 private:
  void Grow(std::size_t needed) {
    std::size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_;
    while (capacity < needed) capacity *= 2;
    std::unique_ptr<char8_t[]> grown(new char8_t[capacity]);
    if (used_ > 0) std::memcpy(grown.get(), buffer_.get(), used_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }

  static constexpr std::size_t kFirstCapacity = 1 << 12;
  // char8_t, which unlike char aliases nothing: a character stored does not make the compiler
  // load the stream's own members again.
  std::unique_ptr<char8_t[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// RapidJSON's functions for a stream, found for this one by argument-dependent lookup.
inline void PutReserve(RecordStream& stream, std::size_t count) {
  stream.Reserve(count);
}
inline void PutUnsafe(RecordStream& stream, char c) {
  stream.PutUnsafe(c);
}

}  // namespace zarnel::exporter::archive
