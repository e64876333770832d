#include "export/text_forms.h"

#include <charconv>

#include "database/escapes.h"

namespace zarnel::exporter {

namespace {

constexpr int kFirstRawByte = 128;  // the listing writes 128 to 163 as they are

bool IsPrintable(unsigned char c) {
  return c >= 32 && c <= 126;
}

}  // namespace

std::size_t Braced(int value, char* out) {
  out[0] = '{';
  const auto [end, error] = std::to_chars(out + 1, out + 4, value);
  *end = '}';
  return static_cast<std::size_t>(end + 1 - out);
}

TextValues::TextValues() : text_(), length_() {
  for (int value = 0; value < 256; ++value) {
    char* text = text_[value];
    if (value >= kFirstRawByte) {
      length_[value] = static_cast<std::uint8_t>(Braced(value, text));
      continue;
    }
    const std::string_view shown = EscapedValue(value);
    shown.copy(text, shown.size());
    length_[value] = static_cast<std::uint8_t>(shown.size());
  }
}

const TextValues kTextValues;

std::string Printable(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const unsigned char c : bytes) {
    if (IsPrintable(c)) {
      text.push_back(static_cast<char>(c));
    } else {
      char braced[5];
      text.append(braced, Braced(c, braced));
    }
  }
  return text;
}

std::string_view Unpadded(const Word& word) {
  std::string_view characters = word.text();
  while (!characters.empty() && characters.back() == ' ') characters.remove_suffix(1);
  return characters;
}

WordText::WordText(const Word& word) {
  for (const unsigned char c : Unpadded(word)) {
    if (IsPrintable(c)) {
      text_[size_++] = static_cast<char>(c);
    } else {
      size_ += Braced(c, text_.data() + size_);
    }
  }
}

}  // namespace zarnel::exporter
