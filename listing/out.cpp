/*
 * Empties the stream's buffer: Text and Char call Spill once 65,536 bytes have gathered, Flush
 * takes the rest, and both rely on Drain.
 */
#include "listing/out.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace zarnel {

Out& Out::Number(std::int64_t value, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const auto length = static_cast<int>(end - digits);
  if (width > length) buffer_.append(static_cast<std::size_t>(width - length), ' ');
  return Text(std::string_view(digits, static_cast<std::size_t>(length)));
}

void Out::Drain() {
  // Contents() returns this buffer, so a memory stream must keep it.
  if (fd_ == kMemory) return;
  drained_ += buffer_.size();
  if (fd_ != kDiscard && error_ == 0) {
    const char* next = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
      const ssize_t written = ::write(fd_, next, left);
      if (written < 0 && errno == EINTR) continue;
      // Zero counts as an error too, since retrying could loop forever; once error_ is set, later
      // drains drop their bytes.
      if (written <= 0) {
        error_ = written < 0 ? errno : EIO;
        break;
      }
      next += written;
      left -= static_cast<std::size_t>(written);
    }
  }
  buffer_.clear();
}

void Out::Spill() {
  Drain();
  // Thrown here and not from Flush, which the destructor calls and where an exception would end
  // the process.
  if (limit_ != 0 && drained_ > limit_) throw OutputLimitReached{};
}

bool Out::Flush() {
  Drain();
  return error_ == 0;
}

}  // namespace zarnel
