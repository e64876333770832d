#include "listing/vocabulary.h"

#include <algorithm>
#include <array>

#include "listing/pieces.h"

namespace zarnel {

namespace {

// Each type's name and the line end: the named types, then the one name of all the others.
class TypeLines {
 public:
  TypeLines() {
    for (int type = 0; type < kTypes; ++type) {
      std::array<char, 16> text;
      const char* end = Put(PutText(text.data(), Tipo_voc(type)), "\n");
      lines_[static_cast<std::size_t>(type)] =
          Piece<16>::Of({text.data(), static_cast<std::size_t>(end - text.data())});
    }
  }
  const Piece<16>& operator[](int type) const {
    return lines_[static_cast<std::size_t>(std::min(type, kTypes - 1))];
  }

 private:
  static constexpr int kTypes = kPronoun + 2;
  std::array<Piece<16>, kTypes> lines_;
};

}  // namespace

// Each line: the word, its number right-aligned in 5 columns, its type; at most 5 + 16 + 16
// bytes, slots included.
void WriteVocabulary(const Listing& listing) {
  Out& fout = listing.fout;
  Separator(fout);
  listing.con.Line("Extracting vocabulary");
  Title(fout, "Vocabulary");
  const TypeLines types;
  for (const VocabularyEntry entry : listing.database.vocabulary().Listed()) {
    char* at = PutNumber(Put(fout.Room(), entry.word), entry.number, 5);
    fout.Advance(Put(at, types[entry.type]));
  }
  fout.Line();
}

}  // namespace zarnel
