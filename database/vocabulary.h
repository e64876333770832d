// The vocabulary: every word the game's parser knows, and the lookup of a word by number and
// type.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "snapshot/spectrum.h"

namespace zarnel {

// Word types, as the vocabulary stores them in the last byte of an entry.
inline constexpr int kVerb = 0;
inline constexpr int kAdverb = 1;
inline constexpr int kNoun = 2;
inline constexpr int kAdjective = 3;
inline constexpr int kPreposition = 4;
inline constexpr int kConjunction = 5;
inline constexpr int kPronoun = 6;

// The name of a word type; "RESERVED" for any type that has none.
std::string_view Tipo_voc(std::int64_t type);
// The name of a word type in plain lower-case English, for the exports: "verb", "adverb",
// "noun", "adjective", "preposition", "conjunction", "pronoun"; "reserved" for any other.
std::string_view PlainTypeName(std::int64_t type);

// The five characters of a vocabulary entry (complemented back from their stored form, blanks
// and any other filler included), or no characters at all for a word that is not there.
class Word {
 public:
  static constexpr std::size_t kLength = 5;

  Word() = default;
  explicit Word(const std::array<char, kLength>& characters) : size_(kLength) {
    std::copy(characters.begin(), characters.end(), characters_.begin());
  }

  bool empty() const { return size_ == 0; }
  std::string_view text() const& { return {characters_.data(), size_}; }
  std::string_view text() const&& = delete;  // would outlive the word
  friend bool operator==(const Word& word, std::string_view text) { return word.text() == text; }

 private:
  // Room for eight characters, of which a word uses five: a word of a whole eight bytes is
  // handed back in registers, where one of five is put together in memory and read back
  // whole, which stalls the read (the listing of the crafted worst case, three lookups a
  // line, takes 24 ms instead of 41 in listing_bench).
  std::array<char, 8> characters_{};
  std::size_t size_ = 0;
};

// One entry of the table: 7 bytes at address, the word, its number and its type.
struct VocabularyEntry {
  std::int32_t address;
  Word word;
  int number;
  int type;
};

// The vocabulary table at Offvoc: entries of 7 bytes (five complemented characters, the word
// number, the word type), ended by an entry whose first byte is 0, or by an entry that does
// not lie wholly inside the image.
class Vocabulary {
 public:
  Vocabulary(const Spectrum& image, std::int32_t offvoc);
  Vocabulary(const Spectrum&& image, std::int32_t offvoc) = delete;  // reads the image later

  // The five characters of the first entry with this number and type; no word when the table
  // has none.
  Word Palabra(std::int64_t number, std::int64_t type) const;

  // The entries the listing shows, in table order: those up to the table's end that start at
  // or below 0xFFE4. (Palabra looks past that bound, to the end mark.)
  class Entries;
  Entries Listed() const;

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

// The size of an entry, and the test that an address holds one.
inline constexpr std::int32_t kVocabularyEntrySize = 7;
inline bool IsVocabularyEntry(const Spectrum& image, std::int32_t address) {
  const std::span<const std::uint8_t> entry = image.Bytes(address, address + kVocabularyEntrySize);
  return !entry.empty() && entry[0] != 0;
}

// The word of the entry whose 7 bytes start at bytes.
inline Word WordOf(const std::uint8_t* bytes) {
  std::array<char, Word::kLength> characters;
  for (std::size_t i = 0; i < Word::kLength; ++i) characters[i] = static_cast<char>(255 - bytes[i]);
  return Word(characters);
}

class Vocabulary::Entries {
 public:
  // The listing stops before an entry that starts above this address.
  static constexpr std::int32_t kLastListedEntry = 0xFFE4;

  class iterator {
   public:
    iterator(const Spectrum& image, std::int32_t address) : image_(&image), address_(address) {}
    // An entry the walk has reached lies wholly inside the image.
    VocabularyEntry operator*() const {
      const std::uint8_t* bytes = image_->Bytes(address_, address_ + kVocabularyEntrySize).data();
      return {address_, WordOf(bytes), bytes[5], bytes[6]};
    }
    iterator& operator++() {
      address_ += kVocabularyEntrySize;
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const {
      return address_ <= kLastListedEntry && IsVocabularyEntry(*image_, address_);
    }

   private:
    const Spectrum* image_;
    std::int32_t address_;
  };

  Entries(const Spectrum& image, std::int32_t first) : image_(image), first_(first) {}
  iterator begin() const { return {image_, first_}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  const Spectrum& image_;
  std::int32_t first_;
};

}  // namespace zarnel
