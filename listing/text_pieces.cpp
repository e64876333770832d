#include "listing/text_pieces.h"

#include <algorithm>

#include "database/escapes.h"

namespace zarnel {

namespace {

// The slots and sizes of the values below 164, by stored byte; those of the token codes are
// left for each run to fill.
struct ValueSlots {
  std::array<std::array<char, TextPieces::kSlot>, 256> slots;
  std::array<std::uint8_t, 256> size_codes;
  ValueSlots() : slots(), size_codes() {
    for (int value = 0; value < kFirstToken; ++value) {
      const auto stored = static_cast<std::size_t>(255 - value);
      const std::string_view piece = EscapedValue(value);
      for (std::size_t i = 0; i < piece.size(); ++i) slots[stored][i] = piece[i];
      size_codes[stored] = static_cast<std::uint8_t>(piece.size());
    }
  }
};
static_assert(TextPieces::kSlot >= 5, "every escape fits a slot");
const ValueSlots kValueSlots;

}  // namespace

char* Ver_string(char* at, std::string_view token) {
  for (const unsigned char c : token) at = std::ranges::copy(EscapedValue(c), at).out;
  return at;
}

TextPieces::TextPieces(const Tokens& tokens) : slots_(kValueSlots.slots) {
  size_codes_ = kValueSlots.size_codes;
  const auto escaped_size = [](std::string_view token) {
    std::size_t size = 0;
    for (const unsigned char c : token) size += EscapedValue(c).size();
    return size;
  };

  std::size_t long_size = 0;
  for (std::size_t i = 0; i < kTokenCount; ++i) {
    const std::size_t size = escaped_size(tokens.Text(kFirstToken + static_cast<int>(i)));
    token_sizes_[i] = static_cast<std::uint16_t>(size);
    token_starts_[i] = long_size;
    if (size > kSlot) long_size += size;
  }
  // Only the tokens too long for a slot need a place of their own, and most games have none.
  if (long_size > 0) long_tokens_.reset(new char[long_size]);

  for (std::size_t i = 0; i < kTokenCount; ++i) {
    const int code = kFirstToken + static_cast<int>(i);
    const auto stored = static_cast<std::size_t>(255 - code);
    const bool long_token = token_sizes_[i] > kSlot;
    Ver_string(long_token ? long_tokens_.get() + token_starts_[i] : slots_[stored].data(),
               tokens.Text(code));
    size_codes_[stored] = long_token ? kLong : static_cast<std::uint8_t>(token_sizes_[i]);
  }
}

}  // namespace zarnel
