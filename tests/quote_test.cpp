// Names in messages: each quoted as coreutils quotes it (ls --quoting-style=shell-escape and
// shell-escape-always in the C locale, transcribed), one line whatever the name holds.
#include "driver/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace zarnel {
namespace {

struct QuoteCase {
  std::string name;
  std::string if_needed;  // QuoteIfNeeded
  std::string always;     // QuoteAlways
};

TEST(Quote, EachNameAsCoreutilsQuotesIt) {
  const QuoteCase cases[] = {
      {"GAME.SNA", "GAME.SNA", "'GAME.SNA'"},
      {"a#b%c+d,e-f.g:h@i]j_k{l}m~.z80", "a#b%c+d,e-f.g:h@i]j_k{l}m~.z80",
       "'a#b%c+d,e-f.g:h@i]j_k{l}m~.z80'"},
      {"", "''", "''"},
      // Shell characters: in single quotes; '#' and '~' only at the start.
      {"my game.sna", "'my game.sna'", "'my game.sna'"},
      {"#1.sna", "'#1.sna'", "'#1.sna'"},
      {"~a", "'~a'", "'~a'"},
      {"a!b$c&d(e)f*g;h<i>j=k?l[m\\n^o`p|q\"r", "'a!b$c&d(e)f*g;h<i>j=k?l[m\\n^o`p|q\"r'",
       "'a!b$c&d(e)f*g;h<i>j=k?l[m\\n^o`p|q\"r'"},
      // A single quote: in double quotes where nothing else needs care, else closed and escaped.
      {"it's.sna", "\"it's.sna\"", "\"it's.sna\""},
      {"it's a game", "\"it's a game\"", "\"it's a game\""},
      {"it's \"x\"", "'it'\\''s \"x\"'", "'it'\\''s \"x\"'"},
      {"it's#", "'it'\\''s#'", "'it'\\''s#'"},
      {"a'b$c", "'a'\\''b$c'", "'a'\\''b$c'"},
      // Bytes outside printable ASCII: in $'...', as C letter escapes or three octal digits.
      {"no\nsuch.sna", "'no'$'\\n''such.sna'", "'no'$'\\n''such.sna'"},
      {"\nx", "''$'\\n''x'", "''$'\\n''x'"},
      {"x\n", "'x'$'\\n'", "'x'$'\\n'"},
      {"\x01", "''$'\\001'", "''$'\\001'"},
      {"a\tb\rc", "'a'$'\\t''b'$'\\r''c'", "'a'$'\\t''b'$'\\r''c'"},
      {"a\x07\x08\x0b\x0c", "'a'$'\\a\\b\\v\\f'", "'a'$'\\a\\b\\v\\f'"},
      {"a\x1b[31mb", "'a'$'\\033''[31mb'", "'a'$'\\033''[31mb'"},
      {"a\x7f"
       "b",
       "'a'$'\\177''b'", "'a'$'\\177''b'"},
      {"caf\xc3\xa9", "'caf'$'\\303\\251'", "'caf'$'\\303\\251'"},
  };
  for (const QuoteCase& c : cases) {
    SCOPED_TRACE(c.always);
    EXPECT_EQ(QuoteIfNeeded(c.name), c.if_needed);
    EXPECT_EQ(QuoteAlways(c.name), c.always);
  }
}

}  // namespace
}  // namespace zarnel
