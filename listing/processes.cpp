#include "listing/processes.h"

#include <array>

#include "database/shown_words.h"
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

constexpr std::string_view kAfterVerb = " ";
constexpr std::string_view kAfterNoun = "      ";

// Under the verb and noun columns, on an entry's second and later condact lines: 17 blanks.
constexpr std::size_t kIndentWidth = 17;
constexpr Piece<32> kIndent = Piece<32>::Of("                 ");
static_assert(kIndent.size == kIndentWidth);

// Every condact name padded to 12 columns, "DONE" and eight blanks; nothing for an opcode that
// has no record.
class PaddedNames {
 public:
  static constexpr std::size_t kWidth = 12;  // no name is longer than 7

  PaddedNames() : names_() {
    for (int op = 0; op < 256; ++op) {
      const Condact* record = CondactOf(op);
      if (record == nullptr) continue;
      names_[static_cast<std::size_t>(op)] =
          Piece<16>::Of(Justify(record->name, static_cast<int>(kWidth)));
    }
  }
  const Piece<16>& operator[](int opcode) const { return names_[static_cast<std::size_t>(opcode)]; }

 private:
  std::array<Piece<16>, 256> names_;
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
    at = PutNumber(at, byte, 0);
  } else {
    at = PutText(Put(at, word), mark);
  }
  at = PutText(at, after);
  return Column::Of({text.data(), static_cast<std::size_t>(at - text.data())});
}

// The verb column of a byte, and the noun column.
struct VerbColumn {
  const Vocabulary& vocabulary;
  Column operator()(int verb) const {
    return WordColumn(VerbColumnWord(vocabulary, verb), verb, kAfterVerb);
  }
};

struct NounColumn {
  const Vocabulary& vocabulary;
  Column operator()(int noun) const {
    return WordColumn(NounColumnWord(vocabulary, noun), noun, kAfterNoun);
  }
};

// The verb and noun columns for every byte, each made from the vocabulary the first time an
// entry needs it.
struct EntryColumns {
  explicit EntryColumns(const Vocabulary& vocabulary)
      : verbs(VerbColumn{vocabulary}), nouns(NounColumn{vocabulary}) {}

  PiecesByByte<Column::kSlot, VerbColumn> verbs;
  PiecesByByte<Column::kSlot, NounColumn> nouns;
};

// One condact to a line, the first one on the line begun at at. A line puts at most 17 + 16 +
// 2 * 4 + 2 bytes, slots included.
constexpr std::size_t kLongestLine = 48;

char* PutCondactLine(char* at, const CondactLine& line) {
  at = Put(at, kPaddedNames[line.opcode]);
  // Both parameter slots are put; the count keeps those the condact has.
  kParameters.Put(kParameters.Put(at, line.parameters[0]), line.parameters[1]);
  at += 4 * line.count;
  *at++ = '\n';
  return at;
}

// The entry's words and condacts, then a line end: an empty line after a list that held
// condacts, the end of the entry's only line after an empty list. The lines go into the room
// of the stream as long as another one fits.
void WriteEntry(Out& fout, EntryColumns& columns, const ProcessEntry& entry) {
  char* at = fout.Room();
  const char* full = at + Out::kRoom - kLongestLine;
  at = Put(at, columns.verbs[entry.verb]);
  at = Put(at, columns.nouns[entry.noun]);
  bool first = true;
  for (const CondactLine line : entry.condacts) {
    if (!first) {
      if (at > full) {
        fout.Advance(at);
        at = fout.Room();
        full = at + Out::kRoom - kLongestLine;
      }
      at = Put(at, kIndent);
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
