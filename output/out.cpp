/*
 * Collects bytes in one buffer and hands it to Drain when it is full or flushed. The first error
 * is kept, and later bytes are counted but dropped.
 */
#include "output/out.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zarnel {

namespace {

// The most characters a number takes: the digits of the longest and its minus sign.
constexpr std::size_t kNumberLength = std::numeric_limits<std::int64_t>::digits10 + 2;

}  // namespace

Out::Out() : buffer_(new char[kBufferSize]) {}

Out& Out::Number(std::int64_t value, int width) {
  char digits[kNumberLength];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<std::size_t>(end - digits);
  // Signed arithmetic: 42 in width 5 gets 3 blanks, and a number longer than width gives a
  // negative count, so none.
  Blanks(width - static_cast<std::int64_t>(length));
  return Text(std::string_view(digits, length));
}

Out& Out::Blanks(std::int64_t count) {
  for (; count > 0; --count) Char(' ');
  return *this;
}

// Empties the buffer even after an error, so that writers can carry on without overrunning it.
void Out::Spill() {
  if (error_ == 0 && used_ > 0) error_ = Drain(std::string_view(buffer_.get(), used_));
  drained_ += used_;
  used_ = 0;
}

void Out::LongText(std::string_view text) {
  while (!text.empty()) {
    if (used_ == kBufferSize) Spill();
    // With 40 bytes free, a text of 100 goes in as 40, a spill, then 60.
    const std::size_t piece = std::min(text.size(), kBufferSize - used_);
    std::memcpy(buffer_.get() + used_, text.data(), piece);
    used_ += piece;
    text.remove_prefix(piece);
  }
}

bool Out::Flush() {
  Spill();
  return error_ == 0;
}

}  // namespace zarnel
