// A buffered output stream: the listing and standard output are each written through one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarnel {

// Thrown by a discarding stream given a limit, once more than that has been written: lets a
// fuzzer give up on a listing that is only long, not wrong.
struct OutputLimitReached {};

class Out {
 public:
  // Writes to a descriptor that the caller opened and will close.
  explicit Out(int fd) : fd_(fd) {
    if (fd >= 0) buffer_.reserve(kBufferSize);
  }
  // Keeps everything written, for tests: see Contents().
  static Out ToMemory() { return Out(kMemory); }
  // Counts what is written and throws it away, for fuzzers and benchmarks. With a limit, a
  // write that brings the count past it throws OutputLimitReached.
  static Out Discarding(std::uint64_t limit = 0) {
    Out out(kDiscard);
    out.limit_ = limit;
    return out;
  }

  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;
  Out(Out&&) = default;
  ~Out() { Flush(); }

  Out& Text(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kBufferSize) Spill();
    return *this;
  }
  Out& Char(char c) {
    buffer_.push_back(c);
    if (buffer_.size() >= kBufferSize) Spill();
    return *this;
  }
  // Text and a line feed; Line() alone writes an empty line.
  Out& Line(std::string_view text = {}) { return Text(text).Char('\n'); }
  // A number in decimal, right-aligned with blanks to width; a longer number is written whole.
  Out& Number(std::int64_t value, int width = 0);

  // Writes out what is buffered. False once any write has failed.
  bool Flush();
  bool Failed() const { return error_ != 0; }
  // The errno of the first failed write, 0 if none.
  int Error() const { return error_; }
  // Bytes written through the stream so far, buffered ones included.
  std::uint64_t Bytes() const { return drained_ + buffer_.size(); }
  // Everything written, for a stream made by ToMemory().
  const std::string& Contents() const { return buffer_; }

 private:
  static constexpr int kMemory = -2;
  static constexpr int kDiscard = -3;
  static constexpr std::size_t kBufferSize = 1 << 16;

  void Drain();
  // Drain, from a write: past the limit of a discarding stream, throws.
  void Spill();

  int fd_;
  int error_ = 0;
  std::uint64_t limit_ = 0;
  std::uint64_t drained_ = 0;
  std::string buffer_;
};

}  // namespace zarnel
