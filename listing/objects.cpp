#include "listing/objects.h"

#include <array>
#include <cstdint>

#include "listing/pieces.h"
#include "listing/processes.h"

namespace zarnel {

namespace {

// One half of an object-words line: the word and its number when the vocabulary has it, then
// "_    " for the byte 255, whatever stands before it. At most 5 + 1 + 3 + 5 bytes.
struct ObjectWord {
  const Vocabulary& vocabulary;
  int type;
  Piece<16> operator()(int number) const {
    std::array<char, 2 * Out::kSmallWidth> text;
    char* at = text.data();
    const Word word = vocabulary.Palabra(number, type);
    if (!word.empty()) at = PutText(Put(Put(at, word), " "), Inttostr(number));
    if (number == kNoWord) at = Put(at, "_    ");
    return Piece<16>::Of({text.data(), static_cast<std::size_t>(at - text.data())});
  }
};

// Where an object starts, and the line end: NC, W, C or the location number.
constexpr std::array<Piece<4>, 256> kWhereLines = [] {
  std::array<Piece<4>, 256> lines = kNumberLines;
  lines[kNotCreated] = Piece<4>::Of("NC\n");
  lines[kWorn] = Piece<4>::Of("W\n");
  lines[kCarried] = Piece<4>::Of("C\n");
  return lines;
}();

// The separator, the progress line on standard output and the section's title.
void OpenObjectSection(const Listing& listing, std::string_view progress, std::string_view title) {
  Separator(listing.fout);
  listing.con.Line(progress);
  Title(listing.fout, title);
}

}  // namespace

std::string_view Select(bool flag, std::string_view when_true, std::string_view when_false) {
  return (flag ? when_true : when_false).substr(0, 255);
}

void WriteObjectWords(const Listing& listing) {
  const Database& database = listing.database;
  Out& fout = listing.fout;
  OpenObjectSection(listing, "Extracting object words", "OBJECT WORDS");
  PiecesByByte<16, ObjectWord> nouns(ObjectWord{database.vocabulary(), kNoun});
  PiecesByByte<16, ObjectWord> adjectives(ObjectWord{database.vocabulary(), kAdjective});
  for (std::int32_t object = 0; object < database.header().Numobj; ++object) {
    const ObjectRecord record = database.Object(object);
    char* at = PutNumber(Put(fout.Room(), "Object "), object, 3);
    at = Put(Put(at, "    "), nouns[record.noun]);
    at = Put(Put(at, " "), adjectives[record.adjective]);
    *at++ = '\n';
    fout.Advance(at);
  }
  fout.Line();
}

void WriteInitiallyAt(const Listing& listing) {
  const Database& database = listing.database;
  Out& fout = listing.fout;
  OpenObjectSection(listing, "Extracting Initialy At", "INITIALY AT");
  for (std::int32_t object = 0; object < database.header().Numobj; ++object) {
    const int where = database.Object(object).initially_at;
    // The carried and plain-location lines open with "Objeto ", the other two with "Object ".
    const bool object_label = where == kNotCreated || where == kWorn;
    char* at = Put(fout.Room(), object_label ? "Object " : "Objeto ");
    at = Put(Put(PutNumber(at, object, 3), "    "), kWhereLines[static_cast<std::size_t>(where)]);
    fout.Advance(at);
  }
  fout.Line();
}

void WriteObjectWeightAndType(const Listing& listing) {
  const Database& database = listing.database;
  Out& fout = listing.fout;
  OpenObjectSection(listing, "Extracting objects weight and type", "OBJECT WEIGHT AND TYPE");
  for (std::int32_t object = 0; object < database.header().Numobj; ++object) {
    const ObjectRecord record = database.Object(object);
    char* at = PutNumber(Put(fout.Room(), "Object "), object, 3);
    at = Put(PutNumber(Put(at, ":  weights "), record.weight(), 3), "    ");
    at = Put(PutText(at, Select(record.container(), "C", "          ")), " ");
    at = Put(PutText(at, Select(record.wearable(), "W", "      ")), "\n");
    fout.Advance(at);
  }
  fout.Line();
}

}  // namespace zarnel
