// What each stored byte of a text gives the JSON document: its characters inside the text's
// string, and its codes in the list of codes. Made once per document, as the tokens are the
// database's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/tokens.h"
#include "export/in_place.h"
#include "listing/pieces.h"
#include "listing/text_pieces.h"

namespace zarnel::exporter {

// A piece for each stored byte (the complement of a value): in a slot of N bytes, or, when it
// is longer, whole in a string of its own.
template <std::size_t N>
class StoredPieces {
 public:
  void Set(std::uint8_t stored, std::string_view piece) {
    is_long_[stored] = piece.size() > N;
    if (is_long_[stored]) {
      long_[stored] = piece;
    } else {
      slots_[stored] = Piece<N>::Of(piece);
    }
  }
  [[gnu::always_inline]] void PutTo(InPlace& at, std::uint8_t stored) const {
    if (is_long_[stored]) {
      at.Text(long_[stored]);
    } else {
      at.Put(slots_[stored]);
    }
  }
  bool Empty(std::uint8_t stored) const { return !is_long_[stored] && slots_[stored].size == 0; }

 private:
  std::array<Piece<N>, 256> slots_{};
  std::array<bool, 256> is_long_{};
  std::array<std::string, 256> long_;
};

struct JsonTextPieces {
  JsonTextPieces(const Tokens& tokens, const TextPieces& listing_pieces);

  // The characters the value shows, as inside a JSON string: a token's characters with their
  // escapes, as the listing shows them.
  StoredPieces<8> inside;
  // The codes a reader sees for the value: one for a value below the tokens, a token's
  // characters for a token, which may have none. First in the list ("116,104,101"), and after
  // another code (",116,104,101").
  StoredPieces<16> first_codes;
  StoredPieces<16> later_codes;
};

}  // namespace zarnel::exporter
