// How a text shows each of its values: the escapes that keep a listing printable.
#pragma once

#include <string_view>

namespace zarnel {

// A value below 164 as a text shows it: 7 as a caret, every other control value, the double
// quote and the caret as {value}, 128 to 163 as the raw byte, the rest as the character itself;
// a value from 164 up (a token code, which a text shows expanded) as {value}.
std::string_view EscapedValue(int value);  // value 0 to 255

}  // namespace zarnel
