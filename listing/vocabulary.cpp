#include "listing/vocabulary.h"

#include <array>
#include <string_view>

namespace zarnel {

namespace {

constexpr std::array<std::string_view, 7> Tvocs = {"Verb",        "Adverb", "Noun",   "Adjetive",
                                                   "Preposition", "Conj.",  "Pronoun"};
constexpr std::int32_t kEntrySize = 7;
// The listing stops before an entry that starts above this address.
constexpr std::int32_t kLastListedEntry = 65508;

bool IsEntry(const Spectrum& image, std::int32_t entry) {
  return InImage(entry, entry + kEntrySize - 1) && image.Peek(entry) != 0;
}

}  // namespace

std::string Tipo_voc(std::int64_t type) {
  if (type < 0 || type >= static_cast<std::int64_t>(Tvocs.size())) return "RESERVED";
  return std::string(Tvocs[static_cast<std::size_t>(type)]);
}

// One pass over the table finds the first entry for every number and named type, so that each
// lookup costs the same whatever the length of the table; the result is the one a scan from
// the start would find.
Vocabulary::Vocabulary(const Spectrum& image, std::int32_t offvoc)
    : image_(image), offvoc_(offvoc) {
  for (std::int32_t entry = offvoc; IsEntry(image, entry); entry += kEntrySize) {
    const int type = image.Peek(entry + 6);
    if (type >= kIndexedTypes) continue;
    const auto key = static_cast<std::size_t>(image.Peek(entry + 5) * kIndexedTypes + type);
    if (first_entry_[key] == 0) first_entry_[key] = static_cast<std::uint16_t>(entry);
  }
}

std::int32_t Vocabulary::Scan(int number, int type) const {
  for (std::int32_t entry = offvoc_; IsEntry(image_, entry); entry += kEntrySize) {
    if (image_.Peek(entry + 5) == number && image_.Peek(entry + 6) == type) return entry;
  }
  return 0;
}

std::string Vocabulary::Palabra(std::int64_t number, std::int64_t type) const {
  if (number < 0 || number > 255 || type < 0 || type > 255) return {};
  const auto n = static_cast<int>(number);
  const auto t = static_cast<int>(type);
  const std::int32_t entry = t < kIndexedTypes
                                 ? first_entry_[static_cast<std::size_t>(n * kIndexedTypes + t)]
                                 : Scan(n, t);
  if (entry == 0) return {};
  std::string word(5, ' ');
  for (std::int32_t i = 0; i < 5; ++i) word[i] = static_cast<char>(image_.Peekneg(entry + i));
  return word;
}

Vocabulary WriteVocabulary(Listing& listing) {
  const Spectrum& image = listing.image;
  Out& fout = listing.fout;
  Separator(fout);
  listing.con.Line("Extracting vocabulary");
  Title(fout, "Vocabulary");
  const std::int32_t offvoc = image.Dpeek(kOffvocAddress);
  for (std::int32_t vocptr = offvoc; vocptr <= kLastListedEntry && IsEntry(image, vocptr);
       vocptr += kEntrySize) {
    for (std::int32_t i = 0; i < 5; ++i) fout.Char(static_cast<char>(image.Peekneg(vocptr + i)));
    fout.Number(image.Peek(vocptr + 5), 5).Line(Tipo_voc(image.Peek(vocptr + 6)));
  }
  fout.Line();
  return Vocabulary(image, offvoc);
}

}  // namespace zarnel
