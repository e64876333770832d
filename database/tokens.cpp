#include "database/tokens.h"

namespace zarnel {

namespace {

// Walks the token that starts at cursor, handing each character kept to keep, and returns
// the address just after its last byte. Only the first 255 characters are kept, but the walk
// goes on to the token's end so that the next token is found. A walk that leaves the image
// ends there; its cursor stays outside, so every later token is empty.
template <class Keep>
std::int32_t WalkToken(const Spectrum& image, std::int32_t cursor, Keep keep) {
  std::size_t kept = 0;
  while (InImage(cursor)) {
    const int byte = image.Peek(cursor++);
    if (kept < kTokenLength) keep(kept++, static_cast<char>(byte & 0x7F));
    if ((byte & 0x80) != 0) break;
  }
  return cursor;
}

}  // namespace

std::string Abreviatura(const Spectrum& image, std::int32_t offabreviaturas, int code) {
  std::int32_t cursor = offabreviaturas;
  const auto skip = [](std::size_t, char) {};
  for (int skipped = kFirstToken; skipped < code; ++skipped)
    cursor = WalkToken(image, cursor, skip);
  std::string token;
  WalkToken(image, cursor, [&token](std::size_t, char c) { token.push_back(c); });
  return token;
}

Tokens::Tokens(const Spectrum& image, std::int32_t offabreviaturas) {
  std::int32_t cursor = offabreviaturas;
  for (std::size_t i = 0; i < kTokenCount; ++i) {
    std::array<char, kTokenLength>& characters = characters_[i];
    std::uint8_t& length = lengths_[i];
    cursor = WalkToken(image, cursor, [&](std::size_t at, char c) {
      characters[at] = c;
      length = static_cast<std::uint8_t>(at + 1);
    });
  }
}

}  // namespace zarnel
