#include "listing/connections.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "database/header.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/section.h"

namespace zarnel {
namespace {

const char kFrameHead[] =
    "--------------------------------------------------------------------------\n"
    "\n"
    "CONNECTIONS\n"
    "-----------\n";

// The section with the listing and the progress line in one stream, as when the listing goes
// to standard output: the progress line follows the heading.
std::string Connections(const Spectrum& image) {
  return kit::WriteSectionInOneStream(image, WriteConnections);
}

// The frame and progress line, then the given exit lines.
std::string Listed(const std::string& exits) {
  std::string listed = kFrameHead;
  listed += "Extracting connections\n";
  listed += exits;
  return listed;
}

TEST(Connections, ExitsShowTheVerbElseTheNounElseTheNumber) {
  kit::PawGame game;
  game.vocabulary = {{"NORTH", 2, kit::kVerb}, {"SOUTH", 3, kit::kVerb},
                     {"UP", 4, kit::kNoun},    {"DOOR", 5, kit::kNoun},
                     {"ENTER", 5, kit::kVerb}, {"QUICK", 6, kit::kAdverb}};
  game.locations.resize(13);
  game.locations[0].exits = {{2, 1}, {40, 12}};
  game.locations[2].exits = {{4, 0}, {5, 255}, {6, 254}};
  game.locations[3].exits = {{3, 200}};
  game.locations[12].exits = {{254, 3}, {2, 12}};
  const kit::Written written = kit::WriteSection(kit::Lay(game), WriteConnections);
  EXPECT_EQ(written.progress, "Extracting connections\n");
  EXPECT_EQ(written.listing, std::string(kFrameHead) +
                                 "Location   0:  NORTH 1\n"
                                 "                40 12\n"
                                 "\n"
                                 "Location   2:  UP    0\n"
                                 "                ENTER 255\n"
                                 "                6 254\n"
                                 "\n"
                                 "Location   3:  SOUTH 200\n"
                                 "\n"
                                 "Location  12:  254 3\n"
                                 "                NORTH 12\n"
                                 "\n");
}

TEST(Connections, NoLocationsOrNoExitsGiveOnlyTheHeading) {
  kit::PawGame game;
  game.vocabulary = {{"NORTH", 2, kit::kVerb}};
  game.locations = {{"", {{2, 1}}}, {"", {{2, 0}}}};
  game.numloc = 0;
  EXPECT_EQ(Connections(kit::Lay(game)), Listed(""));

  game.numloc.reset();
  game.locations = {{"", {}}, {"", {}}};
  EXPECT_EQ(Connections(kit::Lay(game)), Listed(""));
}

// A list ends at the first pair that does not lie wholly inside the image: here one runs to
// the top without a 255, and others point at the last byte, below the image, or at 0.
TEST(Connections, ExitListEndsAtAPairOutsideTheImage) {
  kit::PawGame game;
  game.vocabulary = {{"NORTH", 2, kit::kVerb}, {"SOUTH", 3, kit::kVerb}};
  game.locations.resize(5);
  game.locations[4].exits = {{3, 1}};
  Spectrum image = kit::Lay(game);
  const std::int32_t offcon = Readheader(image).Offcon;
  kit::Dpoke(image, offcon + 0, 0xFFFB);
  kit::Dpoke(image, offcon + 2, 0xFFFF);
  kit::Dpoke(image, offcon + 4, 0x3FFF);
  kit::Dpoke(image, offcon + 6, 0x0000);
  const int top[] = {2, 1, 40, 12, 7};
  for (std::int32_t i = 0; i < 5; ++i) kit::Poke(image, 0xFFFB + i, top[i]);
  EXPECT_EQ(Connections(image), Listed("Location   0:  NORTH 1\n"
                                       "                40 12\n"
                                       "\n"
                                       "Location   4:  SOUTH 1\n"
                                       "\n"));
}

}  // namespace
}  // namespace zarnel
