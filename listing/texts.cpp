#include "listing/texts.h"

namespace zarnel {

namespace {

constexpr int kLastListedToken = 254;  // code 255 has a token but no Compression data line

// Each value below 164 as the listing shows it: 7 as a caret, every other control value and
// the two characters the listing reserves (the double quote and the caret) as {value}, the
// rest as the byte itself. (Values from 164 up are tokens; a token's characters never reach
// them, but should one, it is {value} too.)
class Escapes {
 public:
  constexpr Escapes() : text_(), length_() {
    for (int c = 0; c < 256; ++c) {
      char* text = text_[c];
      std::size_t length = 0;
      if (c == 7) {
        text[length++] = '^';
      } else if (c < 32 || c == 34 || c == 94 || c >= kFirstToken) {
        text[length++] = '{';
        if (c >= 100) text[length++] = static_cast<char>('0' + c / 100);
        if (c >= 10) text[length++] = static_cast<char>('0' + c / 10 % 10);
        text[length++] = static_cast<char>('0' + c % 10);
        text[length++] = '}';
      } else {
        text[length++] = static_cast<char>(c);
      }
      length_[c] = length;
    }
  }
  constexpr std::string_view operator[](int c) const { return {text_[c], length_[c]}; }

 private:
  char text_[256][5];
  std::size_t length_[256];
};
constexpr Escapes kEscapes;

// The text as the listing shows it: each value escaped, each token written as a text shows it.
void WriteText(const Listing& listing, const Text& text) {
  for (const int c : text) {
    if (c >= kFirstToken) {
      listing.fout.Text(listing.EscapedToken(c));
    } else {
      listing.fout.Text(kEscapes[c]);
    }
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

std::string_view EscapedValue(int value) {
  return kEscapes[value];
}

std::string EscapeToken(std::string_view token) {
  std::string escaped;
  for (const unsigned char ch : token) escaped.append(kEscapes[ch]);
  return escaped;
}

void Ver_string(Out& fout, std::string_view token) {
  for (const unsigned char ch : token) fout.Text(kEscapes[ch]);
}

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
