// The per-object records besides the name: the two words that name an object, where it
// starts, and its weight and flags.
#pragma once

#include <cstdint>

namespace zarnel {

// The initial-location codes that are not location numbers.
inline constexpr int kNotCreated = 252;
inline constexpr int kWorn = 253;
inline constexpr int kCarried = 254;
// Whether an initial location is a location number, one the game may or may not have: any
// value but the three codes above.
inline constexpr bool NamesALocation(int initially_at) {
  return initially_at != kNotCreated && initially_at != kWorn && initially_at != kCarried;
}
// In the object words, the byte that stands for no word.
inline constexpr int kNoWord = 255;

struct ObjectRecord {
  int noun;             // a word number, looked up as a noun
  int adjective;        // a word number, looked up as an adjective
  int initially_at;     // a location number, or one of the three codes above
  int weight_and_type;  // bits 0 to 5 the weight, bit 6 container, bit 7 wearable

  int weight() const { return weight_and_type & 63; }
  bool container() const { return (weight_and_type & 64) != 0; }
  bool wearable() const { return (weight_and_type & 128) != 0; }
};

}  // namespace zarnel
