// What each stored byte of a text gives the JSON document: its characters inside the text's
// string, and its codes in the list of codes. The values below the tokens give the same in
// every document; the tokens are the database's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/tokens.h"
#include "export/in_place.h"
#include "listing/pieces.h"

namespace zarnel::exporter {

// A piece for each stored byte (the complement of a value): in a slot of N bytes, or, when it
// is longer, whole in a text of long pieces.
template <std::size_t N>
class StoredPieces {
 public:
  void Set(std::uint8_t stored, std::string_view piece) {
    is_long_[stored] = piece.size() > N;
    if (is_long_[stored]) {
      long_[stored] = {long_text_.size(), piece.size()};
      long_text_.append(piece);
    } else {
      slots_[stored] = Piece<N>::Of(piece);
    }
  }
  bool IsLong(std::uint8_t stored) const { return is_long_[stored]; }
  const Piece<N>& Slot(std::uint8_t stored) const { return slots_[stored]; }
  std::string_view Long(std::uint8_t stored) const {
    return std::string_view(long_text_).substr(long_[stored].start, long_[stored].size);
  }
  bool Empty(std::uint8_t stored) const { return !is_long_[stored] && slots_[stored].size == 0; }

 private:
  struct LongPiece {
    std::size_t start;
    std::size_t size;
  };
  std::array<Piece<N>, 256> slots_{};
  std::array<bool, 256> is_long_{};
  std::array<LongPiece, 256> long_{};
  std::string long_text_;
};

struct JsonTextPieces {
  explicit JsonTextPieces(const Tokens& tokens);

  // The characters the value shows, as inside a JSON string: a token's characters each with
  // the escape a text gives it.
  StoredPieces<8> inside;
  // The codes a reader sees for the value: one for a value below the tokens, a token's
  // characters for a token, which may have none. First in the list ("116,104,101"), and after
  // another code (",116,104,101").
  StoredPieces<16> first_codes;
  StoredPieces<16> later_codes;

 private:
  JsonTextPieces() = default;
  static const JsonTextPieces& OfValues();
};

// Puts the pieces of the stored bytes from next to end, as many as the room of a group takes
// and up to the first long one, which is written whole; returns where it stopped.
template <std::size_t N>
const std::uint8_t* PutStored(InPlace& item, const StoredPieces<N>& pieces,
                              const std::uint8_t* next, const std::uint8_t* end) {
  constexpr std::size_t kGroup = Out::kRoom / N;
  const std::uint8_t* const stop =
      end - next > static_cast<std::ptrdiff_t>(kGroup) ? next + kGroup : end;
  char* at = item.Room(kGroup * N);
  for (; next != stop && !pieces.IsLong(*next); ++next) at = Put(at, pieces.Slot(*next));
  item.Advance(at);
  if (next != stop) item.Text(pieces.Long(*next++));
  return next;
}

}  // namespace zarnel::exporter
