// The reading form: every code of the Spectrum's character set as the screen shows it, row by
// row of the table from the Spectrum's characters to Unicode.
#include "database/text_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/kit/case_name.h"

namespace zarnel {
namespace {

using kit::PrintTo;

struct Row {
  const char* name;
  std::vector<int> codes;
  Reading kind;
  // What each code shows, in the order of codes; empty for a code that shows its own byte.
  std::vector<std::string> shown;
};

std::vector<int> Codes(int first, int last, std::vector<int> except = {}) {
  std::vector<int> codes;
  for (int c = first; c <= last; ++c) {
    if (std::find(except.begin(), except.end(), c) == except.end()) codes.push_back(c);
  }
  return codes;
}

std::vector<std::string> BracedEach(const std::vector<int>& codes) {
  std::vector<std::string> shown;
  for (const int c : codes) shown.push_back(Braced(c));
  return shown;
}

const Row kRows[] = {
    {"32 to 126 as ASCII", Codes(32, 126, {94, 96}), Reading::kCharacter, {}},
    {"94 the up arrow", {94}, Reading::kCharacter, {"\u2191"}},
    {"96 the pound sign", {96}, Reading::kCharacter, {"\u00A3"}},
    {"127 the copyright sign", {127}, Reading::kCharacter, {"\u00A9"}},
    {"7 and 13 line breaks", {7, 13}, Reading::kLineBreak, {"\n", "\n"}},
    {"128 to 143 the block graphics",
     Codes(128, 143),
     Reading::kCharacter,
     {"\u00A0", "\u259D", "\u2598", "\u2580", "\u2597", "\u2590", "\u259A", "\u259C", "\u2596",
      "\u259E", "\u258C", "\u259B", "\u2584", "\u259F", "\u2599", "\u2588"}},
    {"144 to 163 the user-defined graphics A to T",
     Codes(144, 163),
     Reading::kGraphic,
     {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
      "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T"}},
    {"other codes below 32 marked", Codes(0, 31, {7, 13}), Reading::kCode,
     BracedEach(Codes(0, 31, {7, 13}))},
    {"token codes marked", Codes(164, 255), Reading::kCode, BracedEach(Codes(164, 255))},
};

class ReadingTable : public testing::TestWithParam<Row> {};

TEST_P(ReadingTable, EachCodeAsTheScreenShowsIt) {
  const Row& row = GetParam();
  for (std::size_t i = 0; i < row.codes.size(); ++i) {
    const int code = row.codes[i];
    const std::string expected =
        row.shown.empty() ? std::string(1, static_cast<char>(code)) : row.shown[i];
    const ReadingPiece piece = ReadingOf(code);
    EXPECT_EQ(piece.kind, row.kind) << code;
    EXPECT_EQ(piece.text, expected) << code;
    // Without markup: a line break is a blank, a graphic letter its code.
    const std::string plain = row.kind == Reading::kLineBreak   ? " "
                              : row.kind == Reading::kCharacter ? expected
                                                                : Braced(code);
    EXPECT_EQ(PlainReadingOf(code), plain) << code;
  }
}

INSTANTIATE_TEST_SUITE_P(TextForms, ReadingTable, testing::ValuesIn(kRows), kit::ByName);

TEST(TextFormsTest, EveryCodeInExactlyOneRow) {
  std::vector<int> seen(256);
  for (const Row& row : kRows) {
    for (const int c : row.codes) ++seen[static_cast<std::size_t>(c)];
  }
  for (int c = 0; c < 256; ++c) EXPECT_EQ(seen[static_cast<std::size_t>(c)], 1) << c;
}

// The same value in the three forms: the listing keeps the Spectrum's bytes, the export writes
// printable ASCII, the reading form the screen's character.
TEST(TextFormsTest, OneValueInEachForm) {
  const struct {
    int value;
    std::string listing, exported, plain;
  } cases[] = {
      {7, "^", "^", " "},
      {13, "{13}", "{13}", " "},
      {34, "{34}", "{34}", "\""},
      {94, "{94}", "{94}", "\u2191"},
      {96, "`", "`", "\u00A3"},
      {127, "\x7f", "{127}", "\u00A9"},
      {131, "\x83", "{131}", "\u2580"},
      {144, "\x90", "{144}", "{144}"},
      {200, "{200}", "{200}", "{200}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListingValue(c.value), c.listing) << c.value;
    EXPECT_EQ(ExportValue(c.value), c.exported) << c.value;
    EXPECT_EQ(PlainReadingOf(c.value), c.plain) << c.value;
  }
}

}  // namespace
}  // namespace zarnel
