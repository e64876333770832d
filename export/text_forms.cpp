/*
 * Turns the bytes of texts and words into printable ASCII. TextStart looks each decoded value up
 * in kTextValues, while Printable and WordText judge bytes by IsPrintable alone, so a double quote
 * is {34} in a text but stays itself in a word.
 */
#include "export/text_forms.h"

#include "database/escapes.h"

namespace zarnel::exporter {

namespace {

constexpr int kDelete = 127;        // the listing writes it as it is
constexpr int kFirstRawByte = 128;  // and 128 to 163 too

bool IsPrintable(unsigned char c) {
  return c >= 32 && c <= 126;
}

}  // namespace

std::string Braced(int value) {
  return '{' + std::to_string(value) + '}';
}

TextValues::TextValues() {
  for (int value = 0; value < 256; ++value) {
    const bool raw_in_listing = value == kDelete || value >= kFirstRawByte;
    shown_[static_cast<std::size_t>(value)] =
        raw_in_listing ? Braced(value) : std::string(EscapedValue(value));
  }
}

// Filled during static initialisation, so no static initialiser of another source file may rely on
// it.
const TextValues kTextValues;

std::string TextStart(const Text& text, const Tokens& tokens, std::size_t limit) {
  std::string start;
  bool cut = false;
  Decode(text, tokens, [&](int value) {
    const std::string_view shown = kTextValues[value];
    // With limit 10 and 8 characters kept, {127} would make 13, so it is dropped whole. The dots
    // come on top of the limit: up to limit + 3 characters.
    cut = start.size() + shown.size() > limit;
    if (!cut) start.append(shown);
    return !cut;
  });
  if (cut) start.append("...");
  return start;
}

std::string Printable(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  // Unsigned, so that byte 0x80 becomes {128} and not a negative number.
  for (const unsigned char c : bytes) {
    if (IsPrintable(c)) {
      text.push_back(static_cast<char>(c));
    } else {
      text.append(Braced(c));
    }
  }
  return text;
}

// Each character put by its index, which the sanitizers check against the array's size.
WordText::WordText(const Word& word) {
  for (const unsigned char c : Unpadded(word)) {
    if (IsPrintable(c)) {
      text_[size_++] = static_cast<char>(c);
      continue;
    }
    for (const char braced : Braced(c)) text_[size_++] = braced;
  }
}

std::string_view Unpadded(const Word& word) {
  std::string_view characters = word.text();
  while (!characters.empty() && characters.back() == ' ') characters.remove_suffix(1);
  return characters;
}

}  // namespace zarnel::exporter
