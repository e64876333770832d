#include "listing/connections.h"

#include <cstdint>

namespace zarnel {

namespace {

// The lines of one location's exits, and the empty line after them when it has any.
void WriteExits(const Listing& listing, std::int32_t location) {
  Out& fout = listing.fout;
  int exits = 0;
  for (const Exit exit : listing.database.ExitsOf(location)) {
    if (exits == 0) {
      fout.Text("Location ").Number(location, 3).Text(":  ");
    } else {
      fout.Text("                ");
    }
    ++exits;
    const Word word = ExitWord(listing.database.vocabulary(), exit.word);
    if (word.empty()) {
      fout.Number(exit.word);
    } else {
      fout.Text(word.text());
    }
    fout.Char(' ').Number(exit.destination).Line();
  }
  if (exits != 0) fout.Line();
}

}  // namespace

Word ExitWord(const Vocabulary& vocabulary, int number) {
  const Word verb = vocabulary.Palabra(number, kVerb);
  return verb.empty() ? vocabulary.Palabra(number, kNoun) : verb;
}

void WriteConnections(const Listing& listing) {
  Separator(listing.fout);
  Title(listing.fout, "CONNECTIONS");
  listing.con.Line("Extracting connections");
  const std::int32_t numloc = listing.database.header().Numloc;
  for (std::int32_t location = 0; location < numloc && !listing.fout.Failed(); ++location) {
    WriteExits(listing, location);
  }
}

}  // namespace zarnel
