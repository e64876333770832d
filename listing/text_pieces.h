// What every value of a text shows in the listing, made once per run: a value below 164 as its
// escape or itself, a token code as the token's characters with their escapes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "database/escapes.h"
#include "database/tokens.h"

namespace zarnel {

// Adds a token's characters to text, each with the escape that a text gives it.
void Ver_string(std::string& text, std::string_view token);

class TextPieces {
 public:
  explicit TextPieces(const Tokens& tokens);

  // What the value (0 to 255) shows.
  std::string_view Of(int value) const {
    if (value < kFirstToken) return EscapedValue(value);
    const auto i = static_cast<std::size_t>(value - kFirstToken);
    return std::string_view(escaped_tokens_).substr(starts_[i], starts_[i + 1] - starts_[i]);
  }

 private:
  // Every token with its escapes, one after the other; token i from starts_[i] up to
  // starts_[i + 1].
  std::string escaped_tokens_;
  std::array<std::size_t, kTokenCount + 1> starts_;
};

}  // namespace zarnel
