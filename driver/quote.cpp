#include "driver/quote.h"

#include <array>

namespace zarnel {

namespace {

bool IsPrintable(unsigned char c) {
  return c >= 32 && c <= 126;
}

bool IsLetterOrDigit(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A character the shell takes as itself anywhere in a word; '#' and '~' only after the start.
bool NeedsNoQuote(unsigned char c, bool first) {
  if (IsLetterOrDigit(c)) return true;
  switch (c) {
    case '%':
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
    case ':':
    case '@':
    case ']':
    case '_':
    case '{':
    case '}':
      return true;
    case '#':
    case '~':
      return !first;
    default:
      return false;
  }
}

// A character that means itself between double quotes and needs no quote of its own there. A
// name whose one awkward character is the single quote is written in double quotes: "it's".
bool SameInDoubleQuotes(unsigned char c, bool first) {
  if (c == '#' || c == '~') return first;
  return c == ' ' || c == '\'' || NeedsNoQuote(c, first);
}

// A byte outside printable ASCII inside $'...': a C letter escape, or three octal digits.
void AppendEscape(std::string& out, unsigned char c) {
  static constexpr std::array<char, 7> kLetters = {'a', 'b', 't', 'n', 'v', 'f', 'r'};  // 7..13
  out.push_back('\\');
  if (c >= 7 && c <= 13) {
    out.push_back(kLetters[c - 7u]);
    return;
  }
  out.push_back(static_cast<char>('0' + (c >> 6)));
  out.push_back(static_cast<char>('0' + ((c >> 3) & 7)));
  out.push_back(static_cast<char>('0' + (c & 7)));
}

bool InDoubleQuotes(std::string_view name) {
  bool single_quote = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (!SameInDoubleQuotes(c, i == 0)) return false;
    single_quote = single_quote || c == '\'';
  }
  return single_quote;
}

}  // namespace

std::string QuoteAlways(std::string_view name) {
  std::string quoted;
  if (InDoubleQuotes(name)) {
    quoted.push_back('"');
    quoted.append(name);
    quoted.push_back('"');
    return quoted;
  }
  quoted.push_back('\'');
  bool escaping = false;  // inside $'...'
  for (const char character : name) {
    const auto c = static_cast<unsigned char>(character);
    if (!IsPrintable(c)) {
      if (!escaping) quoted += "'$'";
      escaping = true;
      AppendEscape(quoted, c);
      continue;
    }
    if (escaping) quoted += "''";
    escaping = false;
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(character);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

std::string QuoteIfNeeded(std::string_view name) {
  bool plain = !name.empty();
  for (std::size_t i = 0; i < name.size() && plain; ++i) {
    plain = NeedsNoQuote(static_cast<unsigned char>(name[i]), i == 0);
  }
  return plain ? std::string(name) : QuoteAlways(name);
}

}  // namespace zarnel
