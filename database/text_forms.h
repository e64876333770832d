// The forms of a text: how each value of a decoded text, each token, each vocabulary word and
// each name from outside the database is shown, in each of the three forms the tools write.
// Every writer takes its form from here.
//
// - The listing form, zarnel's listing: 7 as a caret; every other control value, the double
//   quote and the caret as {value}; 127 and 128 to 163 as the raw byte.
// - The export form, the JSON, the archive and the DOT map: printable ASCII only, the listing's
//   form with 127 and the values from 128 up as {value} too. The JSON writes the open brace as
//   {123} besides (Brace::kBraced), so that every {value} there means one byte, and the bytes of
//   a text, a word or a path can be told again from what it shows.
// - The reading form, the page and its map: what the Spectrum's screen shows, in Unicode. A
//   value with no character of its own (a control code other than the two line ends, a
//   user-defined graphic) is marked, so that nothing is lost.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "database/texts.h"
#include "database/tokens.h"
#include "database/vocabulary.h"

namespace zarnel {

// ---- The listing form

// A value below 164 as the listing shows it; a value from 164 up (a token code, which a text
// shows expanded) as {value}.
std::string_view ListingValue(int value);  // value 0 to 255

// Adds a token's characters to text, each in the listing form.
void Ver_string(std::string& text, std::string_view token);

// What every value of a text shows in the listing, made once per run: a value below 164 as its
// listing form, a token code as the token's characters in theirs.
class ListingPieces {
 public:
  explicit ListingPieces(const Tokens& tokens);
  std::string_view Of(int value) const { return shown_[static_cast<std::size_t>(value)]; }

 private:
  std::array<std::string, 256> shown_;
};

// ---- The export form

// Whether an open brace stands for itself, or is written {123}, as the JSON writes it.
enum class Brace { kAsIs, kBraced };

// A value (0 to 255) in the export form; a token code as {value}.
std::string_view ExportValue(int value, Brace brace = Brace::kAsIs);

// What every value of a text shows in the export form, made once per run: a token code as the
// token's characters.
class ExportPieces {
 public:
  explicit ExportPieces(const Tokens& tokens, Brace brace = Brace::kAsIs);
  std::string_view Of(int value) const { return shown_[static_cast<std::size_t>(value)]; }

 private:
  std::array<std::string, 256> shown_;
};

// The start of a text in the export form: at most limit characters, whole escapes only, with
// "..." when there is more. The decoding stops at the first value that does not fit: a text
// may expand to millions.
std::string TextStart(const Text& text, const Tokens& tokens, std::size_t limit);

// {value}: a value written in decimal between braces.
std::string Braced(int value);

// The characters of bytes from outside the database (a file's name), each byte outside 32 to
// 126 written as {value}.
std::string Printable(std::string_view bytes, Brace brace = Brace::kAsIs);

// A text from outside the database that is valid UTF-8, as the JSON writes it: each open brace
// as {123}, every other character as it is.
std::string OpenBracesBraced(std::string_view text);

// A word's characters without the blanks that pad them at the end.
std::string_view Unpadded(const Word& word);
std::string_view Unpadded(const Word&& word) = delete;  // would outlive the word

// A vocabulary word in the export form: its characters without the blanks that pad them at
// the end, each outside 32 to 126 as {value}. Held in place, as words are many.
class WordText {
 public:
  explicit WordText(const Word& word, Brace brace = Brace::kAsIs);
  std::string_view view() const& { return {text_, size_}; }
  std::string_view view() const&& = delete;  // would outlive the text

 private:
  static constexpr std::size_t kLongest = 5 * 5;  // five characters, each at most {255}
  char text_[kLongest];
  std::size_t size_ = 0;
};

// ---- The reading form

enum class Reading {
  kCharacter,  // text is the character, in UTF-8
  kLineBreak,  // 7, the listing's caret, and 13, ENTER; text is "\n"
  kCode,       // a control code with no character, or a token code: text is {value}
  kGraphic,    // a user-defined graphic, 144 to 163: text is its letter, A to T
};

struct ReadingPiece {
  Reading kind;
  std::string_view text;
};

// A value (0 to 255) as the Spectrum shows it.
ReadingPiece ReadingOf(int value);

// The reading form without markup, for a label or an attribute: a line break as a blank, a
// code and a user-defined graphic as {value}.
std::string_view PlainReadingOf(int value);

// Hands each value of the text's first limit characters, tokens expanded, to see, one
// character to a value; true when the text holds more. The decoding stops there.
template <class See>
bool EachReadValue(const Text& text, const Tokens& tokens, std::size_t limit, See see) {
  std::size_t shown = 0;
  bool more = false;
  Decode(text, tokens, [&](int value) {
    more = shown == limit;
    if (more) return false;
    ++shown;
    see(value);
    return true;
  });
  return more;
}

// The ellipsis that ends a text cut short in the reading form.
inline constexpr std::string_view kReadingCut = "\u2026";

// The start of a text in the plain reading form, on one line: at most limit characters, each
// run of line ends between two characters one blank, with "…" when there is more.
std::string PlainReadingStart(const Text& text, const Tokens& tokens, std::size_t limit);

// A word in the plain reading form, without the blanks that pad it.
std::string PlainReadingWord(const Word& word);

}  // namespace zarnel
