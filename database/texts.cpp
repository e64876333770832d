/*
 * Finds the end of a text's stored bytes, testing eight at a time near the start and leaving the
 * rest to memchr.
 */
#include "database/texts.h"

namespace zarnel {

// Bytes before from are not searched, yet they stay in the result.
std::span<const std::uint8_t> Text::Beyond(std::span<const std::uint8_t> rest, std::size_t from) {
  constexpr std::size_t kNear = 32;
  std::size_t length = from;
  for (; length + 8 <= rest.size() && length < kNear; length += 8) {
    const std::size_t mark = EndMarkAmong8(rest.data() + length);
    if (mark < 8) return rest.first(length + mark);
  }
  if (length == rest.size()) return rest;
  const void* end = std::memchr(rest.data() + length, kEndOfText, rest.size() - length);
  return end == nullptr ? rest
                        : rest.first(static_cast<std::size_t>(
                              static_cast<const std::uint8_t*>(end) - rest.data()));
}

}  // namespace zarnel
