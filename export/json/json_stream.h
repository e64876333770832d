// The stream RapidJSON writes the JSON document into, on its way to an Out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "output/out.h"

namespace zarnel::exporter {

// RapidJSON's output stream: a buffer of its own, handed to an Out whenever it is full and at
// the end of the document. Before it writes a value RapidJSON reserves room for the most the
// value can take (PutReserve); when the buffer has that room, the value's characters go in
// unchecked (PutUnsafe). That takes a whole run of the maximal game from 1.6 to 1.05 ms
// (statically linked; the fastest of 3 x 400 runs of hyperfine, on a busy machine), where every
// character checked against the buffer's end was measured as slow as writing to the Out itself.
// A reservation larger than the whole buffer (a string of more than 10,922 characters) is
// written with every character checked, so that the buffer never grows.
class JsonStream {
 public:
  using Ch = char;
  static constexpr std::size_t kCapacity = 1 << 16;

  explicit JsonStream(Out& out) : out_(out), buffer_(new char8_t[kCapacity]) {}

  void Put(char c) {
    if (used_ == kCapacity) Spill();
    buffer_[used_++] = static_cast<char8_t>(c);
  }
  // Room for count more characters, put with PutUnsafe.
  void Reserve(std::size_t count) {
    if (count > kCapacity - used_) Spill();
    checked_ = count > kCapacity;
  }
  void PutUnsafe(char c) {
    if (checked_) {
      Put(c);
      return;
    }
    buffer_[used_++] = static_cast<char8_t>(c);
  }
  // Hands what the buffer holds to the Out, whose owner flushes it and looks at the result.
  void Flush() { Spill(); }
  // The characters put so far, those in the buffer included.
  std::uint64_t Bytes() const { return spilled_ + used_; }

 private:
  void Spill() {
    out_.Text({reinterpret_cast<const char*>(buffer_.get()), used_});
    spilled_ += used_;
    used_ = 0;
  }

  Out& out_;
  // char8_t, which unlike char aliases nothing: a character stored does not make the compiler
  // load the stream's own members again.
  std::unique_ptr<char8_t[]> buffer_;
  std::size_t used_ = 0;
  std::uint64_t spilled_ = 0;  // characters handed to the Out
  bool checked_ = false;       // the last reservation was larger than the buffer
};

// RapidJSON's functions for a stream, found for this one by argument-dependent lookup.
inline void PutReserve(JsonStream& stream, std::size_t count) {
  stream.Reserve(count);
}
inline void PutUnsafe(JsonStream& stream, char c) {
  stream.PutUnsafe(c);
}

}  // namespace zarnel::exporter
