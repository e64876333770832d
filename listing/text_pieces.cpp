/*
 * Builds 256 ready strings once, so that showing a value is a plain lookup.
 */
#include "listing/text_pieces.h"

namespace zarnel {

void Ver_string(std::string& text, std::string_view token) {
  for (const unsigned char c : token) text += EscapedValue(c);
}

TextPieces::TextPieces(const Tokens& tokens) {
  // Goes up to 255, so tokens must answer for every code from kFirstToken on.
  for (int value = 0; value < 256; ++value) {
    std::string& shown = shown_[static_cast<std::size_t>(value)];
    if (value < kFirstToken) {
      shown = EscapedValue(value);
    } else {
      Ver_string(shown, tokens.Text(value));
    }
  }
}

}  // namespace zarnel
