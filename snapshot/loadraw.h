// .SNA and .SP snapshots: a fixed header followed by the 48K of RAM from 0x4000 up.
#pragma once

#include <cstdint>
#include <span>

#include "snapshot/spectrum.h"

namespace zarnel {

inline constexpr std::int64_t kSnaSize = 49179;
inline constexpr std::int64_t kSpSize = 49190;
inline constexpr int kSnaHeaderLength = 27;
inline constexpr int kSpHeaderLength = 38;
// The first address a raw snapshot fills.
inline constexpr std::int32_t kRawFirstLoaded = 0x5C00;

// Fills the image from the whole bytes of a raw snapshot whose header is header_length bytes long.
// Only the RAM from 0x5C00 up is taken: the screen and the 256 bytes after it stay zero, and no
// header byte is looked at. Bytes the file lacks leave the image as it was.
void Loadraw(std::span<const std::uint8_t> file, int header_length, Spectrum& image);

// The same, read from an open file of file_size bytes straight into the image. Returns the
// errno of a failed read, EIO for one that came up short, or 0.
int Loadraw(int fd, std::int64_t file_size, int header_length, Spectrum& image);

}  // namespace zarnel
