#include "listing/connections.h"

#include <cstdint>

#include "database/shown_words.h"

namespace zarnel {

namespace {

// The lines of one location's exits, and the empty line after them when it has any. The first
// names the location, the others stand under it; then each shows the exit's word, or its number
// when the vocabulary has none, and the destination.
void WriteExits(const Listing& listing, std::int32_t location) {
  Out& fout = listing.fout;
  bool first = true;
  for (const Exit exit : listing.database.ExitsOf(location)) {
    if (first) {
      fout.Text("Location ").Number(location, 3).Text(":  ");
    } else {
      fout.Text("                ");
    }
    first = false;
    const Word word = ExitWord(listing.database.vocabulary(), exit.word);
    if (word.empty()) {
      fout.Number(exit.word);
    } else {
      fout.Text(word.text());
    }
    fout.Char(' ').Number(exit.destination).Line();
  }
  if (!first) fout.Line();
}

}  // namespace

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
