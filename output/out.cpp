#include "output/out.h"

#include <algorithm>
#include <charconv>

namespace zarnel {

Out::Out() : buffer_(new char[kBufferSize + kRoom]) {}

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
