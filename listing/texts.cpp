#include "listing/texts.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "listing/pieces.h"

namespace zarnel {

namespace {

constexpr int kLastListedToken = 254;  // code 255 has a token but no Compression data line

// The text as the listing shows it: each value escaped, each token written as a text shows it.
// The pieces go straight into the stream's buffer, as many to a room as have a slot in it.
void WriteText(const Listing& listing, const Text& text) {
  constexpr std::size_t kSlot = TextPieces::kSlot;
  constexpr std::size_t kPiecesToARoom = Out::kRoom / kSlot;
  Out& fout = listing.fout;
  const TextPieces& pieces = listing.text_pieces();
  const std::span<const std::uint8_t> stored = text.Stored();
  const std::uint8_t* next = stored.data();
  const std::uint8_t* const end = next + stored.size();
  while (next != end) {
    const std::uint8_t* const stop =
        next + std::min(static_cast<std::size_t>(end - next), kPiecesToARoom);
    char* at = fout.Room();
    for (; next != stop; ++next) {
      const std::size_t size = pieces.Size(*next);
      if (size > kSlot) break;
      std::memcpy(at, pieces.Slot(*next), kSlot);
      at += size;
    }
    fout.Advance(at);
    // A token too long for a slot is written whole.
    if (next != stop) fout.Text(pieces.Of(*next++));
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

std::string EscapeToken(std::string_view token) {
  std::string escaped;
  for (const unsigned char ch : token) escaped.append(Escaped(ch));
  return escaped;
}

void Ver_string(Out& fout, std::string_view token) {
  for (const unsigned char ch : token) fout.Text(Escaped(ch));
}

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
