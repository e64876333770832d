/*
 * Formats the low 16 bits of an address, so -1 gives "0xFFFF".
 */
#include "output/hex.h"

#include <cstdio>

namespace zarnel {

std::string AddressHex(std::int32_t address) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address) & 0xFFFF);
  return text;
}

}  // namespace zarnel
