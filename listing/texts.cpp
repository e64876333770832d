#include "listing/texts.h"

namespace zarnel {

namespace {

constexpr int kLastListedToken = 254;  // code 255 has a token but no Compression data line

// The text as the listing shows it: each value escaped, each token written as a text shows it.
void WriteText(const Listing& listing, const Text& text) {
  for (const int value : text) listing.fout.Text(listing.text_pieces().Of(value));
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
  for (std::int32_t k = 0; k < table.count() && !fout.Failed(); ++k) {
    fout.Text(label).Char(' ').Number(k, 3).Line("  ");
    WriteText(listing, table.At(k));
    fout.Line().Line();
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
