// The condacts the entries of the process tables reach, each looked at once however many lists
// hold it: lists shared by entries, or running into one another, end in the same bytes, so a
// walk stops where an earlier one went on. Its cost is bounded by the image, not by the entries.
//
//   const ReachedCondacts reached = ReachCondacts(database);
//   for (const std::int32_t address : reached.addresses) ...  // ascending
#pragma once

#include <cstdint>
#include <vector>

#include "database/database.h"

namespace zarnel {

// For each address of the image whether a list reaches it, and the address of the condact
// after the one there: 0 when that one ends its list, being the byte 255 or a condact that does
// not lie wholly inside the image (so an address with next 0 holds no condact of the list). The
// address after the last condact of the image is 0x10000, outside it.
struct ReachedCondacts {
  std::vector<std::int32_t> next;
  std::vector<bool> is;
  std::vector<std::int32_t> addresses;  // the addresses reached, ascending
};

ReachedCondacts ReachCondacts(const Database& database);

// The index of an address of the image in the vectors of ReachedCondacts.
inline std::size_t ReachedIndex(std::int32_t address) {
  return static_cast<std::size_t>(address - kImageFirst);
}

}  // namespace zarnel
