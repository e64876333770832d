/*
 * Padding grows a copy, so a width at or below the text's length, even negative, changes nothing.
 */
#include "output/short_text.h"

namespace zarnel {

std::string Justify(std::string_view text, int width) {
  std::string justified(text);
  if (static_cast<int>(justified.size()) < width)
    justified.resize(static_cast<std::size_t>(width), ' ');
  return justified;
}

std::string Inttostr(std::int64_t n) {
  return std::to_string(n);
}

}  // namespace zarnel
