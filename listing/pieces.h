// Short pieces of the listing kept in slots of a fixed size, so that each is put into the
// stream's buffer with one move of the whole slot: the bytes past the piece are scratch, which
// the next piece overwrites (see Out::Room). A line is put in place, then kept:
//
//   char* at = fout.Room();
//   at = Put(at, piece);
//   at = PutNumber(at, k, 3);
//   *at++ = '\n';
//   fout.Advance(at);
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "database/vocabulary.h"
#include "output/out.h"

namespace zarnel {

template <std::size_t N>
struct Piece {
  static constexpr std::size_t kSlot = N;

  // The piece, then scratch; no member is set until the piece is made.
  std::array<char, N> text;
  std::uint8_t size;

  // The piece of text, which must not be longer than the slot.
  static constexpr Piece Of(std::string_view of) {
    Piece piece{};
    for (std::size_t i = 0; i < of.size(); ++i) piece.text[i] = of[i];
    piece.size = static_cast<std::uint8_t>(of.size());
    return piece;
  }
  std::string_view view() const { return {text.data(), size}; }
};

// A byte value in decimal and a line end: "255\n" at most.
constexpr Piece<4> NumberLine(int byte) {
  Piece<4> line{};
  if (byte >= 100) line.text[line.size++] = static_cast<char>('0' + byte / 100);
  if (byte >= 10) line.text[line.size++] = static_cast<char>('0' + byte / 10 % 10);
  line.text[line.size++] = static_cast<char>('0' + byte % 10);
  line.text[line.size++] = '\n';
  return line;
}

// Every byte value in decimal and a line end.
inline constexpr std::array<Piece<4>, 256> kNumberLines = [] {
  std::array<Piece<4>, 256> lines{};
  for (int n = 0; n < 256; ++n) lines[static_cast<std::size_t>(n)] = NumberLine(n);
  return lines;
}();

// Puts the piece at at, with the whole slot; returns the end of the piece.
template <std::size_t N>
char* Put(char* at, const Piece<N>& piece) {
  std::memcpy(at, piece.text.data(), N);
  return at + piece.size;
}

// Puts a literal's characters, without its terminating zero.
template <std::size_t N>
char* Put(char* at, const char (&literal)[N]) {
  std::memcpy(at, literal, N - 1);
  return at + N - 1;
}

// Puts a vocabulary word's characters, none for no word.
inline char* Put(char* at, const Word& word) {
  const std::string_view text = word.text();
  std::memcpy(at, text.data(), Word::kLength);
  return at + text.size();
}

// Puts value (0 to 999) right-aligned with blanks to width (at most 16).
inline char* PutNumber(char* at, int value, int width) {
  return Out::PutSmallNumber(at, value, width);
}

// Puts text of any length; returns the end.
inline char* PutText(char* at, std::string_view text) {
  // An empty view may hold no pointer at all, which memcpy must never be given.
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// A piece for every byte from 0 to 255, each made by make the first time it is asked for.
template <std::size_t N, class Make>
class PiecesByByte {
 public:
  explicit PiecesByByte(Make make) : make_(make) {}

  const Piece<N>& operator[](int byte) {
    const auto i = static_cast<std::size_t>(byte);
    if (!made_[i]) {
      pieces_[i] = make_(byte);
      made_[i] = true;
    }
    return pieces_[i];
  }

 private:
  Make make_;
  std::array<Piece<N>, 256> pieces_;
  std::array<bool, 256> made_{};
};

}  // namespace zarnel
