/*
 * Checks the listing sections about a game's objects (their words, where they start, their weight
 * and type) and the text chooser Select. Each section test describes a game in a PawGame, has
 * kit::Lay turn it into a Spectrum memory image, runs a section writer over that image and
 * compares the complete text, so spacing and spellings such as INITIALY and Objeto are fixed byte
 * by byte. Progress messages and listing are compared apart, except in the tests without objects,
 * where one stream shows their order.
 */
#include "listing/objects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/section.h"

namespace zarnel {
namespace {

using kit::PrintTo;

// Ends with an empty line, so whatever follows, the title or in a single stream the progress
// message, starts on a fresh line.
const char kSeparator[] =
    "--------------------------------------------------------------------------\n"
    "\n";

// The section's listing: its separator, title and underline, the lines and the empty line.
std::string Listed(const std::string& title, const std::string& lines) {
  std::string listed = kSeparator;
  // The underline is as long as the title: OBJECT WORDS gets 12 dashes.
  listed += title + "\n" + std::string(title.size(), '-') + "\n";
  listed += lines;
  listed += "\n";
  return listed;
}

kit::PawGame Objects(const std::vector<kit::Object>& objects) {
  kit::PawGame game;
  game.objects = objects;
  return game;
}

TEST(ObjectWords, NounAndAdjectiveWithTheirNumbersOrTheMarkFor255) {
  kit::PawGame game;
  // LAMP and SMALL share number 3, so only the word type tells them apart. ROPE is a verb and must
  // not be found as noun 5.
  game.vocabulary = {{"LAMP", 3, kit::kNoun},
                     {"SMALL", 3, kit::kAdjective},
                     {"ROPE", 5, kit::kVerb},
                     {"BRASS", 4, kit::kAdjective},
                     {"OLD", 7, kit::kAdjective}};
  // The numbers are noun, then adjective. 5 and 4 list only BRASS, because no noun has number 5; 9
  // and 9 match nothing and leave the line blank after the object number.
  game.objects = {{"", 3, 255}, {"", 255, 255}, {"", 5, 4}, {"", 9, 9}, {"", 3, 3}, {"", 3, 7}};
  const kit::Written written = kit::WriteSection(kit::Lay(game), WriteObjectWords);
  EXPECT_EQ(written.progress, "Extracting object words\n");
  EXPECT_EQ(written.listing, Listed("OBJECT WORDS",
                                    "Object   0    LAMP  3 _    \n"
                                    "Object   1    _     _    \n"
                                    "Object   2     BRASS 4\n"
                                    "Object   3     \n"
                                    "Object   4    LAMP  3 SMALL 3\n"
                                    "Object   5    LAMP  3 OLD   7\n"));
}

// The mark does not replace the lookup: a word that really has number 255 is printed with its
// number, and the _ follows it.
TEST(ObjectWords, AWordNumbered255IsShownAndMarked) {
  kit::PawGame game = Objects({{"", 255, 255}});
  game.vocabulary = {{"THING", 255, kit::kNoun}, {"HUGE", 255, kit::kAdjective}};
  EXPECT_EQ(kit::WriteSection(kit::Lay(game), WriteObjectWords).listing,
            Listed("OBJECT WORDS", "Object   0    THING 255_     HUGE  255_    \n"));
}

TEST(InitiallyAt, CodesNcWAndCOrTheLocationNumber) {
  std::vector<kit::Object> objects;
  // 251 and 255 lie on either side of the codes 252 to 254 and must come out as plain numbers. The
  // label varies too: Object for 252 and 253, Objeto for the others, 254 included.
  for (const int where : {0, 252, 253, 254, 251, 255, 7}) objects.push_back({"", 255, 255, where});
  const kit::Written written = kit::WriteSection(kit::Lay(Objects(objects)), WriteInitiallyAt);
  EXPECT_EQ(written.progress, "Extracting Initialy At\n");
  EXPECT_EQ(written.listing, Listed("INITIALY AT",
                                    "Objeto   0    0\n"
                                    "Object   1    NC\n"
                                    "Object   2    W\n"
                                    "Objeto   3    C\n"
                                    "Objeto   4    251\n"
                                    "Objeto   5    255\n"
                                    "Objeto   6    7\n"));
}

TEST(ObjectWeightAndType, WeightAndTheFlagFieldsOfTenAndSixColumns) {
  std::vector<kit::Object> objects;
  // The low six bits are the weight, bit 6 gives C and bit 7 gives W. 0xAA is 10101010 in binary:
  // the low bits 101010 make 42, bit 6 is clear and bit 7 is set, so the line shows 42 and W. A
  // set flag prints one letter instead of its blanks, so W stands further left for 0xFF than for
  // 0x80.
  for (const int byte : {0x00, 0xFF, 0x80, 0x40, 0xAA, 0x3F}) {
    objects.push_back({"", 255, 255, 252, byte});
  }
  const kit::Written written =
      kit::WriteSection(kit::Lay(Objects(objects)), WriteObjectWeightAndType);
  EXPECT_EQ(written.progress, "Extracting objects weight and type\n");
  EXPECT_EQ(written.listing, Listed("OBJECT WEIGHT AND TYPE",
                                    "Object   0:  weights   0                     \n"
                                    "Object   1:  weights  63    C W\n"
                                    "Object   2:  weights   0               W\n"
                                    "Object   3:  weights   0    C       \n"
                                    "Object   4:  weights  42               W\n"
                                    "Object   5:  weights  63                     \n"));
}

// With the listing on standard output the progress line comes between the separator and the
// title; no object gives no lines.
struct FrameCase {
  const char* name;
  kit::Section section;
  std::string framed;
};

class NoObjects : public testing::TestWithParam<FrameCase> {};

TEST_P(NoObjects, GiveOnlyTheFrame) {
  // The game keeps an object while its count is set to 0, so a writer that did not go by the count
  // would print a line.
  kit::PawGame game = Objects({{"", 255, 255, 0, 0xFF}});
  game.numobj = 0;
  EXPECT_EQ(kit::WriteSectionInOneStream(kit::Lay(game), GetParam().section),
            kSeparator + GetParam().framed);
}

INSTANTIATE_TEST_SUITE_P(
    ObjectSections, NoObjects,
    testing::Values(FrameCase{"object words", WriteObjectWords,
                              "Extracting object words\nOBJECT WORDS\n------------\n\n"},
                    FrameCase{"initially at", WriteInitiallyAt,
                              "Extracting Initialy At\nINITIALY AT\n-----------\n\n"},
                    FrameCase{"weight and type", WriteObjectWeightAndType,
                              "Extracting objects weight and type\nOBJECT WEIGHT AND TYPE\n"
                              "----------------------\n\n"}),
    kit::ByName);

// Records beyond the top of the image, or below it, read as 0.
TEST(ObjectSections, RecordsOutsideTheImageReadAsZero) {
  kit::PawGame game = Objects({{}, {}});
  // An adjective numbered 0 makes a zero read visible as NONE. No noun has number 0, so a zero
  // noun stays blank.
  game.vocabulary = {{"LAMP", 7, kit::kNoun}, {"NONE", 0, kit::kAdjective}};
  Spectrum image = kit::Lay(game);
  // With a table starting at 0xFFFF, only its first byte is inside the image: object 0 reads noun
  // 7 there, and its adjective and both words of object 1 lie past the top.
  kit::Dpoke(image, 0xFFE9, 0xFFFF);
  kit::Poke(image, 0xFFFF, 7);
  // The first starting place is read from 0x3FFF, one byte below the Spectrum's RAM at 0x4000.
  kit::Dpoke(image, 0xFFE7, 0x3FFF);
  kit::Dpoke(image, 0xFFEB, 0xFFFF);
  EXPECT_EQ(kit::WriteSection(image, WriteObjectWords).listing,
            Listed("OBJECT WORDS",
                   "Object   0    LAMP  7 NONE  0\n"
                   "Object   1     NONE  0\n"));
  EXPECT_EQ(kit::WriteSection(image, WriteInitiallyAt).listing, Listed("INITIALY AT",
                                                                       "Objeto   0    0\n"
                                                                       "Objeto   1    0\n"));
  EXPECT_EQ(kit::WriteSection(image, WriteObjectWeightAndType).listing,
            Listed("OBJECT WEIGHT AND TYPE",
                   "Object   0:  weights   7                     \n"
                   "Object   1:  weights   0                     \n"));
}

TEST(Select, GivesTheFirstTextWhenSetAndCutsAt255) {
  EXPECT_EQ(Select(true, "C", "          "), "C");
  EXPECT_EQ(Select(false, "C", "          "), "          ");
  EXPECT_EQ(Select(true, std::string(300, 'x'), ""), std::string(255, 'x'));
}

}  // namespace
}  // namespace zarnel
