// The vocabulary: its section of the listing and the lookup of a word by number and type.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "listing/listing.h"

namespace zarnel {

// Word types, as the vocabulary stores them in the last byte of an entry.
inline constexpr int kVerb = 0;
inline constexpr int kNoun = 2;
inline constexpr int kAdjective = 3;

// The name of a word type; "RESERVED" for any type that has none.
std::string Tipo_voc(std::int64_t type);

// The vocabulary table at Offvoc: entries of 7 bytes (five complemented characters, the word
// number, the word type), ended by an entry whose first byte is 0, or by an entry that does not
// lie wholly inside the image.
class Vocabulary {
 public:
  Vocabulary(const Spectrum& image, std::int32_t offvoc);
  // The table reads the image on every lookup: it cannot outlive it.
  Vocabulary(const Spectrum&& image, std::int32_t offvoc) = delete;

  // The five characters of the first entry with this number and type, trailing blanks
  // included; the empty text when the table has none.
  std::string Palabra(std::int64_t number, std::int64_t type) const;

 private:
  // Types from here up have no name; they are looked up by a plain scan.
  static constexpr int kIndexedTypes = 8;

  std::int32_t Scan(int number, int type) const;

  const Spectrum& image_;
  std::int32_t offvoc_;
  // For number * kIndexedTypes + type, the address of the first entry that has them; 0 where
  // none does.
  std::array<std::uint16_t, 256 * kIndexedTypes> first_entry_{};
};

// Writes the Vocabulary section and returns the table that later sections look words up in.
Vocabulary WriteVocabulary(Listing& listing);

}  // namespace zarnel
