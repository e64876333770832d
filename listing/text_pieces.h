// What every stored byte of a text shows in the listing, made once per run: a value below 164
// as its escape or itself, a token code as the token's characters with their escapes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "database/tokens.h"

namespace zarnel {

// Puts a token's characters at at, each with the escape that a text gives it; returns the end.
char* Ver_string(char* at, std::string_view token);

class TextPieces {
 public:
  // Pieces up to this size are kept in a slot of this size (see listing/pieces.h): every escape,
  // and the tokens of a few characters.
  static constexpr std::size_t kSlot = 8;
  // The size code of a piece longer than a slot; any other code is the piece's size.
  static constexpr std::uint8_t kLong = 0x80;

  explicit TextPieces(const Tokens& tokens);

  // The size code of what the stored byte (the complement of the value) shows.
  std::uint8_t SizeCode(std::uint8_t stored) const { return size_codes_[stored]; }
  // Its slot, unless the piece is long: the piece, then scratch.
  const char* Slot(std::uint8_t stored) const { return slots_[stored].data(); }
  // The whole piece, of any size.
  std::string_view Of(std::uint8_t stored) const {
    return SizeCode(stored) == kLong ? EscapedToken(255 - stored)
                                     : std::string_view(Slot(stored), SizeCode(stored));
  }
  // The characters of token code (164 to 255) with their escapes.
  std::string_view EscapedToken(int code) const {
    const auto i = static_cast<std::size_t>(code - kFirstToken);
    const char* characters = token_sizes_[i] > kSlot ? long_tokens_.get() + token_starts_[i]
                                                     : Slot(static_cast<std::uint8_t>(255 - code));
    return {characters, token_sizes_[i]};
  }

 private:
  std::array<std::array<char, kSlot>, 256> slots_;
  std::array<std::uint8_t, 256> size_codes_;
  // Each token's size with its escapes; a token that fits its slot is kept there, a longer one
  // in long_tokens_ from its start.
  std::array<std::uint16_t, kTokenCount> token_sizes_;
  std::array<std::size_t, kTokenCount> token_starts_;
  std::unique_ptr<char[]> long_tokens_;
};

}  // namespace zarnel
