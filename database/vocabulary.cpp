#include "database/vocabulary.h"

#include <iterator>
#include <span>

namespace zarnel {

namespace {

constexpr std::array<std::string_view, 7> Tvocs = {"Verb",        "Adverb", "Noun",   "Adjetive",
                                                   "Preposition", "Conj.",  "Pronoun"};

constexpr std::array<std::string_view, 7> kPlainTypeNames = {
    "verb", "adverb", "noun", "adjective", "preposition", "conjunction", "pronoun"};

}  // namespace

std::string_view PlainTypeName(std::int64_t type) {
  if (type < 0 || type >= static_cast<std::int64_t>(kPlainTypeNames.size())) return "reserved";
  return kPlainTypeNames[static_cast<std::size_t>(type)];
}

std::string_view Tipo_voc(std::int64_t type) {
  if (type < 0 || type >= static_cast<std::int64_t>(Tvocs.size())) return "RESERVED";
  return Tvocs[static_cast<std::size_t>(type)];
}

// One pass over the table finds the first entry for every number and named type, so that each
// lookup costs the same whatever the length of the table; the result is the one a scan from
// the start would find.
Vocabulary::Vocabulary(const Spectrum& image, std::int32_t offvoc)
    : image_(image), offvoc_(offvoc) {
  const std::span<const std::uint8_t> table = image.Bytes(offvoc, kImageLast + 1);
  for (std::size_t at = 0; at + kVocabularyEntrySize <= table.size() && table[at] != 0;
       at += kVocabularyEntrySize) {
    const int type = table[at + 6];
    if (type >= kIndexedTypes) continue;
    std::uint16_t& first =
        first_entry_[static_cast<std::size_t>(table[at + 5] * kIndexedTypes + type)];
    if (first == 0) first = static_cast<std::uint16_t>(offvoc + static_cast<std::int32_t>(at));
  }
}

std::int32_t Vocabulary::Scan(int number, int type) const {
  for (std::int32_t entry = offvoc_; IsVocabularyEntry(image_, entry);
       entry += kVocabularyEntrySize) {
    if (image_.Peek(entry + 5) == number && image_.Peek(entry + 6) == type) return entry;
  }
  return 0;
}

Word Vocabulary::Palabra(std::int64_t number, std::int64_t type) const {
  if (number < 0 || number > 255 || type < 0 || type > 255) return {};
  const auto n = static_cast<int>(number);
  const auto t = static_cast<int>(type);
  const std::int32_t entry = t < kIndexedTypes
                                 ? first_entry_[static_cast<std::size_t>(n * kIndexedTypes + t)]
                                 : Scan(n, t);
  if (entry == 0) return {};
  // The entry lies wholly inside the image: the table ends before any entry that does not.
  return WordOf(image_.Bytes(entry, entry + kVocabularyEntrySize).data());
}

Vocabulary::Entries Vocabulary::Listed() const {
  return Entries(image_, offvoc_);
}

}  // namespace zarnel
