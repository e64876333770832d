#include "listing/connections.h"

#include <cstdint>
#include <string>

namespace zarnel {

namespace {

// An exit list is a run of pairs (word number, destination) ended by a word number of 255, or
// by a pair that does not lie wholly inside the image.
bool IsExit(const Spectrum& image, std::int32_t conptr) {
  return InImage(conptr, conptr + 1) && image.Peek(conptr) != 255;
}

// The exit's word as a verb, else as a noun; the empty text when the vocabulary has neither.
std::string ExitWord(const Vocabulary& vocabulary, int number) {
  std::string word = vocabulary.Palabra(number, kVerb);
  if (word.empty()) word = vocabulary.Palabra(number, kNoun);
  return word;
}

// The lines of one location's exits, and the empty line after them when it has any.
void WriteExits(Out& fout, const Spectrum& image, const Vocabulary& vocabulary,
                std::int32_t location, std::int32_t conptr) {
  int exits = 0;
  for (; IsExit(image, conptr); conptr += 2) {
    const int number = image.Peek(conptr);
    const int destination = image.Peek(conptr + 1);
    if (exits == 0) {
      fout.Text("Location ").Number(location, 3).Text(":  ");
    } else {
      fout.Text("                ");
    }
    ++exits;
    const std::string word = ExitWord(vocabulary, number);
    if (word.empty()) {
      fout.Number(number);
    } else {
      fout.Text(word);
    }
    fout.Char(' ').Number(destination).Line();
  }
  if (exits != 0) fout.Line();
}

}  // namespace

void WriteConnections(Listing& listing, const Vocabulary& vocabulary) {
  const Spectrum& image = listing.image;
  Out& fout = listing.fout;
  Separator(fout);
  Title(fout, "CONNECTIONS");
  listing.con.Line("Extracting connections");
  const std::int32_t offcon = image.Dpeek(kOffconAddress);
  for (std::int32_t location = 0; location < listing.header.Numloc; ++location) {
    WriteExits(fout, image, vocabulary, location, image.Dpeek(offcon + 2 * location));
  }
}

}  // namespace zarnel
