// How the export writes the characters of a database: every text and word as printable ASCII,
// with the escapes of the listing.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "database/texts.h"
#include "database/tokens.h"
#include "database/vocabulary.h"

namespace zarnel::exporter {

// Each decoded value of a text (0 to 255) as the export writes it: as the listing shows it (7
// as a caret; the other control values, the double quote and the caret as {value}), except that
// 127 and the values from 128 up, which the listing passes through as raw bytes, are {value}
// too.
class TextValues {
 public:
  TextValues();
  std::string_view operator[](int value) const { return shown_[static_cast<std::size_t>(value)]; }

 private:
  std::array<std::string, 256> shown_;
};
extern const TextValues kTextValues;

// The start of a text as the export writes it: at most limit characters, whole escapes only,
// with "..." when there is more. The decoding stops at the first value that does not fit: a
// text may expand to millions.
std::string TextStart(const Text& text, const Tokens& tokens, std::size_t limit);

// {value}: a value written in decimal between braces.
std::string Braced(int value);

// The characters of bytes, each byte outside 32 to 126 written as {value}.
std::string Printable(std::string_view bytes);

// A word's characters without the blanks that pad them at the end.
std::string_view Unpadded(const Word& word);
std::string_view Unpadded(const Word&& word) = delete;  // would outlive the word

// A vocabulary word as the export writes it: its characters without the blanks that pad them
// at the end, each outside 32 to 126 as {value}. Held in place, as words are many.
class WordText {
 public:
  explicit WordText(const Word& word);
  std::string_view view() const& { return {text_, size_}; }
  std::string_view view() const&& = delete;  // would outlive the text

 private:
  static constexpr std::size_t kLongest = 5 * 5;  // five characters, each at most {255}
  char text_[kLongest];
  std::size_t size_ = 0;
};

}  // namespace zarnel::exporter
