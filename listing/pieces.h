// Short pieces of the listing kept in slots of a fixed size, so that each is put into the
// stream's buffer with one move of the whole slot: the bytes past the piece are scratch, which
// the next piece overwrites (see Out::Room).
//
//   char* at = fout.Room();
//   at = Put(at, piece);
//   *at++ = '\n';
//   fout.Advance(at);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zarnel {

template <std::size_t N>
struct Piece {
  static constexpr std::size_t kSlot = N;

  std::array<char, N> text{};
  std::uint8_t size = 0;

  // The piece of text, which must not be longer than the slot.
  static constexpr Piece Of(std::string_view of) {
    Piece piece;
    for (std::size_t i = 0; i < of.size(); ++i) piece.text[i] = of[i];
    piece.size = static_cast<std::uint8_t>(of.size());
    return piece;
  }
  std::string_view view() const { return {text.data(), size}; }
};

// Puts the piece at at, with the whole slot; returns the end of the piece.
template <std::size_t N>
char* Put(char* at, const Piece<N>& piece) {
  std::memcpy(at, piece.text.data(), N);
  return at + piece.size;
}

}  // namespace zarnel
