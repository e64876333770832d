#include "listing/vocabulary.h"

namespace zarnel {

// Each line: the word, its number right-aligned in 5 columns, its type.
void WriteVocabulary(const Listing& listing) {
  Out& fout = listing.fout;
  Separator(fout);
  listing.con.Line("Extracting vocabulary");
  Title(fout, "Vocabulary");
  for (const VocabularyEntry entry : listing.database.vocabulary().Listed()) {
    fout.Text(entry.word.text()).Number(entry.number, 5).Line(Tipo_voc(entry.type));
  }
  fout.Line();
}

}  // namespace zarnel
