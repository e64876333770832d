#include "listing/processes.h"

#include <array>

#include "listing/pieces.h"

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

constexpr int kLastNounFallback = 19;  // a verb byte up to here may name a noun
constexpr std::string_view kAfterVerb = " ";
constexpr std::string_view kAfterNoun = "      ";

// Under the verb and noun columns, on an entry's second and later condact lines: 17 blanks.
constexpr std::size_t kIndentWidth = 17;
constexpr Piece<32> kIndent = Piece<32>::Of("                 ");
static_assert(kIndent.size == kIndentWidth);

// Every condact name padded to 12 columns: "DONE" and eight blanks.
class PaddedNames {
 public:
  static constexpr std::size_t kWidth = 12;  // no name is longer than 7

  PaddedNames() : names_() {
    for (std::size_t op = 0; op < Condacts.size(); ++op) {
      const std::string_view name = Condacts[op].name;
      for (std::size_t i = 0; i < kWidth; ++i) names_[op].text[i] = i < name.size() ? name[i] : ' ';
      names_[op].size = kWidth;
    }
  }
  const Piece<16>& operator[](int opcode) const { return names_[static_cast<std::size_t>(opcode)]; }

 private:
  std::array<Piece<16>, Condacts.size()> names_;
};
const PaddedNames kPaddedNames;

// A parameter as a condact line shows it: a blank, and the byte right-aligned in 3 columns.
class Parameters {
 public:
  constexpr Parameters() : text_() {
    for (int n = 0; n < 256; ++n) {
      char* text = text_[n].data();
      text[0] = ' ';
      text[1] = n >= 100 ? static_cast<char>('0' + n / 100) : ' ';
      text[2] = n >= 10 ? static_cast<char>('0' + n / 10 % 10) : ' ';
      text[3] = static_cast<char>('0' + n % 10);
    }
  }
  char* Put(char* at, int parameter) const {
    std::memcpy(at, text_[static_cast<std::size_t>(parameter)].data(), 4);
    return at + 4;
  }

 private:
  std::array<std::array<char, 4>, 256> text_;
};
constexpr Parameters kParameters;

// The mark that follows the word, or stands alone, for the word bytes 1 and 255.
std::string_view Mark(int word) {
  if (word == 1) return "*    ";
  if (word == 255) return "_    ";
  return {};
}

// A word column and the blanks after it: the word and its mark as they are, or the number when
// there is neither. At most 5 + 5 + 6 characters.
using Column = Piece<16>;

Column WordColumn(const Word& word, int byte, std::string_view after) {
  std::array<char, 2 * Column::kSlot> text;
  char* at = text.data();
  const std::string_view mark = Mark(byte);
  if (word.empty() && mark.empty()) {
    at = Out::PutSmallNumber(at, byte, 0);
  } else {
    const std::string_view characters = word.text();
    at = std::copy(characters.begin(), characters.end(), at);
    at = std::copy(mark.begin(), mark.end(), at);
  }
  at = std::copy(after.begin(), after.end(), at);
  return Column::Of({text.data(), static_cast<std::size_t>(at - text.data())});
}

// The verb and noun columns for every byte, each made from the vocabulary the first time an
// entry needs it.
class EntryColumns {
 public:
  explicit EntryColumns(const Vocabulary& vocabulary) : vocabulary_(vocabulary) {}

  const Column& Verb(int verb) {
    Column& column = verbs_[static_cast<std::size_t>(verb)];
    if (column.size == 0) column = WordColumn(VerbWord(verb), verb, kAfterVerb);
    return column;
  }
  const Column& Noun(int noun) {
    Column& column = nouns_[static_cast<std::size_t>(noun)];
    if (column.size == 0) column = WordColumn(vocabulary_.Palabra(noun, kNoun), noun, kAfterNoun);
    return column;
  }

 private:
  // The verb, or for a low byte with neither word nor mark, the noun.
  Word VerbWord(int verb) const {
    const Word word = vocabulary_.Palabra(verb, kVerb);
    if (word.empty() && Mark(verb).empty() && verb <= kLastNounFallback) {
      return vocabulary_.Palabra(verb, kNoun);
    }
    return word;
  }

  const Vocabulary& vocabulary_;
  // A column of size 0 is not made yet: every column has at least a digit and a blank.
  std::array<Column, 256> verbs_;
  std::array<Column, 256> nouns_;
};

// One condact to a line, the first one on the line begun at at. Each line puts at most 17 +
// 16 + 2 * 4 + 1 bytes, slots included, well within the room of the stream.
char* PutCondactLine(char* at, const CondactLine& line) {
  if (line.record != nullptr) {
    at = Put(at, kPaddedNames[line.opcode]);
    for (int i = 0; i < line.count; ++i) at = kParameters.Put(at, line.parameters[i]);
  }
  *at++ = '\n';
  return at;
}

// The entry's words and condacts, then a line end: an empty line after a list that held
// condacts, the end of the entry's only line after an empty list.
void WriteEntry(Out& fout, EntryColumns& columns, const ProcessEntry& entry) {
  char* at = fout.Room();
  at = Put(at, columns.Verb(entry.verb));
  at = Put(at, columns.Noun(entry.noun));
  bool first = true;
  for (const CondactLine& line : entry.condacts) {
    if (!first) {
      fout.Advance(at);
      at = Put(fout.Room(), kIndent);
    }
    first = false;
    at = PutCondactLine(at, line);
  }
  *at++ = '\n';
  fout.Advance(at);
}

void WriteProcessTitle(Out& fout, int p) {
  if (p == 0) {
    Title(fout, "RESPONSE TABLE");
  } else {
    fout.Text("PROCESS ").Number(p, 3).Line();
    fout.Line("-----------");
  }
}

void WriteProcessTable(const Listing& listing, EntryColumns& columns, int p) {
  Out& fout = listing.fout;
  Separator(fout);
  WriteProcessTitle(fout, p);
  for (const ProcessEntry entry : listing.database.Process(p)) {
    if (fout.Failed()) return;
    WriteEntry(fout, columns, entry);
  }
  fout.Line();
}

}  // namespace

void WriteProcessTables(const Listing& listing) {
  listing.con.Line("Extracting Process/Response tables");
  EntryColumns columns(listing.database.vocabulary());
  const int numpro = listing.database.header().Numpro;
  for (int p = 0; p < numpro && !listing.fout.Failed(); ++p) WriteProcessTable(listing, columns, p);
}

}  // namespace zarnel
