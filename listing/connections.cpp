#include "listing/connections.h"

#include <cstdint>

#include "database/shown_words.h"
#include "listing/pieces.h"

namespace zarnel {

namespace {

constexpr Piece<16> kLaterExit = Piece<16>::Of("                ");

// The exit's word, or its number when the vocabulary has none; then the blank before the
// destination.
struct ExitColumn {
  const Vocabulary& vocabulary;
  Piece<8> operator()(int number) const {
    const Word word = ExitWord(vocabulary, number);
    std::array<char, 2 * Out::kSmallWidth> text;
    char* at = word.empty() ? PutNumber(text.data(), number, 0) : Put(text.data(), word);
    *at++ = ' ';
    return Piece<8>::Of({text.data(), static_cast<std::size_t>(at - text.data())});
  }
};

// The lines of one location's exits, and the empty line after them when it has any. The first
// names the location; each puts at most 16 + 8 + 4 bytes.
void WriteExits(const Listing& listing, PiecesByByte<8, ExitColumn>& words, std::int32_t location) {
  Out& fout = listing.fout;
  bool first = true;
  for (const Exit exit : listing.database.ExitsOf(location)) {
    char* at = fout.Room();
    at = first ? Put(PutNumber(Put(at, "Location "), location, 3), ":  ") : Put(at, kLaterExit);
    first = false;
    at = Put(Put(at, words[exit.word]), kNumberLines[static_cast<std::size_t>(exit.destination)]);
    fout.Advance(at);
  }
  if (!first) fout.Line();
}

}  // namespace

void WriteConnections(const Listing& listing) {
  Separator(listing.fout);
  Title(listing.fout, "CONNECTIONS");
  listing.con.Line("Extracting connections");
  PiecesByByte<8, ExitColumn> words(ExitColumn{listing.database.vocabulary()});
  const std::int32_t numloc = listing.database.header().Numloc;
  for (std::int32_t location = 0; location < numloc && !listing.fout.Failed(); ++location) {
    WriteExits(listing, words, location);
  }
}

}  // namespace zarnel
