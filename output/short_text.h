// Two short strings as strings of their own, for writers that do not write through Out: a text
// padded with blanks, and a number's plain decimal text. Out::Padded and Out::Number write the
// same into a stream.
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
