#include "listing/objects.h"

#include <cstdint>

#include "listing/processes.h"

namespace zarnel {

namespace {

constexpr int kNoWord = 255;
// The initial-location codes that are not location numbers.
constexpr int kNotCreated = 252;
constexpr int kWorn = 253;
constexpr int kCarried = 254;

// One half of an object-words line: the word and its number when the vocabulary has it, then
// "_    " for the byte 255, whatever stands before it.
std::string ObjectWord(const Vocabulary& vocabulary, int number, int type) {
  std::string part = vocabulary.Palabra(number, type);
  if (!part.empty()) part.append(1, ' ').append(Inttostr(number));
  if (number == kNoWord) part += "_    ";
  return part;
}

// The separator, the progress line on standard output and the section's title.
void OpenObjectSection(Listing& listing, std::string_view progress, std::string_view title) {
  Separator(listing.fout);
  listing.con.Line(progress);
  Title(listing.fout, title);
}

}  // namespace

std::string Select(bool flag, std::string_view when_true, std::string_view when_false) {
  return std::string((flag ? when_true : when_false).substr(0, 255));
}

void WriteObjectWords(Listing& listing, const Vocabulary& vocabulary) {
  const Spectrum& image = listing.image;
  Out& fout = listing.fout;
  OpenObjectSection(listing, "Extracting object words", "OBJECT WORDS");
  const std::int32_t offwobj = image.Dpeek(kOffwobjAddress);
  for (std::int32_t object = 0; object < listing.header.Numobj; ++object) {
    const int noun = image.Peek(offwobj + 2 * object);
    const int adjective = image.Peek(offwobj + 2 * object + 1);
    fout.Text("Object ").Number(object, 3).Text("    ");
    fout.Text(ObjectWord(vocabulary, noun, kNoun)).Char(' ');
    fout.Line(ObjectWord(vocabulary, adjective, kAdjective));
  }
  fout.Line();
}

void WriteInitiallyAt(Listing& listing) {
  const Spectrum& image = listing.image;
  Out& fout = listing.fout;
  OpenObjectSection(listing, "Extracting Initialy At", "INITIALY AT");
  const std::int32_t offlobj = image.Dpeek(kOfflobjAddress);
  for (std::int32_t object = 0; object < listing.header.Numobj; ++object) {
    const int where = image.Peek(offlobj + object);
    // The carried and plain-location lines open with "Objeto ", the other two with "Object ".
    const bool object_label = where == kNotCreated || where == kWorn;
    fout.Text(object_label ? "Object " : "Objeto ").Number(object, 3).Text("    ");
    switch (where) {
      case kNotCreated:
        fout.Line("NC");
        break;
      case kWorn:
        fout.Line("W");
        break;
      case kCarried:
        fout.Line("C");
        break;
      default:
        fout.Number(where).Line();
    }
  }
  fout.Line();
}

void WriteObjectWeightAndType(Listing& listing) {
  const Spectrum& image = listing.image;
  Out& fout = listing.fout;
  OpenObjectSection(listing, "Extracting objects weight and type", "OBJECT WEIGHT AND TYPE");
  const std::int32_t offxobj = image.Dpeek(kOffxobjAddress);
  for (std::int32_t object = 0; object < listing.header.Numobj; ++object) {
    const int flags = image.Peek(offxobj + object);
    fout.Text("Object ").Number(object, 3).Text(":  weights ").Number(flags & 63, 3).Text("    ");
    fout.Text(Select((flags & 64) != 0, "C", "          ")).Char(' ');
    fout.Line(Select((flags & 128) != 0, "W", "      "));
  }
  fout.Line();
}

}  // namespace zarnel
