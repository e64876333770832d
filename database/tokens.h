// The compression tokens: 92 runs of characters, codes 164 to 255, that the texts are packed
// with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "snapshot/spectrum.h"

namespace zarnel {

inline constexpr int kFirstToken = 164;
inline constexpr int kLastToken = 255;
inline constexpr std::size_t kTokenCount = 92;
// A token keeps at most this many characters.
inline constexpr std::size_t kTokenLength = 255;

// The characters of token code (164 to 255), at most 255 of them: the (code - 164)-th run of
// the table at offabreviaturas. A token is plain bytes up to and including the first one with
// bit 7 set, which is its last character once that bit is cleared. A table that leaves the
// image ends the token there, with what it has collected (nothing, if the token starts
// outside).
std::string Abreviatura(const Spectrum& image, std::int32_t offabreviaturas, int code);

// Every token of the table, read in one walk: each is the one Abreviatura gives.
class Tokens {
 public:
  Tokens(const Spectrum& image, std::int32_t offabreviaturas);

  // The characters of code 164 to 255, each below 128.
  std::string_view Text(int code) const {
    const std::size_t i = Index(code);
    return {characters_[i].data(), lengths_[i]};
  }

 private:
  static std::size_t Index(int code) { return static_cast<std::size_t>(code - kFirstToken); }

  std::array<std::array<char, kTokenLength>, kTokenCount> characters_;
  std::array<std::uint8_t, kTokenCount> lengths_{};
};

}  // namespace zarnel
