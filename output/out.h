// A buffered output stream. Everything the program writes goes through one per destination:
// the listing and standard output. What is written collects in a buffer of 64 KB; a full
// buffer, and Flush(), hand it to the destination.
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

namespace out_detail {

// The digits of every number below 1000, each in a cell of four bytes, and how many there are.
struct Digits {
  static constexpr int kCount = 1000;
  char text[kCount][4];
  std::uint8_t length[kCount];
  constexpr Digits() : text(), length() {
    for (int n = 0; n < kCount; ++n) {
      int size = 0;
      if (n >= 100) text[n][size++] = static_cast<char>('0' + n / 100);
      if (n >= 10) text[n][size++] = static_cast<char>('0' + n / 10 % 10);
      text[n][size++] = static_cast<char>('0' + n % 10);
      length[n] = static_cast<std::uint8_t>(size);
    }
  }
};
inline constexpr Digits kDigits;
inline constexpr char kBlanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

}  // namespace out_detail

class Out {
 public:
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;
  virtual ~Out() = default;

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
  Out& Char(char c) {
    if (used_ == kBufferSize) Spill();
    buffer_[used_++] = c;
    return *this;
  }
  // Text and a line feed; Line() alone writes an empty line.
  Out& Line(std::string_view text = {}) { return Text(text).Char('\n'); }
  // A number in decimal, right-aligned with blanks to width; a longer number is written whole.
  Out& Number(std::int64_t value, int width = 0) {
    if (value < 0 || value >= kSmallNumbers || width > kSmallWidth) return LongNumber(value, width);
    Advance(PutSmallNumber(Room(), static_cast<int>(value), width));
    return *this;
  }

  // For a writer that puts short pieces straight into the buffer: Room() is where the next byte
  // goes, with at least kRoom bytes of buffer from there on. The writer fills at most that many
  // (bytes it fills beyond the piece it keeps are scratch) and hands the end of what it keeps to
  // Advance, before anything else is written to the stream. The buffer reaches the destination
  // in the same blocks of 64 KB as with the other writes.
  static constexpr std::size_t kRoom = 256;
  char* Room() { return buffer_.get() + used_; }
  void Advance(const char* end) {
    used_ = static_cast<std::size_t>(end - buffer_.get());
    if (used_ > kBufferSize) Overflow();
  }
  // Puts value (0 to 999) at at, right-aligned with blanks to width (at most 16); returns the end.
  // It fills 16 bytes from at, or 4 past the number if that is further.
  static constexpr int kSmallNumbers = out_detail::Digits::kCount;
  static constexpr int kSmallWidth = sizeof out_detail::kBlanks;
  static char* PutSmallNumber(char* at, int value, int width) {
    const int length = out_detail::kDigits.length[value];
    const int pad = width > length ? width - length : 0;
    std::memcpy(at, out_detail::kBlanks, sizeof out_detail::kBlanks);
    std::memcpy(at + pad, out_detail::kDigits.text[value], sizeof out_detail::kDigits.text[value]);
    return at + pad + length;
  }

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

  // Hands the first count buffered bytes to the destination, and keeps the rest.
  void Spill(std::size_t count);
  void Spill() { Spill(used_); }
  // Hands over the full buffer that a writer in place has run past.
  void Overflow() { Spill(kBufferSize); }
  void LongText(std::string_view text);
  Out& LongNumber(std::int64_t value, int width);

  // kBufferSize bytes, and the room a writer in place may run past them.
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::uint64_t drained_ = 0;
  int error_ = 0;
};

}  // namespace zarnel
