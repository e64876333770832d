#include "output/out.h"

#include <algorithm>
#include <charconv>

namespace zarnel {

namespace {

// "  0" to "255" and on to "999": a number below 1000 in a field of width 3 is one copy.
struct Digits {
  char text[1000][3];
  constexpr Digits() : text() {
    for (int n = 0; n < 1000; ++n) {
      text[n][0] = n >= 100 ? static_cast<char>('0' + n / 100) : ' ';
      text[n][1] = n >= 10 ? static_cast<char>('0' + n / 10 % 10) : ' ';
      text[n][2] = static_cast<char>('0' + n % 10);
    }
  }
};
constexpr Digits kDigits;

int Length(std::int64_t value) {
  return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

}  // namespace

Out::Out() : buffer_(new char[kBufferSize]) {}

Out& Out::Number(std::int64_t value, int width) {
  if (value >= 0 && value < 1000 && width <= 3) {
    const int length = std::max(Length(value), width);
    return Text(
        std::string_view(kDigits.text[value] + 3 - length, static_cast<std::size_t>(length)));
  }
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<int>(end - digits);
  for (int pad = width - length; pad > 0; --pad) Char(' ');
  return Text(std::string_view(digits, static_cast<std::size_t>(length)));
}

void Out::Spill() {
  if (error_ == 0 && used_ > 0) error_ = Drain(std::string_view(buffer_.get(), used_));
  drained_ += used_;
  used_ = 0;
}

void Out::LongText(std::string_view text) {
  while (!text.empty()) {
    if (used_ == kBufferSize) Spill();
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
