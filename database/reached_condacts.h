// The condacts the entries of the process tables reach, each looked at once however many lists
// hold it: lists shared by entries, or running into one another, end in the same bytes, so a
// walk stops where an earlier one went on. Its cost is bounded by the image, not by the entries.
//
//   const ReachedCondacts reached = ReachCondacts(database);
//   for (std::size_t k = 0; k < reached.addresses.size(); ++k) ...  // reached.next[k]
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "database/database.h"

namespace zarnel {

// The condacts the entries reach, ascending by address, each with the address of the condact
// after it (0 after the last of its list: the byte 255, or a condact that does not lie wholly
// inside the image, so a place whose next is 0 holds no condact of the list), and for each
// address of the image its condact's place among them. The places are 16 bits, as an image
// holds fewer than 65,535 condacts: what is kept for every address of the image is 96 KB, where
// keeping each of four numbers for every address took 768 KB, mostly pages touched only to be
// zeroed.
struct ReachedCondacts {
  static constexpr std::uint16_t kNotReached = 0xFFFF;
  std::vector<std::int32_t> addresses;
  std::vector<std::int32_t> next;
  std::vector<std::uint16_t> place;
  // The place of the condact at address, one the entries reach.
  std::size_t PlaceOf(std::int32_t address) const {
    return place[static_cast<std::size_t>(address - kImageFirst)];
  }
};

ReachedCondacts ReachCondacts(const Database& database);

}  // namespace zarnel
