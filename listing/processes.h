// The process tables, process 0 being the response table, with every condact by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "listing/listing.h"
#include "listing/vocabulary.h"

namespace zarnel {

struct Condact {
  std::string_view name;
  int parameters;  // 0, 1 or 2 parameter bytes follow the opcode
};
// Indexed by opcode; an opcode above 107 has no record.
extern const std::array<Condact, 108> Condacts;

// text followed by blanks up to width; a longer text comes back whole.
std::string Justify(std::string_view text, int width);
// The plain decimal text of n.
std::string Inttostr(std::int64_t n);

void WriteProcessTables(Listing& listing, const Vocabulary& vocabulary);

}  // namespace zarnel
