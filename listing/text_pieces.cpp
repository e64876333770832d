#include "listing/text_pieces.h"

namespace zarnel {

void Ver_string(std::string& text, std::string_view token) {
  for (const unsigned char c : token) text += EscapedValue(c);
}

TextPieces::TextPieces(const Tokens& tokens) {
  const auto token = [&tokens](std::size_t i) {
    return tokens.Text(kFirstToken + static_cast<int>(i));
  };
  // Measured first, so that the tokens take one allocation whatever their sizes.
  std::size_t size = 0;
  for (std::size_t i = 0; i < kTokenCount; ++i) {
    for (const unsigned char c : token(i)) size += EscapedValue(c).size();
  }
  escaped_tokens_.reserve(size);
  for (std::size_t i = 0; i < kTokenCount; ++i) {
    starts_[i] = escaped_tokens_.size();
    Ver_string(escaped_tokens_, token(i));
  }
  starts_[kTokenCount] = escaped_tokens_.size();
}

}  // namespace zarnel
