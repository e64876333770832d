// The process tables, process 0 being the response table, with every condact by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/section.h"

namespace zarnel {

// text followed by blanks up to width; a longer text comes back whole.
std::string Justify(std::string_view text, int width);
// The plain decimal text of n.
std::string Inttostr(std::int64_t n);

void WriteProcessTables(const Listing& listing);

}  // namespace zarnel
