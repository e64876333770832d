#include "output/out.h"

#include <algorithm>
#include <charconv>

namespace zarnel {

namespace {

// The digits of every number below 1000, each in a cell of four bytes, and how many there are.
struct Digits {
  char text[Out::kSmallNumbers][4];
  std::uint8_t length[Out::kSmallNumbers];
  constexpr Digits() : text(), length() {
    for (int n = 0; n < Out::kSmallNumbers; ++n) {
      int size = 0;
      if (n >= 100) text[n][size++] = static_cast<char>('0' + n / 100);
      if (n >= 10) text[n][size++] = static_cast<char>('0' + n / 10 % 10);
      text[n][size++] = static_cast<char>('0' + n % 10);
      length[n] = static_cast<std::uint8_t>(size);
    }
  }
};
constexpr Digits kDigits;

constexpr char kBlanks[Out::kSmallWidth] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

}  // namespace

Out::Out() : buffer_(new char[kBufferSize + kRoom]) {}

char* Out::PutSmallNumber(char* at, int value, int width) {
  const int length = kDigits.length[value];
  const int pad = width > length ? width - length : 0;
  std::memcpy(at, kBlanks, sizeof kBlanks);
  std::memcpy(at + pad, kDigits.text[value], sizeof kDigits.text[value]);
  return at + pad + length;
}

Out& Out::LongNumber(std::int64_t value, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<int>(end - digits);
  for (int pad = width - length; pad > 0; --pad) Char(' ');
  return Text(std::string_view(digits, static_cast<std::size_t>(length)));
}

void Out::Spill(std::size_t count) {
  if (error_ == 0 && count > 0) error_ = Drain(std::string_view(buffer_.get(), count));
  drained_ += count;
  used_ -= count;
  if (used_ > 0) std::memmove(buffer_.get(), buffer_.get() + count, used_);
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
