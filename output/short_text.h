// The two short strings the listing's lines are made of, shared with the export: a text
// padded with blanks, and a number's plain decimal text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarnel {

// text followed by blanks up to width; a longer text comes back whole.
std::string Justify(std::string_view text, int width);
// The plain decimal text of n.
std::string Inttostr(std::int64_t n);

}  // namespace zarnel
