// Where the .Z80 loader takes a file's bytes from: bytes already in memory, or an open file
// read one piece at a time. Both hand out the next bytes of the file as a span; the loader is
// written once over either of them.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zarnel::z80load {

// The whole file in memory: each piece is a view of it, nothing is copied.
class MemorySource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> file) : rest_(file) {}

  // The next count bytes, or all that is left when fewer remain.
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::span<const std::uint8_t> piece = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.subspan(piece.size());
    return piece;
  }
  // True once a read has failed for a reason other than the end of the file.
  bool Failed() const { return false; }

 private:
  std::span<const std::uint8_t> rest_;
};

// An open file, read in order from where its descriptor stands: only the piece asked for last is
// held, in one buffer that grows to the largest piece (a memory block's data, at most 65535
// bytes). A pipe or a FIFO hands its bytes over in pieces of its own: each is read until the
// piece asked for is whole or the file ends.
class FileSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}

  // The next count bytes, or fewer when the file ends or a read fails first. The span is valid
  // until the next call.
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (buffer_.size() < count) buffer_.resize(count);
    std::size_t got = 0;
    while (got < count && error_ == 0) {
      const ssize_t read = ::read(fd_, buffer_.data() + got, count - got);
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) error_ = errno;
      if (read <= 0) break;
      got += static_cast<std::size_t>(read);
    }
    return {buffer_.data(), got};
  }
  // True once a read has failed for a reason other than the end of the file.
  bool Failed() const { return error_ != 0; }
  // The errno of the failed read, 0 if none.
  int Error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace zarnel::z80load
