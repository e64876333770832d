/*
 * Checks two readers of the vocabulary table on small built game images: the listing that
 * WriteVocabulary prints and the lookup that Database answers through Palabra(number, type). A
 * test lays a game with kit::Lay, may move the table by writing a new address at 0xFFE5 and poking
 * entries by hand, and then runs one or both readers. An entry takes seven bytes: five
 * complemented characters, the number and the type. The readers stop at different places: the
 * listing goes no further than an entry at 65508, while lookups go on to the last entry that fits
 * below 65536.
 */
#include "listing/vocabulary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "database/database.h"
#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/section.h"

namespace zarnel {

// A word in a failure message.
void PrintTo(const Word& word, std::ostream* os) {
  // GoogleTest finds this printer by argument-dependent lookup in the namespace of Word, so it has
  // to stand outside the unnamed namespace below. An empty word gets its own text, so that a
  // failed lookup cannot be mistaken for a blank word in quotes.
  if (word.empty()) {
    *os << "no word";
  } else {
    *os << '"' << word.text() << '"';
  }
}

namespace {

using kit::PrintTo;

using namespace std::string_literals;

const char kFrameHead[] =
    "--------------------------------------------------------------------------\n"
    "\n"
    "Vocabulary\n"
    "----------\n";

// The whole section around its entry lines and the closing empty line.
std::string Section(const std::string& entries) {
  std::string section = kFrameHead;
  section += entries;
  // The empty line belongs to the section even when there are no entries, so Section("") is the
  // head and one line break.
  section += '\n';
  return section;
}

// The Vocabulary section of image.
std::string VocabularySection(const Spectrum& image) {
  const kit::Written written = kit::WriteSection(image, WriteVocabulary);
  // Each test that lists a section checks the progress line here as well. It is an EXPECT because
  // the ASSERT macros cannot be used in a function that returns a value.
  EXPECT_EQ(written.progress, "Extracting vocabulary\n");
  return written.listing;
}

// One entry poked at address: five characters, complemented as stored, then number and type.
void PokeEntry(Spectrum& image, std::int32_t address, const std::string& text, int number,
               int type) {
  // The text must have at least five characters, since at() throws on a shorter one; short words
  // are passed with their blanks, as "LAST ". An 'A' (65) is stored as 190.
  for (std::int32_t i = 0; i < 5; ++i) kit::Poke(image, address + i, 255 - text.at(i));
  kit::Poke(image, address + 5, number);
  kit::Poke(image, address + 6, type);
}

TEST(VocabularySection, ListsEveryEntryWithNumberInFiveColumnsAndTypeName) {
  kit::PawGame game;
  // The words run from one character to five, the numbers over both ends of a byte, and the types
  // past the named ones: 7 and 255 both list as RESERVED. The last word holds bytes outside
  // printable ASCII, which must reach the listing unchanged.
  game.vocabulary = {{"NORTH", 2, kit::kVerb},
                     {"N", 2, kit::kVerb},
                     {"QUICK", 0, kit::kAdverb},
                     {"LAMP", 255, kit::kNoun},
                     {"BIG", 17, kit::kAdjective},
                     {"IN", 3, kit::kPreposition},
                     {"AND", 4, kit::kConjunction},
                     {"IT", 5, kit::kPronoun},
                     {"ODD", 6, 7},
                     {"WEIRD", 8, 255},
                     {"\x80\xa3~ \x7f", 9, kit::kVerb}};
  // The word fills five columns and the number the next five, right-aligned, with the type name
  // straight after it. LAMP gets one blank of padding, then two before 255, which makes the three
  // seen here.
  EXPECT_EQ(VocabularySection(kit::Lay(game)), Section("NORTH    2Verb\n"
                                                       "N        2Verb\n"
                                                       "QUICK    0Adverb\n"
                                                       "LAMP   255Noun\n"
                                                       "BIG     17Adjetive\n"
                                                       "IN       3Preposition\n"
                                                       "AND      4Conj.\n"
                                                       "IT       5Pronoun\n"
                                                       "ODD      6RESERVED\n"
                                                       "WEIRD    8RESERVED\n"
                                                       "\x80\xa3~ \x7f    9Verb\n"));
}

TEST(VocabularySection, EmptyTableGivesTheFrameAndNoWords) {
  const Spectrum image = kit::Lay(kit::PawGame{});
  EXPECT_EQ(VocabularySection(image), Section(""));
  const Database database(image);
  EXPECT_EQ(database.vocabulary().Palabra(0, kVerb), "");
  EXPECT_EQ(database.vocabulary().Palabra(255, 255), "");
}

// The entry at 65508 overlaps the table addresses above it: its second and third characters
// are the complemented bytes of the vocabulary's own address 0xFFE4.
TEST(VocabularySection, EntryAt65508IsTheLastListedButLookupsGoOn) {
  Spectrum image = kit::Lay(kit::PawGame{});
  // The address is stored low byte first, so 65509 holds 0xE4 and 65510 holds 0xFF. Read as
  // characters they become 255 - 0xE4 = 0x1B and 255 - 0xFF = 0, which is why the pokes below skip
  // from 65508 to 65511.
  kit::Dpoke(image, 0xFFE5, 65508);
  kit::Poke(image, 65508, 255 - 'A');
  kit::Poke(image, 65511, 255 - 'B');
  kit::Poke(image, 65512, 255 - 'C');
  kit::Poke(image, 65513, 9);
  kit::Poke(image, 65514, kit::kNoun);
  PokeEntry(image, 65515, "LATER", 10, kit::kVerb);
  // The s suffix keeps the whole literal: as a plain C string it would end at the zero byte,
  // before "BC". LATER, seven bytes on at 65515, must be absent here and still be found by the
  // lookup below.
  EXPECT_EQ(VocabularySection(image), Section("A\x1b\0BC    9Noun\n"s));
  const Database database(image);
  EXPECT_EQ(database.vocabulary().Palabra(9, kNoun), "A\x1b\0BC"s);
  EXPECT_EQ(database.vocabulary().Palabra(10, kVerb), "LATER");
}

TEST(VocabularySection, TableAbove65508ListsNothingButIsSearched) {
  Spectrum image = kit::Lay(kit::PawGame{});
  kit::Dpoke(image, 0xFFE5, 65523);
  PokeEntry(image, 65523, "UPPER", 1, kit::kVerb);
  // The next entry, at 65530, would hold number 7 at 65535 and its type beyond the image.
  for (std::int32_t address = 65530; address <= 65534; ++address) kit::Poke(image, address, 1);
  kit::Poke(image, 65535, 7);
  EXPECT_EQ(VocabularySection(image), Section(""));
  const Database database(image);
  EXPECT_EQ(database.vocabulary().Palabra(1, kVerb), "UPPER");
  // The walk has to stop before an entry that is not wholly inside the image. If the absent type
  // byte were taken as 0, the entry could pass for a verb with number 7.
  EXPECT_EQ(database.vocabulary().Palabra(7, kVerb), "");
  EXPECT_EQ(database.vocabulary().Palabra(0, kVerb), "");
}

TEST(VocabularySection, LastEntryThatFitsTheImageIsFound) {
  Spectrum image = kit::Lay(kit::PawGame{});
  // Two entries reach exactly to the top: 65522 + 7 = 65529, and the type of the second lies at
  // 65529 + 6 = 65535, the last address.
  kit::Dpoke(image, 0xFFE5, 65522);
  PokeEntry(image, 65522, "UPPER", 1, kit::kVerb);
  PokeEntry(image, 65529, "LAST ", 2, kit::kNoun);
  // The returned listing is not compared; the call still checks the progress line and that listing
  // such a table comes to an end.
  VocabularySection(image);
  const Database database(image);
  EXPECT_EQ(database.vocabulary().Palabra(2, kNoun), "LAST ");
  EXPECT_EQ(database.vocabulary().Palabra(3, kNoun), "");
}

// A table address below the image ends the table at once, even where the walk would step
// into a table that starts at 0x4000.
class TableBelowTheImage : public testing::TestWithParam<std::int32_t> {};

TEST_P(TableBelowTheImage, IsEmpty) {
  Spectrum image = kit::Lay(kit::PawGame{});
  kit::Dpoke(image, 0xFFE5, GetParam());
  // From 0x3FF9 a single step of seven bytes lands on 0x4000. A walk that skipped addresses below
  // the image instead of stopping would find this word as verb 1 and the next as verb 0.
  PokeEntry(image, 0x4000, "LOWER", 1, kit::kVerb);
  PokeEntry(image, 0x4007, "LOWER", 0, kit::kVerb);
  EXPECT_EQ(VocabularySection(image), Section(""));
  const Database database(image);
  EXPECT_EQ(database.vocabulary().Palabra(1, kVerb), "");
  EXPECT_EQ(database.vocabulary().Palabra(0, kVerb), "");
}

INSTANTIATE_TEST_SUITE_P(VocabularySection, TableBelowTheImage,
                         testing::Values(0x0000, 0x3FF9, 0x3FFE),
                         [](const testing::TestParamInfo<std::int32_t>& tested) {
                           char name[16];
                           std::snprintf(name, sizeof name, "at_0x%04X", tested.param);
                           return std::string(name);
                         });

// One question to Palabra() and its answer; an empty word means that no entry matches. The number
// and type are wider than the byte in the table, so that cases can ask for values such as 256 or
// -1.
struct Lookup {
  const char* name;
  std::int64_t number;
  std::int64_t type;
  std::string word;
};

// The vocabulary every lookup below is made in.
Spectrum LookupGame() {
  // Pairs that share a number and type, as NORTH and N or ODD and ODDER, show that the first entry
  // wins. CUT and ROPE share only the number, so the type must be compared too.
  kit::PawGame game;
  game.vocabulary = {
      {"NORTH", 2, kit::kVerb}, {"N", 2, kit::kVerb},       {"CUT", 14, kit::kVerb},
      {"ROPE", 14, kit::kNoun}, {"XYZZY", 0, kit::kAdverb}, {"ALL", 255, kit::kPronoun},
      {"ODD", 1, 255},          {"ODDER", 1, 255},          {"EIGHT", 3, 8}};
  return kit::Lay(game);
}

class Palabra : public testing::TestWithParam<Lookup> {};

TEST_P(Palabra, FirstEntryWithNumberAndTypeGivesItsFiveCharacters) {
  const Spectrum image = LookupGame();
  const Database database(image);
  const Word word = database.vocabulary().Palabra(GetParam().number, GetParam().type);
  EXPECT_EQ(word, GetParam().word);
  // Comparing with "" does not exercise empty(), so its answer is checked separately.
  EXPECT_EQ(word.empty(), GetParam().word.empty());
}

// The values out of range are chosen to hit an entry if they were cut to a byte: 256 would become
// 0 and find XYZZY, 511 would become 255 and find ALL, and type -1 would become 255 and find ODD.
INSTANTIATE_TEST_SUITE_P(Palabra, Palabra,
                         testing::Values(Lookup{"the first of two", 2, kVerb, "NORTH"},
                                         Lookup{"trailing blanks kept", 14, kVerb, "CUT  "},
                                         Lookup{"a noun of the same number", 14, kNoun, "ROPE "},
                                         Lookup{"no adjective of the number", 14, kAdjective, ""},
                                         Lookup{"number 0", 0, 1, "XYZZY"},
                                         Lookup{"number 256", 256, 1, ""},
                                         Lookup{"number minus 256", -256, 1, ""},
                                         Lookup{"number minus 1", -1, 1, ""},
                                         Lookup{"number 255", 255, 6, "ALL  "},
                                         Lookup{"number 511 is not 255", 255 + 256, 6, ""},
                                         Lookup{"type 255 found by the scan", 1, 255, "ODD  "},
                                         Lookup{"type minus 1 is not 255", 1, 255 - 256, ""},
                                         Lookup{"type 256 is not 0", 2, kVerb + 256, ""},
                                         Lookup{"no verb of the number", 3, kVerb, ""},
                                         Lookup{"type 8 found by the scan", 3, 8, "EIGHT"},
                                         Lookup{"no type 7", 3, 7, ""}),
                         kit::ByName);

}  // namespace
}  // namespace zarnel
