/*
 * Turns single values, texts, words and outside names into the strings of the listing, export and
 * reading forms. Tables with a short piece for each of the 256 values are built at compile time,
 * and the per-value functions return views into them, which stay valid for the whole run.
 * ListingPieces and ExportPieces lay the token expansions over those tables. The two functions
 * that give the start of a text decode it value by value and stop once the limit is passed.
 */
#include "database/text_forms.h"

#include <cstdint>

namespace zarnel {

namespace {

constexpr int kBell = 7;    // the new-line mark, which the listing writes as a caret
constexpr int kEnter = 13;  // ENTER
constexpr int kQuote = 34;
constexpr int kOpenBrace = 123;
constexpr int kCaret = 94;    // the Spectrum's up arrow
constexpr int kPound = 96;    // the Spectrum's pound sign
constexpr int kDelete = 127;  // the Spectrum's copyright sign
// The ranges meet without a gap: block graphics 128 to 143, user-defined graphics 144 to 163, then
// the token codes from kFirstToken, 164.
constexpr int kFirstBlockGraphic = 128;
constexpr int kFirstUserGraphic = 144;
constexpr int kLastUserGraphic = 163;

constexpr bool IsPrintable(int c) {
  return c >= 32 && c <= 126;
}

// Printable, and shown as itself in a text of this brace.
constexpr bool StandsForItself(int c, Brace brace) {
  // Only the open brace depends on the form; a closing brace is written as itself in both.
  return IsPrintable(c) && (c != kOpenBrace || brace == Brace::kAsIs);
}

// A short text held in place: an escape, or a character in UTF-8.
class Piece {
 public:
  constexpr void Add(char c) { text_[length_++] = c; }
  // Takes 0 to 255, so three digits and two braces fill text_ at most. Leading zeros are left out
  // but inner ones kept: 7 gives {7}, 105 gives {105}.
  constexpr void AddBraced(int value) {
    Add('{');
    if (value >= 100) Add(static_cast<char>('0' + value / 100));
    if (value >= 10) Add(static_cast<char>('0' + value / 10 % 10));
    Add(static_cast<char>('0' + value % 10));
    Add('}');
  }
  // The character of a code point below 0x10000, in UTF-8.
  constexpr void AddCharacter(std::uint32_t point) {
    if (point < 0x80) {
      Add(static_cast<char>(point));
    } else if (point < 0x800) {
      Add(static_cast<char>(0xC0 | point >> 6));
      Add(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
      // The shift binds tighter than the or. The up arrow, 0x2191, becomes the three bytes E2 86
      // 91.
      Add(static_cast<char>(0xE0 | point >> 12));
      Add(static_cast<char>(0x80 | (point >> 6 & 0x3F)));
      Add(static_cast<char>(0x80 | (point & 0x3F)));
    }
  }
  constexpr std::string_view view() const { return {text_, length_}; }

 private:
  char text_[5] = {};  // at most {255}
  std::size_t length_ = 0;
};

// 128 to 143, the block graphics: bit 0 of the value is the top right quarter, bit 1 the top
// left, bit 2 the bottom right, bit 3 the bottom left.
constexpr std::array<std::uint32_t, 16> kBlockGraphics = {
    0x00A0, 0x259D, 0x2598, 0x2580, 0x2597, 0x2590, 0x259A, 0x259C,
    0x2596, 0x259E, 0x258C, 0x259B, 0x2584, 0x259F, 0x2599, 0x2588};

// Every value in each form, made at compile time.
struct Forms {
  constexpr Forms() {
    for (int c = 0; c < 256; ++c) {
      const auto i = static_cast<std::size_t>(c);
      // braced comes first, as exported and plain copy from it below.
      braced[i].AddBraced(c);
      MakeListing(c, listing[i]);
      if (c == kDelete || c >= kFirstBlockGraphic) {
        exported[i] = braced[i];
      } else {
        MakeListing(c, exported[i]);
      }
      reading_kind[i] = MakeReading(c, reading[i]);
      if (reading_kind[i] == Reading::kCharacter) {
        plain[i] = reading[i];
      } else if (reading_kind[i] == Reading::kLineBreak) {
        plain[i].Add(' ');
      } else {
        // A user-defined graphic keeps its number here: 144 reads as the letter A with a kind
        // beside it, but plain text has no kind to tell it from a real A, so it shows {144}.
        plain[i] = braced[i];
      }
    }
  }

  static constexpr void MakeListing(int c, Piece& piece) {
    // Tested before the control codes, since 7 is below 32 and would otherwise come out as {7}.
    if (c == kBell) {
      piece.Add('^');
    } else if (c < 32 || c == kQuote || c == kCaret || c >= kFirstToken) {
      piece.AddBraced(c);
    } else {
      piece.Add(static_cast<char>(c));
    }
  }

  static constexpr Reading MakeReading(int c, Piece& piece) {
    if (c == kBell || c == kEnter) {
      piece.Add('\n');
      return Reading::kLineBreak;
    }
    if (c >= kFirstUserGraphic && c <= kLastUserGraphic) {
      piece.Add(static_cast<char>('A' + (c - kFirstUserGraphic)));
      return Reading::kGraphic;
    }
    if (c < 32 || c > kLastUserGraphic) {
      piece.AddBraced(c);
      return Reading::kCode;
    }
    // Only 32 to 143 get this far, so the index into kBlockGraphics runs from 0 to 15.
    if (c >= kFirstBlockGraphic) {
      piece.AddCharacter(kBlockGraphics[static_cast<std::size_t>(c - kFirstBlockGraphic)]);
    } else if (c == kCaret) {
      piece.AddCharacter(0x2191);  // ↑
    } else if (c == kPound) {
      piece.AddCharacter(0x00A3);  // £
    } else if (c == kDelete) {
      piece.AddCharacter(0x00A9);  // ©
    } else {
      piece.Add(static_cast<char>(c));
    }
    return Reading::kCharacter;
  }

