#include "listing/processes.h"

namespace zarnel {

const std::array<Condact, 108> Condacts{{
    {"AT", 1},       // 0
    {"NOTAT", 1},    // 1
    {"ATGT", 1},     // 2
    {"ATLT", 1},     // 3
    {"PRESENT", 1},  // 4
    {"ABSENT", 1},   // 5
    {"WORN", 1},     // 6
    {"NOTWORN", 1},  // 7
    {"CARRIED", 1},  // 8
    {"NOTCARR", 1},  // 9
    {"CHANCE", 1},   // 10
    {"ZERO", 1},     // 11
    {"NOTZERO", 1},  // 12
    {"EQ", 2},       // 13
    {"GT", 2},       // 14
    {"LT", 2},       // 15
    {"ADJECT1", 1},  // 16
    {"ADVERB", 1},   // 17
    {"INVEN", 0},    // 18
    {"DESC", 0},     // 19
    {"QUIT", 0},     // 20
    {"END", 0},      // 21
    {"DONE", 0},     // 22
    {"OK", 0},       // 23
    {"ANYKEY", 0},   // 24
    {"SAVE", 0},     // 25
    {"LOAD", 0},     // 26
    {"TURNS", 0},    // 27
    {"SCORE", 0},    // 28
    {"CLS", 0},      // 29
    {"DROPALL", 0},  // 30
    {"AUTOG", 0},    // 31
    {"AUTOD", 0},    // 32
    {"AUTOW", 0},    // 33
    {"AUTOR", 0},    // 34
    {"PAUSE", 1},    // 35
    {"TIEMOUT", 0},  // 36: the game system's own spelling
    {"GOTO", 1},     // 37
    {"MESSAGE", 1},  // 38
    {"REMOVE", 1},   // 39
    {"GET", 1},      // 40
    {"DROP", 1},     // 41
    {"WEAR", 1},     // 42
    {"DESTROY", 1},  // 43
    {"CREATE", 1},   // 44
    {"SWAP", 2},     // 45
    {"PLACE", 2},    // 46
    {"SET", 1},      // 47
    {"CLEAR", 1},    // 48
    {"PLUS", 2},     // 49
    {"MINUS", 2},    // 50
    {"LET", 2},      // 51
    {"NEWLINE", 0},  // 52
    {"PRINT", 1},    // 53
    {"SYSMESS", 1},  // 54
    {"ISAT", 2},     // 55
    {"COPYOF", 2},   // 56
    {"COPYOO", 2},   // 57
    {"COPYFO", 2},   // 58
    {"COPYFF", 2},   // 59
    {"LISTOBJ", 0},  // 60
    {"EXTERN", 1},   // 61
    {"RAMSAVE", 0},  // 62
    {"RAMLOAD", 1},  // 63
    {"BEEP", 2},     // 64
    {"PAPER", 1},    // 65
    {"INK", 1},      // 66
    {"BORDER", 1},   // 67
    {"PREP", 1},     // 68
    {"NOUN2", 1},    // 69
    {"ADJECT2", 1},  // 70
    {"ADD", 2},      // 71
    {"SUB", 2},      // 72
    {"PARSE", 0},    // 73
    {"LISTAT", 1},   // 74
    {"PROCESS", 1},  // 75
    {"SAME", 2},     // 76
    {"MES", 1},      // 77
    {"CHARSET", 1},  // 78
    {"NOTEQ", 2},    // 79
    {"NOTSAME", 2},  // 80
    {"MODE", 2},     // 81
    {"LINE", 1},     // 82
    {"TIME", 2},     // 83
    {"PICTURE", 1},  // 84
    {"DOALL", 1},    // 85
    {"PROMPT", 1},   // 86
    {"GRAPHIC", 1},  // 87
    {"ISNOTAT", 2},  // 88
    {"WEIGH", 2},    // 89
    {"PUTIN", 2},    // 90
    {"TAKEOUT", 1},  // 91
    {"NEWTEXT", 0},  // 92
    {"ABILITY", 2},  // 93
    {"WEIGHT", 1},   // 94
    {"RANDOM", 1},   // 95
    {"INPUT", 1},    // 96
    {"SAVEAT", 0},   // 97
    {"BACKAT", 0},   // 98
    {"PRINTAT", 2},  // 99
    {"WHATO", 0},    // 100
    {"RESET", 1},    // 101
    {"PUTO", 1},     // 102
    {"NOTDONE", 0},  // 103
    {"AUTOP", 1},    // 104
    {"AUTOT", 1},    // 105
    {"MOVE", 1},     // 106
    {"PROTECT", 0},  // 107
}};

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

constexpr std::int32_t kEntrySize = 4;  // verb, noun, address of the condact list
constexpr int kEndOfTable = 0;          // a verb byte of 0 ends a process table
constexpr int kEndOfList = 255;         // in the place of an opcode, ends a condact list
constexpr int kNameWidth = 12;          // condact names are padded to this
constexpr int kParameterWidth = 3;
constexpr int kLastNounFallback = 19;  // a verb byte up to here may name a noun
constexpr std::string_view kAfterVerb = " ";
constexpr std::string_view kAfterNoun = "      ";
// Under the verb and noun columns, on an entry's second and later condact lines.
constexpr std::string_view kIndent = "                 ";

// The mark that follows the word, or stands alone, for the word bytes 1 and 255.
std::string_view Mark(int word) {
  if (word == 1) return "*    ";
  if (word == 255) return "_    ";
  return {};
}

// A word column: the word and its mark as they are, or the number when there is neither.
void WriteWordColumn(Out& fout, const std::string& word, int byte) {
  const std::string_view mark = Mark(byte);
  if (word.empty() && mark.empty()) {
    fout.Number(byte);
  } else {
    fout.Text(word).Text(mark);
  }
}

void WriteVerbColumn(Out& fout, const Vocabulary& vocabulary, int verb) {
  std::string word = vocabulary.Palabra(verb, kVerb);
  if (word.empty() && Mark(verb).empty() && verb <= kLastNounFallback) {
    word = vocabulary.Palabra(verb, kNoun);
  }
  WriteWordColumn(fout, word, verb);
}

void WriteNounColumn(Out& fout, const Vocabulary& vocabulary, int noun) {
  WriteWordColumn(fout, vocabulary.Palabra(noun, kNoun), noun);
}

// An entry lies wholly inside the image and does not start with the end mark.
bool IsEntry(const Spectrum& image, std::int32_t proptr) {
  return InImage(proptr, proptr + kEntrySize - 1) && image.Peek(proptr) != kEndOfTable;
}

// The parameter bytes after an opcode; an opcode without a record has none.
int ParameterCount(int opcode) {
  return opcode < static_cast<int>(Condacts.size()) ? Condacts[opcode].parameters : 0;
}

// One condact to a line, the first one on the line the caller has begun. The list ends at
// its end mark, or at a condact that does not lie wholly inside the image.
void WriteCondacts(Out& fout, const Spectrum& image, std::int32_t resptr) {
  for (int n = 0;; ++n) {
    const int opcode = image.Peek(resptr);
    const int count = ParameterCount(opcode);
    if (opcode == kEndOfList || !InImage(resptr, resptr + count)) return;
    if (n != 0) fout.Text(kIndent);
    if (opcode < static_cast<int>(Condacts.size())) {
      fout.Text(Justify(Condacts[opcode].name, kNameWidth));
      for (int i = 1; i <= count; ++i)
        fout.Char(' ').Number(image.Peek(resptr + i), kParameterWidth);
    }
    fout.Line();
    resptr += 1 + count;
  }
}

// The entry's words and condacts, then a line end: an empty line after a list that held
// condacts, the end of the entry's only line after an empty list.
void WriteEntry(Out& fout, const Spectrum& image, const Vocabulary& vocabulary,
                std::int32_t proptr) {
  WriteVerbColumn(fout, vocabulary, image.Peek(proptr));
  fout.Text(kAfterVerb);
  WriteNounColumn(fout, vocabulary, image.Peek(proptr + 1));
  fout.Text(kAfterNoun);
  WriteCondacts(fout, image, image.Dpeek(proptr + 2));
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

void WriteProcessTable(Listing& listing, const Vocabulary& vocabulary, int p) {
  Out& fout = listing.fout;
  Separator(fout);
  WriteProcessTitle(fout, p);
  const std::int32_t first_entry = listing.image.Dpeek(listing.header.Offpro + 2 * p);
  for (std::int32_t proptr = first_entry; IsEntry(listing.image, proptr); proptr += kEntrySize) {
    WriteEntry(fout, listing.image, vocabulary, proptr);
  }
  fout.Line();
}

}  // namespace

void WriteProcessTables(Listing& listing, const Vocabulary& vocabulary) {
  listing.con.Line("Extracting Process/Response tables");
  for (int p = 0; p < listing.header.Numpro; ++p) WriteProcessTable(listing, vocabulary, p);
}

}  // namespace zarnel
