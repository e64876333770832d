// The 48K memory image of the Spectrum, addressed by Spectrum address.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zarnel {

// The image holds the RAM from 0x4000 to 0xFFFF; the ROM below it is never part of a snapshot.
inline constexpr std::int32_t kImageFirst = 0x4000;
inline constexpr std::int32_t kImageLast = 0xFFFF;
inline constexpr std::size_t kImageSize = 49152;

// True when every address from first to last lies inside the image.
constexpr bool InImage(std::int32_t first, std::int32_t last) {
  return first >= kImageFirst && last <= kImageLast && first <= last;
}
constexpr bool InImage(std::int32_t address) {
  return InImage(address, address);
}

class Spectrum {
 public:
  // The byte at an address, 0 to 255. An address outside the image reads as 0, so a damaged
  // table address can never make a reader leave the image.
  int Peek(std::int32_t address) const {
    return InImage(address) ? ram_[static_cast<std::size_t>(address - kImageFirst)] : 0;
  }
  // The little-endian word at an address, its two bytes read one by one.
  int Dpeek(std::int32_t address) const {
    if (!InImage(address, address + 1)) return Peek(address) + 256 * Peek(address + 1);
    const auto at = static_cast<std::size_t>(address - kImageFirst);
    return ram_[at] + 256 * ram_[at + 1];
  }
  // The byte complemented to 8 bits: texts and words are stored this way.
  int Peekneg(std::int32_t address) const { return 255 - Peek(address); }

  // The bytes at addresses from first up to, not including, end; empty unless all of them lie
  // inside the image.
  std::span<const std::uint8_t> Bytes(std::int32_t first, std::int32_t end) const {
    if (!InImage(first, end - 1)) return {};
    return std::span<const std::uint8_t>(ram_).subspan(
        static_cast<std::size_t>(first - kImageFirst), static_cast<std::size_t>(end - first));
  }

  // For the loaders: the bytes of the image, element 0 being address 0x4000.
  std::array<std::uint8_t, kImageSize>& Ram() { return ram_; }
  const std::array<std::uint8_t, kImageSize>& Ram() const { return ram_; }

 private:
  std::array<std::uint8_t, kImageSize> ram_{};
};

}  // namespace zarnel
