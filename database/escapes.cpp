/*
 * Builds the shown form of all 256 values once, at compile time, so that EscapedValue only hands
 * out a view into a constant table.
 */
#include "database/escapes.h"

#include <cstddef>

#include "database/tokens.h"

namespace zarnel {

namespace {

// Each value as EscapedValue gives it.
class Escapes {
 public:
  constexpr Escapes() : text_(), length_() {
    for (int c = 0; c < 256; ++c) {
      char* text = text_[c];
      std::size_t length = 0;
      if (c == 7) {
        text[length++] = '^';
      } else if (c < 32 || c == 34 || c == 94 || c >= kFirstToken) {
        text[length++] = '{';
        if (c >= 100) text[length++] = static_cast<char>('0' + c / 100);
        // The test is on the whole value, so a zero in the middle is kept: 205 gives {205}, and 10
        // gives {10}.
        if (c >= 10) text[length++] = static_cast<char>('0' + c / 10 % 10);
        text[length++] = static_cast<char>('0' + c % 10);
        text[length++] = '}';
      } else {
        text[length++] = static_cast<char>(c);
      }
      length_[c] = length;
    }
  }
  constexpr std::string_view operator[](int c) const { return {text_[c], length_[c]}; }

 private:
  // Five characters fit the longest form, such as {255}; no terminator is stored, so the length
  // goes with it.
  char text_[256][5];
  std::size_t length_[256];
};
constexpr Escapes kEscapes;

}  // namespace

std::string_view EscapedValue(int value) {
  return kEscapes[value];
}

}  // namespace zarnel