  std::array<Piece, 256> braced{}, listing{}, exported{}, reading{}, plain{};
  std::array<Reading, 256> reading_kind{};
};
constexpr Forms kForms;

}  // namespace

// The value is used as an index unchecked, so it must be 0 to 255.
std::string_view ListingValue(int value) {
  return kForms.listing[static_cast<std::size_t>(value)].view();
}

void Ver_string(std::string& text, std::string_view token) {
  // Read as unsigned char, because a plain char may be signed and a byte above 127 would then be a
  // negative index.
  for (const unsigned char c : token) text += ListingValue(c);
}

ListingPieces::ListingPieces(const Tokens& tokens) {
  for (int value = 0; value < 256; ++value) {
    std::string& shown = shown_[static_cast<std::size_t>(value)];
    if (value < kFirstToken) {
      shown = ListingValue(value);
    } else {
      // A token's characters are all below 128, so none is a token code itself and one pass
      // expands it fully.
      Ver_string(shown, tokens.Text(value));
    }
  }
}

std::string_view ExportValue(int value, Brace brace) {
  // The table holds the open brace as itself, so this is the one value that needs the brace
  // argument.
  if (value == kOpenBrace && brace == Brace::kBraced) return kForms.braced[kOpenBrace].view();
  return kForms.exported[static_cast<std::size_t>(value)].view();
}

ExportPieces::ExportPieces(const Tokens& tokens, Brace brace) {
  for (int value = 0; value < 256; ++value) {
    std::string& shown = shown_[static_cast<std::size_t>(value)];
    if (value < kFirstToken) {
      shown = ExportValue(value, brace);
    } else {
      for (const unsigned char c : tokens.Text(value)) shown += ExportValue(c, brace);
    }
  }
}

std::string TextStart(const Text& text, const Tokens& tokens, std::size_t limit) {
  std::string start;
  bool cut = false;
  Decode(text, tokens, [&](int value) {
    const std::string_view shown = ExportValue(value);
    // With a limit of 5, A, B and the value 13 give "AB...", as {13} would make six characters. A
    // text that fills the limit exactly is not cut, and the three dots come on top of the limit.
    cut = start.size() + shown.size() > limit;
    if (!cut) start.append(shown);
    return !cut;
  });
  if (cut) start.append("...");
  return start;
}

std::string Braced(int value) {
  return '{' + std::to_string(value) + '}';
}

std::string Printable(std::string_view bytes, Brace brace) {
  std::string text;
  text.reserve(bytes.size());
  for (const unsigned char c : bytes) {
    if (StandsForItself(c, brace)) {
      text.push_back(static_cast<char>(c));
    } else {
      text.append(kForms.braced[c].view());
    }
  }
  return text;
}

std::string OpenBracesBraced(std::string_view text) {
  std::string braced;
  braced.reserve(text.size());
  for (const char c : text) {
    // Comparing byte by byte is enough in UTF-8, where every byte of a longer character is 128 or
    // more and cannot equal a brace.
    if (c == kOpenBrace) {
      braced.append(kForms.braced[kOpenBrace].view());
    } else {
      braced.push_back(c);
    }
  }
  return braced;
}

// The result points into word. Blanks inside the word stay, and a word of blanks alone gives an
// empty view.
std::string_view Unpadded(const Word& word) {
  std::string_view characters = word.text();
  while (!characters.empty() && characters.back() == ' ') characters.remove_suffix(1);
  return characters;
}

// Each character put by its index, which the sanitizers check against the array's size.
WordText::WordText(const Word& word, Brace brace) {
  // At most five characters of at most five bytes each, which is exactly the room text_ has.
  for (const unsigned char c : Unpadded(word)) {
    if (StandsForItself(c, brace)) {
      text_[size_++] = static_cast<char>(c);
      continue;
    }
    for (const char braced : kForms.braced[c].view()) text_[size_++] = braced;
  }
}

ReadingPiece ReadingOf(int value) {
  const auto i = static_cast<std::size_t>(value);
  return {kForms.reading_kind[i], kForms.reading[i].view()};
}

std::string_view PlainReadingOf(int value) {
  return kForms.plain[static_cast<std::size_t>(value)].view();
}

std::string PlainReadingStart(const Text& text, const Tokens& tokens, std::size_t limit) {
  std::string start;
  bool blank = false;  // a line end since the last character, shown once there is another
  const bool more = EachReadValue(text, tokens, limit, [&](int value) {
    if (ReadingOf(value).kind == Reading::kLineBreak) {
      // A break only notes that a blank is due, so a run gives one blank and breaks at the start
      // or end give none: A, 7, 7, B shows "A B". Each break still counts towards the limit.
      blank = !start.empty();
      return;
    }
    if (blank) start += ' ';
    blank = false;
    start += PlainReadingOf(value);
  });
  if (more) start += kReadingCut;
  return start;
}

std::string PlainReadingWord(const Word& word) {
  std::string shown;
  // A line-end value inside a word shows as a blank, since plain holds one for 7 and 13.
  for (const unsigned char c : Unpadded(word)) shown += PlainReadingOf(c);
  return shown;
}

}  // namespace zarnel
