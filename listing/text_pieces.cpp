#include "listing/text_pieces.h"

namespace zarnel {

void Ver_string(std::string& text, std::string_view token) {
  for (const unsigned char c : token) text += EscapedValue(c);
}

TextPieces::TextPieces(const Tokens& tokens) {
  // Measured first, so that the tokens take one allocation whatever their sizes, and the views
  // into them stay where they are.
  std::size_t size = 0;
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    for (const unsigned char c : tokens.Text(code)) size += EscapedValue(c).size();
  }
  escaped_tokens_.reserve(size);
  std::array<std::size_t, 256> starts{};
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    starts[static_cast<std::size_t>(code)] = escaped_tokens_.size();
    Ver_string(escaped_tokens_, tokens.Text(code));
  }
  for (int value = 0; value < 256; ++value) {
    const auto v = static_cast<std::size_t>(value);
    const std::size_t end = value == kLastToken ? escaped_tokens_.size() : starts[v + 1];
    shown_[v] = value < kFirstToken
                    ? EscapedValue(value)
                    : std::string_view(escaped_tokens_).substr(starts[v], end - starts[v]);
  }
}

}  // namespace zarnel
