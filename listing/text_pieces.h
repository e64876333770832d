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
  std::string_view Of(int value) const { return shown_[static_cast<std::size_t>(value)]; }

 private:
  // Each value's escape, each token code's characters with their escapes.
  std::array<std::string, 256> shown_;
};

}  // namespace zarnel
