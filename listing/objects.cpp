#include "listing/objects.h"

#include <cstdint>

namespace zarnel {

namespace {

// One half of an object-words line: the word and its number when the vocabulary has it, then
// "_    " for the byte 255, whatever stands before it.
void WriteObjectWord(Out& fout, const Vocabulary& vocabulary, int number, int type) {
  const Word word = vocabulary.Palabra(number, type);
  if (!word.empty()) fout.Text(word.text()).Char(' ').Number(number);
  if (number == kNoWord) fout.Text("_    ");
}

// Where an object starts: NC, W, C or the location number.
void WriteWhere(Out& fout, int where) {
  switch (where) {
    case kNotCreated:
      fout.Text("NC");
      break;
    case kWorn:
      fout.Text("W");
      break;
    case kCarried:
      fout.Text("C");
      break;
    default:
      fout.Number(where);
  }
}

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
  for (std::int32_t object = 0; object < database.header().Numobj; ++object) {
    const ObjectRecord record = database.Object(object);
    fout.Text("Object ").Number(object, 3).Text("    ");
    WriteObjectWord(fout, database.vocabulary(), record.noun, kNoun);
    fout.Char(' ');
    WriteObjectWord(fout, database.vocabulary(), record.adjective, kAdjective);
    fout.Line();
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
    fout.Text(object_label ? "Object " : "Objeto ").Number(object, 3).Text("    ");
    WriteWhere(fout, where);
    fout.Line();
  }
  fout.Line();
}

void WriteObjectWeightAndType(const Listing& listing) {
  const Database& database = listing.database;
  Out& fout = listing.fout;
  OpenObjectSection(listing, "Extracting objects weight and type", "OBJECT WEIGHT AND TYPE");
  for (std::int32_t object = 0; object < database.header().Numobj; ++object) {
    const ObjectRecord record = database.Object(object);
    fout.Text("Object ").Number(object, 3).Text(":  weights ").Number(record.weight(), 3);
    fout.Text("    ").Text(Select(record.container(), "C", "          ")).Char(' ');
    fout.Line(Select(record.wearable(), "W", "      "));
  }
  fout.Line();
}

}  // namespace zarnel
