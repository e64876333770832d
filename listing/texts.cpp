#include "listing/texts.h"

#include <array>
#include <utility>

namespace zarnel {

namespace {

constexpr int kFirstToken = 164;
constexpr int kLastListedToken = 254;    // code 255 has a token but no Compression data line
constexpr std::size_t kTokenCount = 92;  // codes 164 to 255
constexpr std::size_t kShortString = 255;
constexpr int kEndOfText = 0xE0;  // the stored form of the value 31
// No byte from here up is ever part of a text, whatever it holds.
constexpr std::int32_t kTextLimit = 0xFFF0;

// One token read from the table: its characters and the address just after its last byte.
struct TokenRun {
  std::string text;
  std::int32_t next;
};

// Reads the token that starts at cursor: plain bytes up to and including the first one with
// bit 7 set, which is the last character once that bit is cleared. Only the first 255
// characters are kept, but the walk goes on to the token's end so that the next token is
// found. A walk that leaves the image ends there with what it has collected; its cursor stays
// outside, so every later token is empty.
TokenRun ReadToken(const Spectrum& image, std::int32_t cursor) {
  TokenRun run{{}, cursor};
  while (InImage(run.next)) {
    const int byte = image.Peek(run.next++);
    if (run.text.size() < kShortString) run.text.push_back(static_cast<char>(byte & 0x7F));
    if ((byte & 0x80) != 0) break;
  }
  return run;
}

// Every token of the table, read in one walk, so that a text full of tokens does not walk the
// table again for each of them. Each token is the one that Abreviatura gives; it is kept as
// it is, for Compression data, and as a text shows it, escapes written.
class Tokens {
 public:
  Tokens(const Spectrum& image, std::int32_t offabreviaturas) {
    std::int32_t cursor = offabreviaturas;
    for (std::size_t i = 0; i < kTokenCount; ++i) {
      TokenRun run = ReadToken(image, cursor);
      Out escaped = Out::ToMemory();
      Ver_string(escaped, run.text);
      texts_[i] = std::move(run.text);
      escaped_[i] = escaped.Contents();
      cursor = run.next;
    }
  }
  // The characters of code 164 to 255.
  const std::string& Text(int code) const { return texts_[Index(code)]; }
  // The same as a text shows them.
  const std::string& Escaped(int code) const { return escaped_[Index(code)]; }

 private:
  static std::size_t Index(int code) { return static_cast<std::size_t>(code - kFirstToken); }

  std::array<std::string, kTokenCount> texts_;
  std::array<std::string, kTokenCount> escaped_;
};

// A value below 164 as the listing shows it: 7 as a caret, every other control value and the
// two characters the listing reserves (the double quote and the caret) as {value}.
void WriteCharacter(Out& fout, int c) {
  if (c == 7) {
    fout.Char('^');
  } else if (c < 32 || c == 34 || c == 94 || c >= kFirstToken) {
    fout.Char('{').Number(c).Char('}');
  } else {
    fout.Char(static_cast<char>(c));
  }
}

// The text at p: complemented bytes up to the end mark, tokens expanded. A text also ends at
// 0xFFF0 and at any address below the image, so that a damaged pointer reads nothing outside.
void WriteText(Out& fout, const Spectrum& image, const Tokens& tokens, std::int32_t p) {
  for (; InImage(p) && p < kTextLimit && image.Peek(p) != kEndOfText; ++p) {
    const int c = image.Peekneg(p);
    if (c >= kFirstToken) {
      fout.Text(tokens.Escaped(c));
    } else {
      WriteCharacter(fout, c);
    }
  }
}

void WriteTextSection(Listing& listing, std::string_view heading, std::string_view progress,
                      std::string_view label, std::int32_t table, std::int32_t count) {
  Separator(listing.fout);
  Title(listing.fout, heading);
  listing.con.Text("Extracting ").Number(count).Line(progress);
  Ver_mensajes(listing, label, table, count);
  listing.fout.Line();
}

}  // namespace

std::string Abreviatura(const Spectrum& image, std::int32_t offabreviaturas, int code) {
  std::int32_t cursor = offabreviaturas;
  for (int skipped = kFirstToken; skipped < code; ++skipped) cursor = ReadToken(image, cursor).next;
  return ReadToken(image, cursor).text;
}

void Ver_string(Out& fout, std::string_view token) {
  for (const unsigned char ch : token) WriteCharacter(fout, ch);
}

void Ver_mensajes(const Listing& listing, std::string_view label, std::int32_t table,
                  std::int32_t count) {
  if (count <= 0) return;
  const Tokens tokens(listing.image, listing.header.Offabreviaturas);
  Out& fout = listing.fout;
  for (std::int32_t k = 0; k < count; ++k) {
    fout.Text(label).Char(' ').Number(k, 3).Line("  ");
    WriteText(fout, listing.image, tokens, listing.image.Dpeek(table + 2 * k));
    fout.Line().Line();
  }
}

void WriteMessages(Listing& listing) {
  const Header& header = listing.header;
  WriteTextSection(listing, "MESSAGES", " message(s)", "Message", header.Offmsg, header.Nummsg);
}

void WriteSystemMessages(Listing& listing) {
  const Header& header = listing.header;
  WriteTextSection(listing, "SYSTEM MESSAGES", " system menssge(s)", "Message", header.Offsys,
                   header.Numsys);
}

void WriteLocations(Listing& listing) {
  const Header& header = listing.header;
  WriteTextSection(listing, "LOCATIONS", " location(s)", "Location", header.Offloc, header.Numloc);
}

void WriteObjectNames(Listing& listing) {
  const Header& header = listing.header;
  WriteTextSection(listing, "OBJECT NAMES", " object(s)", "Object", header.Offobj, header.Numobj);
}

// The token table itself: codes 164 to 254, each token's characters written as they are.
void WriteCompressionData(Listing& listing) {
  Out& fout = listing.fout;
  Separator(fout);
  listing.con.Line("Extracting compression data");
  Title(fout, "Compression data");
  const Tokens tokens(listing.image, listing.header.Offabreviaturas);
  for (int code = kFirstToken; code <= kLastListedToken; ++code) {
    fout.Text("Compression ").Number(code).Text(": ").Line(tokens.Text(code));
  }
  fout.Line();
}

}  // namespace zarnel
