// A buffered output stream. Everything the program writes goes through one per destination:
// the listing and standard output. What is written collects in a buffer of 64 KB; a full
// buffer, and Flush(), hand it to the destination.
//
// A line is written piece by piece, as it reads:
//
//   out.Text("Object ").Number(object, 3).Text(":  weights ").Number(weight, 3).Line();
//
// A destructor never writes: whoever owns a stream flushes it and looks at the result, so that
// a failed write can never pass unseen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace zarnel {

class Out {
 public:
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;
  virtual ~Out() = default;

  // A text, byte for byte.
  Out& Text(std::string_view text) {
    if (text.size() <= kBufferSize - used_) {
      // An empty view may hold no pointer at all, which memcpy must never be given.
      if (!text.empty()) std::memcpy(buffer_.get() + used_, text.data(), text.size());
      used_ += text.size();
    } else {
      LongText(text);
    }
    return *this;
  }
  // One character.
  Out& Char(char c) {
    if (used_ == kBufferSize) Spill();
    buffer_[used_++] = c;
    return *this;
  }
  // A number in decimal, right-aligned with blanks to width; a longer number is written whole.
  Out& Number(std::int64_t value, int width = 0);
  // A text and the blanks that bring it to width; a longer text is written whole.
  Out& Padded(std::string_view text, int width) {
    Text(text);
    return Blanks(width - static_cast<std::int64_t>(text.size()));
  }
  // A text, if any, and the line end.
  Out& Line(std::string_view text = {}) { return Text(text).Char('\n'); }

  // Hands what is buffered to the destination. False once any write has failed.
  bool Flush();
  // True once a write has failed: nothing more reaches the destination.
  bool Failed() const { return error_ != 0; }
  // The errno of the first failed write, 0 if none.
  int Error() const { return error_; }
  // Bytes written through the stream so far, buffered ones included.
  std::uint64_t Bytes() const { return drained_ + used_; }

 protected:
  Out();
  // Writes bytes to the destination; returns 0, or the errno of the write that failed. Not
  // called again once it has failed.
  virtual int Drain(std::string_view bytes) = 0;

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  // Hands what is buffered to the destination.
  void Spill();
  void LongText(std::string_view text);
  // count blanks, none if count is 0 or less.
  Out& Blanks(std::int64_t count);

  std::unique_ptr<char[]> buffer_;  // kBufferSize bytes
  std::size_t used_ = 0;
  std::uint64_t drained_ = 0;
  int error_ = 0;
};

}  // namespace zarnel
