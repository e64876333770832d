// Where the .Z80 loader takes a file's bytes from: bytes already in memory, or an open file
// read one piece at a time. Both hand out the next bytes of the file as a span; the loader is
// written once over either of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// An open file, read in order: only the piece asked for last is held, in one buffer that grows
// to the largest piece (a memory block's data, at most 65535 bytes).
class FileSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}

  // The next count bytes, or fewer when the file ends or a read fails first. The span is valid
  // until the next call.
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (buffer_.size() < count) buffer_.resize(count);
    const std::size_t got = count == 0 ? 0 : std::fread(buffer_.data(), 1, count, file_);
    return {buffer_.data(), got};
  }
  bool Failed() const { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace zarnel::z80load
