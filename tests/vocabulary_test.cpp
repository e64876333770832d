#include "listing/vocabulary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "listing/listing.h"
#include "tests/kit/paw_game.h"

namespace zarnel {
namespace {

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
  section += '\n';
  return section;
}

// Writes the Vocabulary section of image into listed and returns the lookup it hands on.
Vocabulary VocabularySection(const Spectrum& image, std::string& listed) {
  Out fout = Out::ToMemory();
  Out con = Out::ToMemory();
  Listing listing{image, Readheader(image), fout, con};
  Vocabulary vocabulary = WriteVocabulary(listing);
  EXPECT_EQ(con.Contents(), "Extracting vocabulary\n");
  listed = fout.Contents();
  return vocabulary;
}

// One entry poked at address: five characters, complemented as stored, then number and type.
void PokeEntry(Spectrum& image, std::int32_t address, const std::string& text, int number,
               int type) {
  for (std::int32_t i = 0; i < 5; ++i) kit::Poke(image, address + i, 255 - text.at(i));
  kit::Poke(image, address + 5, number);
  kit::Poke(image, address + 6, type);
}

TEST(VocabularySection, ListsEveryEntryWithNumberInFiveColumnsAndTypeName) {
  kit::PawGame game;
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
  std::string listed;
  VocabularySection(kit::Lay(game), listed);
  EXPECT_EQ(listed, Section("NORTH    2Verb\n"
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
  std::string listed;
  const Spectrum image = kit::Lay(kit::PawGame{});  // the table reads it on every lookup
  const Vocabulary vocabulary = VocabularySection(image, listed);
  EXPECT_EQ(listed, Section(""));
  EXPECT_EQ(vocabulary.Palabra(0, kVerb), "");
  EXPECT_EQ(vocabulary.Palabra(255, 255), "");
}

// The entry at 65508 overlaps the table addresses above it: its second and third characters
// are the complemented bytes of the vocabulary's own address 0xFFE4.
TEST(VocabularySection, EntryAt65508IsTheLastListedButLookupsGoOn) {
  Spectrum image = kit::Lay(kit::PawGame{});
  kit::Dpoke(image, 0xFFE5, 65508);
  kit::Poke(image, 65508, 255 - 'A');
  kit::Poke(image, 65511, 255 - 'B');
  kit::Poke(image, 65512, 255 - 'C');
  kit::Poke(image, 65513, 9);
  kit::Poke(image, 65514, kit::kNoun);
  PokeEntry(image, 65515, "LATER", 10, kit::kVerb);
  std::string listed;
  const Vocabulary vocabulary = VocabularySection(image, listed);
  EXPECT_EQ(listed, Section("A\x1b\0BC    9Noun\n"s));
  EXPECT_EQ(vocabulary.Palabra(9, kNoun), "A\x1b\0BC"s);
  EXPECT_EQ(vocabulary.Palabra(10, kVerb), "LATER");
}

TEST(VocabularySection, TableAbove65508ListsNothingButIsSearched) {
  Spectrum image = kit::Lay(kit::PawGame{});
  kit::Dpoke(image, 0xFFE5, 65523);
  PokeEntry(image, 65523, "UPPER", 1, kit::kVerb);
  // The next entry, at 65530, would hold number 7 at 65535 and its type beyond the image.
  for (std::int32_t address = 65530; address <= 65534; ++address) kit::Poke(image, address, 1);
  kit::Poke(image, 65535, 7);
  std::string listed;
  const Vocabulary vocabulary = VocabularySection(image, listed);
  EXPECT_EQ(listed, Section(""));
  EXPECT_EQ(vocabulary.Palabra(1, kVerb), "UPPER");
  EXPECT_EQ(vocabulary.Palabra(7, kVerb), "");
  EXPECT_EQ(vocabulary.Palabra(0, kVerb), "");
}

TEST(VocabularySection, LastEntryThatFitsTheImageIsFound) {
  Spectrum image = kit::Lay(kit::PawGame{});
  kit::Dpoke(image, 0xFFE5, 65522);
  PokeEntry(image, 65522, "UPPER", 1, kit::kVerb);
  PokeEntry(image, 65529, "LAST ", 2, kit::kNoun);
  std::string listed;
  const Vocabulary vocabulary = VocabularySection(image, listed);
  EXPECT_EQ(vocabulary.Palabra(2, kNoun), "LAST ");
  EXPECT_EQ(vocabulary.Palabra(3, kNoun), "");
}

// A table address below the image ends the table at once, even where the walk would step
// into a table that starts at 0x4000.
TEST(VocabularySection, TableBelowTheImageIsEmpty) {
  for (const std::int32_t offvoc : {0x0000, 0x3FF9, 0x3FFE}) {
    SCOPED_TRACE(offvoc);
    Spectrum image = kit::Lay(kit::PawGame{});
    kit::Dpoke(image, 0xFFE5, offvoc);
    PokeEntry(image, 0x4000, "LOWER", 1, kit::kVerb);
    PokeEntry(image, 0x4007, "LOWER", 0, kit::kVerb);
    std::string listed;
    const Vocabulary vocabulary = VocabularySection(image, listed);
    EXPECT_EQ(listed, Section(""));
    EXPECT_EQ(vocabulary.Palabra(1, kVerb), "");
    EXPECT_EQ(vocabulary.Palabra(0, kVerb), "");
  }
}

struct Lookup {
  std::int64_t number;
  std::int64_t type;
  std::string word;
};

TEST(Palabra, FirstEntryWithNumberAndTypeGivesItsFiveCharacters) {
  kit::PawGame game;
  game.vocabulary = {
      {"NORTH", 2, kit::kVerb}, {"N", 2, kit::kVerb},       {"CUT", 14, kit::kVerb},
      {"ROPE", 14, kit::kNoun}, {"XYZZY", 0, kit::kAdverb}, {"ALL", 255, kit::kPronoun},
      {"ODD", 1, 255},          {"ODDER", 1, 255},          {"EIGHT", 3, 8}};
  const Spectrum image = kit::Lay(game);
  const Vocabulary vocabulary(image, image.Dpeek(kOffvocAddress));
  const std::vector<Lookup> lookups = {
      {2, kVerb, "NORTH"},  {14, kVerb, "CUT  "}, {14, kNoun, "ROPE "}, {14, kAdjective, ""},
      {0, 1, "XYZZY"},      {256, 1, ""},         {-256, 1, ""},        {-1, 1, ""},
      {255, 6, "ALL  "},    {255 + 256, 6, ""},   {1, 255, "ODD  "},    {1, 255 - 256, ""},
      {2, kVerb + 256, ""}, {3, kVerb, ""},       {3, 8, "EIGHT"},      {3, 7, ""},
  };
  for (const Lookup& lookup : lookups) {
    SCOPED_TRACE(testing::Message() << lookup.number << " " << lookup.type);
    EXPECT_EQ(vocabulary.Palabra(lookup.number, lookup.type), lookup.word);
  }
}

}  // namespace
}  // namespace zarnel
