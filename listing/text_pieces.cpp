#include "listing/text_pieces.h"

#include <algorithm>

namespace zarnel {

namespace {

// Each value as Escaped gives it.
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
  char text_[256][5];
  std::size_t length_[256];
};
constexpr Escapes kEscapes;

}  // namespace

std::string_view Escaped(int value) {
  return kEscapes[value];
}

TextPieces::TextPieces(const Tokens& tokens) {
  std::size_t size = 0;
  for (std::size_t i = 0; i < kTokenCount; ++i) {
    starts_[i] = size;
    for (const unsigned char c : tokens.Text(kFirstToken + static_cast<int>(i)))
      size += kEscapes[c].size();
  }
  starts_[kTokenCount] = size;
  escaped_.reset(new char[std::max<std::size_t>(size, 1)]);
  char* at = escaped_.get();
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    for (const unsigned char c : tokens.Text(code)) at = std::ranges::copy(kEscapes[c], at).out;
  }

  for (int stored = 0; stored < 256; ++stored) {
    const int value = 255 - stored;
    const std::string_view piece = value >= kFirstToken ? EscapedToken(value) : kEscapes[value];
    std::array<char, kSlot>& slot = slots_[static_cast<std::size_t>(stored)];
    slot.fill(0);
    std::copy_n(piece.begin(), std::min(piece.size(), kSlot), slot.begin());
    sizes_[static_cast<std::size_t>(stored)] = static_cast<std::uint16_t>(piece.size());
  }
}

}  // namespace zarnel
