#include "listing/processes.h"

#include <string_view>

#include "database/shown_words.h"

namespace zarnel {

namespace {

constexpr int kNameWidth = 12;  // a condact's name and the blanks after it
constexpr int kParameterWidth = 3;
// Under the verb and noun columns, on an entry's second and later condact lines.
constexpr std::string_view kIndent = "                 ";

// The mark that follows the word, or stands alone, for the word bytes 1 and 255.
std::string_view Mark(int word) {
  if (word == 1) return "*    ";
  if (word == 255) return "_    ";
  return {};
}

// A word column: the word and its mark as they are, or the byte when there is neither.
Out& WriteWordColumn(Out& fout, const Word& word, int byte) {
  const std::string_view mark = Mark(byte);
  if (word.empty() && mark.empty()) return fout.Number(byte);
  return fout.Text(word.text()).Text(mark);
}

// The entry's words and condacts, then a line end: an empty line after a list that held
// condacts, the end of the entry's only line after an empty list.
void WriteEntry(Out& fout, const Vocabulary& vocabulary, const ProcessEntry& entry) {
  WriteWordColumn(fout, VerbColumnWord(vocabulary, entry.verb), entry.verb).Char(' ');
  WriteWordColumn(fout, NounColumnWord(vocabulary, entry.noun), entry.noun).Text("      ");
  bool first = true;
  for (const CondactLine& line : entry.condacts) {
    if (!first) fout.Text(kIndent);
    first = false;
    WriteCondactLine(fout, line);
  }
  fout.Line();
}

void WriteProcessTitle(Out& fout, int p) {
  if (p == 0) {
    Title(fout, "RESPONSE TABLE");
  } else {
    fout.Text("PROCESS ").Number(p, 3).Line();
    fout.Line("-----------");
  }
}

void WriteProcessTable(const Listing& listing, int p) {
  Out& fout = listing.fout;
  Separator(fout);
  WriteProcessTitle(fout, p);
  for (const ProcessEntry entry : listing.database.Process(p)) {
    if (fout.Failed()) return;
    WriteEntry(fout, listing.database.vocabulary(), entry);
  }
  fout.Line();
}

}  // namespace

void WriteCondactLine(Out& fout, const CondactLine& line) {
  if (line.record != nullptr) fout.Padded(line.record->name, kNameWidth);
  for (int i = 0; i < line.count; ++i) {
    fout.Char(' ').Number(line.parameters[static_cast<std::size_t>(i)], kParameterWidth);
  }
  fout.Line();
}

void WriteProcessTables(const Listing& listing) {
  listing.con.Line("Extracting Process/Response tables");
  const int numpro = listing.database.header().Numpro;
  for (int p = 0; p < numpro && !listing.fout.Failed(); ++p) WriteProcessTable(listing, p);
}

}  // namespace zarnel
