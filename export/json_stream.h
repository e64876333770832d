// The stream RapidJSON writes the JSON document into, on its way to an Out.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "output/out.h"

namespace zarnel::exporter {

// RapidJSON's output stream over an Out, with a buffer of its own that RapidJSON reserves room
// in before it writes a value (PutReserve), so that it then writes character after character
// unchecked (PutUnsafe). The buffer holds char8_t, which unlike char aliases nothing else: a
// character stored does not make the compiler load the stream's own fields again.
class JsonStream {
 public:
  using Ch = char;
  explicit JsonStream(Out& out) : out_(out), buffer_(kCapacity) {}

  void Put(char c) {
    if (used_ == buffer_.size()) Spill();
    buffer_[used_++] = static_cast<char8_t>(c);
  }
  // Room for count more characters.
  void Reserve(std::size_t count) {
    if (count > buffer_.size() - used_) MakeRoom(count);
  }
  void PutUnsafe(char c) { buffer_[used_++] = static_cast<char8_t>(c); }
  void Text(std::string_view text) {
    Reserve(text.size());
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  // The first size bytes of a block of a fixed length, copied whole in one move: the bytes past
  // size are overwritten by what follows.
  template <std::size_t N>
  [[gnu::always_inline]] void Block(const char (&bytes)[N], std::size_t size) {
    Reserve(N);
    std::memcpy(buffer_.data() + used_, bytes, N);
    used_ += size;
  }
  // Hands what the buffer holds to the Out, whose owner flushes it and looks at the result.
  void Flush() { Spill(); }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;

  void Spill() {
    out_.Text({reinterpret_cast<const char*>(buffer_.data()), used_});
    used_ = 0;
  }
  // A string longer than the buffer can hold (a snapshot's name, say) makes it grow.
  void MakeRoom(std::size_t count) {
    Spill();
    if (count > buffer_.size()) buffer_.resize(count);
  }

  Out& out_;
  std::vector<char8_t> buffer_;
  std::size_t used_ = 0;
};

inline void PutReserve(JsonStream& stream, std::size_t count) {
  stream.Reserve(count);
}
inline void PutUnsafe(JsonStream& stream, char c) {
  stream.PutUnsafe(c);
}

}  // namespace zarnel::exporter
