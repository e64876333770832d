// How the listing and export harnesses make an image of any input.
//
// An input of 49179 or 49190 bytes is a .SNA or .SP file and goes through Loadraw, as in the
// programs. Any other input is laid so that its last byte lands at 0xFFFF: its last 41984 bytes
// fill 0x5C00 to 0xFFFF (a shorter input fills the top of that range and the rest stays zero).
// For the raw sizes this is exactly what Loadraw does, so a mutation that changes the length of
// a .SNA seed in its header keeps the same image. Then the signature byte at 0x9437 is set to
// 16, since without it the programs never reach the database.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "database/header.h"
#include "snapshot/loadraw.h"
#include "snapshot/spectrum.h"

namespace zarnel::fuzz {

inline Spectrum ImageOf(std::span<const std::uint8_t> input) {
  constexpr std::size_t kLoadedBytes = 0x10000 - 0x5C00;  // 41984
  Spectrum image;
  if (input.size() == kSnaSize) {
    Loadraw(input, kSnaHeaderLength, image);
  } else if (input.size() == kSpSize) {
    Loadraw(input, kSpHeaderLength, image);
  } else {
    const std::span<const std::uint8_t> top = input.last(std::min(input.size(), kLoadedBytes));
    std::copy(top.begin(), top.end(), image.Ram().end() - static_cast<std::ptrdiff_t>(top.size()));
  }
  image.Ram()[kSignatureAddress - kImageFirst] = kSignature;
  return image;
}

}  // namespace zarnel::fuzz
