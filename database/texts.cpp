#include "database/texts.h"

#include <cstring>

namespace zarnel {

namespace {
constexpr std::uint8_t kEndOfText = 0xE0;  // the stored form of the value 31
// No byte from here up is ever part of a text, whatever it holds.
constexpr std::int32_t kTextLimit = 0xFFF0;
}  // namespace

Text::Text(const Spectrum& image, std::int32_t address) : address_(address) {
  const std::span<const std::uint8_t> rest = image.Bytes(address, kTextLimit);
  if (rest.empty()) return;
  const void* end = std::memchr(rest.data(), kEndOfText, rest.size());
  const std::size_t length =
      end == nullptr
          ? rest.size()
          : static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - rest.data());
  stored_ = rest.first(length);
}

}  // namespace zarnel
