#include "listing/processes.h"

#include <array>

namespace zarnel {

std::string Justify(std::string_view text, int width) {
  std::string justified(text);
  if (static_cast<int>(justified.size()) < width)
    justified.resize(static_cast<std::size_t>(width), ' ');
  return justified;
}

std::string Inttostr(std::int64_t n) {
  return std::to_string(n);
}

namespace {

constexpr int kParameterWidth = 3;
constexpr int kLastNounFallback = 19;  // a verb byte up to here may name a noun
constexpr std::string_view kAfterVerb = " ";
constexpr std::string_view kAfterNoun = "      ";
// Under the verb and noun columns, on an entry's second and later condact lines.
constexpr std::string_view kIndent = "                 ";

// Every condact name padded to 12 columns: "DONE" and eight blanks.
class PaddedNames {
 public:
  PaddedNames() : text_() {
    for (std::size_t op = 0; op < Condacts.size(); ++op) {
      const std::string_view name = Condacts[op].name;
      for (std::size_t i = 0; i < kWidth; ++i) text_[op][i] = i < name.size() ? name[i] : ' ';
    }
  }
  std::string_view operator[](int opcode) const {
    return {text_[static_cast<std::size_t>(opcode)], kWidth};
  }

 private:
  static constexpr std::size_t kWidth = 12;  // no name is longer than 7
  char text_[108][kWidth];
};
const PaddedNames kPaddedNames;

// The mark that follows the word, or stands alone, for the word bytes 1 and 255.
std::string_view Mark(int word) {
  if (word == 1) return "*    ";
  if (word == 255) return "_    ";
  return {};
}

// A word column: the word and its mark as they are, or the number when there is neither.
void WriteWordColumn(Out& fout, const Word& word, int byte) {
  const std::string_view mark = Mark(byte);
  if (word.empty() && mark.empty()) {
    fout.Number(byte);
  } else {
    fout.Text(word.text()).Text(mark);
  }
}

void WriteVerbColumn(Out& fout, const Vocabulary& vocabulary, int verb) {
  WriteWordColumn(fout, VerbColumnWord(vocabulary, verb), verb);
}

void WriteNounColumn(Out& fout, const Vocabulary& vocabulary, int noun) {
  WriteWordColumn(fout, NounColumnWord(vocabulary, noun), noun);
}

// One condact to a line, the first one on the line the caller has begun.
void WriteCondacts(Out& fout, const CondactList& condacts) {
  bool first = true;
  for (const CondactLine& line : condacts) {
    if (!first) fout.Text(kIndent);
    first = false;
    if (line.record != nullptr) {
      fout.Text(kPaddedNames[line.opcode]);
      for (int i = 0; i < line.count; ++i)
        fout.Char(' ').Number(line.parameters[i], kParameterWidth);
    }
    fout.Line();
  }
}

// The entry's words and condacts, then a line end: an empty line after a list that held
// condacts, the end of the entry's only line after an empty list.
void WriteEntry(Out& fout, const Vocabulary& vocabulary, const ProcessEntry& entry) {
  WriteVerbColumn(fout, vocabulary, entry.verb);
  fout.Text(kAfterVerb);
  WriteNounColumn(fout, vocabulary, entry.noun);
  fout.Text(kAfterNoun);
  WriteCondacts(fout, entry.condacts);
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

Word VerbColumnWord(const Vocabulary& vocabulary, int verb) {
  Word word = vocabulary.Palabra(verb, kVerb);
  if (word.empty() && Mark(verb).empty() && verb <= kLastNounFallback) {
    word = vocabulary.Palabra(verb, kNoun);
  }
  return word;
}

Word NounColumnWord(const Vocabulary& vocabulary, int noun) {
  return vocabulary.Palabra(noun, kNoun);
}

void WriteProcessTables(const Listing& listing) {
  listing.con.Line("Extracting Process/Response tables");
  const int numpro = listing.database.header().Numpro;
  for (int p = 0; p < numpro && !listing.fout.Failed(); ++p) WriteProcessTable(listing, p);
}

}  // namespace zarnel
