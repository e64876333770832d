#include "listing/texts.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "listing/pieces.h"

namespace zarnel {

namespace {

constexpr int kLastListedToken = 254;  // code 255 has a token but no Compression data line

// Puts the piece of a stored byte whose size code is not kLong.
char* PutPiece(char* at, const TextPieces& pieces, std::uint8_t stored, std::uint8_t size) {
  std::memcpy(at, pieces.Slot(stored), TextPieces::kSlot);
  return at + size;
}

// The text as the listing shows it: each value escaped, each token written as a text shows it.
// The pieces go straight into the stream's buffer from their slots, four at a time while none
// of the four is too long for a slot; a long one is written whole. A room takes seven groups
// and then up to four pieces one at a time, each putting a whole slot: 7 * 4 * 8 + 4 * 8 bytes
// at most, the room of the stream.
void WriteText(const Listing& listing, const Text& text) {
  constexpr std::size_t kGroup = 4;
  constexpr std::size_t kGroupsToARoom = Out::kRoom / (kGroup * TextPieces::kSlot) - 1;
  Out& fout = listing.fout;
  const TextPieces& pieces = listing.text_pieces();
  const std::span<const std::uint8_t> stored = text.Stored();
  const std::uint8_t* next = stored.data();
  const std::uint8_t* const end = next + stored.size();
  while (next != end) {
    char* at = fout.Room();
    const std::size_t left = static_cast<std::size_t>(end - next);
    const std::uint8_t* const groups_end = next + std::min(left / kGroup, kGroupsToARoom) * kGroup;
    while (next != groups_end) {
      const std::uint8_t s0 = next[0], s1 = next[1], s2 = next[2], s3 = next[3];
      const std::uint8_t c0 = pieces.SizeCode(s0), c1 = pieces.SizeCode(s1),
                         c2 = pieces.SizeCode(s2), c3 = pieces.SizeCode(s3);
      if (((c0 | c1 | c2 | c3) & TextPieces::kLong) != 0) break;
      at = PutPiece(at, pieces, s0, c0);
      at = PutPiece(at, pieces, s1, c1);
      at = PutPiece(at, pieces, s2, c2);
      at = PutPiece(at, pieces, s3, c3);
      next += kGroup;
    }
    // Then up to a group one value at a time, as far as a long piece: the end of the text, the
    // values before a long piece, or the room's last group.
    for (const std::uint8_t* const stop = next + std::min<std::size_t>(end - next, kGroup);
         next != stop && pieces.SizeCode(*next) != TextPieces::kLong; ++next) {
      at = PutPiece(at, pieces, *next, pieces.SizeCode(*next));
    }
    fout.Advance(at);
    if (next != end && pieces.SizeCode(*next) == TextPieces::kLong) fout.Text(pieces.Of(*next++));
  }
}

void WriteTextSection(const Listing& listing, std::string_view heading, std::string_view progress,
                      std::string_view label, const TextTable& table) {
  Separator(listing.fout);
  Title(listing.fout, heading);
  listing.con.Text("Extracting ").Number(table.count()).Line(progress);
  Ver_mensajes(listing, label, table);
  listing.fout.Line();
}

}  // namespace

// Each entry: the label line, then the text and two line ends.
void Ver_mensajes(const Listing& listing, std::string_view label, const TextTable& table) {
  Out& fout = listing.fout;
  constexpr std::size_t kShortLabel = 16;
  const Piece<kShortLabel> short_label =
      Piece<kShortLabel>::Of(label.substr(0, std::min(label.size(), kShortLabel)));
  for (std::int32_t k = 0; k < table.count() && !fout.Failed(); ++k) {
    if (label.size() <= kShortLabel) {
      fout.Advance(Put(PutNumber(Put(Put(fout.Room(), short_label), " "), k, 3), "  \n"));
    } else {
      fout.Text(label).Char(' ').Number(k, 3).Line("  ");
    }
    WriteText(listing, table.At(k));
    fout.Advance(Put(fout.Room(), "\n\n"));
  }
}

void WriteMessages(const Listing& listing) {
  WriteTextSection(listing, "MESSAGES", " message(s)", "Message", listing.database.Messages());
}

void WriteSystemMessages(const Listing& listing) {
  WriteTextSection(listing, "SYSTEM MESSAGES", " system menssge(s)", "Message",
                   listing.database.SystemMessages());
}

void WriteLocations(const Listing& listing) {
  WriteTextSection(listing, "LOCATIONS", " location(s)", "Location", listing.database.Locations());
}

void WriteObjectNames(const Listing& listing) {
  WriteTextSection(listing, "OBJECT NAMES", " object(s)", "Object", listing.database.ObjectNames());
}

// The token table itself: codes 164 to 254, each token's characters written as they are.
void WriteCompressionData(const Listing& listing) {
  Out& fout = listing.fout;
  Separator(fout);
  listing.con.Line("Extracting compression data");
  Title(fout, "Compression data");
  const Tokens& tokens = listing.database.tokens();
  for (int code = kFirstToken; code <= kLastListedToken; ++code) {
    fout.Text("Compression ").Number(code).Text(": ").Line(tokens.Text(code));
  }
  fout.Line();
}

}  // namespace zarnel
