/*
 * Lays small games into an image, writes their general data section and compares the listing as
 * text. Both tests go through one helper, which also checks the progress line on each run.
 */
#include "listing/general_data.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/kit/paw_game.h"
#include "tests/kit/section.h"

namespace zarnel {
namespace {

std::string GeneralData(const Spectrum& image) {
  const kit::Written written = kit::WriteSection(image, WriteGeneralData);
  EXPECT_EQ(written.progress, "Checking general data...\n");
  return written.listing;
}

// Each row has 38 characters: "Default border color" is 20 long and padded to 28, then 255 fills
// the last 3 of 10 columns. The counts come from the header alone, since the game's lists stay
// empty.
TEST(GeneralData, RowsAreLabelsOf28AndValuesRightAlignedIn10) {
  kit::PawGame game;
  game.numloc = 42;
  game.numobj = 0;
  game.nummsg = 255;
  game.numsys = 7;
  game.numpro = 3;
  game.colours = {1, 2, 3, 4, 5, 255};
  EXPECT_EQ(GeneralData(kit::Lay(game)),
            "General data\n"
            "------------\n"
            "\n"
            "Locations                           42\n"
            "Ojects                               0\n"
            "Messages                           255\n"
            "System messages                      7\n"
            "Processes                            3\n"
            "Default ink color                    1\n"
            "Default paper color                  2\n"
            "Default flash state                  3\n"
            "Default bright state                 4\n"
            "Default inverse state                5\n"
            "Default border color               255\n"
            "\n");
}

TEST(GeneralData, BytesBetweenTheColoursAreNotRead) {
  Spectrum image = kit::Lay(kit::PawGame{});
  const std::string before = GeneralData(image);
  // The colours lie at 0x9438 to 0x9440 in steps of two, and at 0x9443; these are the six
  // addresses left between them.
  for (std::int32_t address : {0x9439, 0x943B, 0x943D, 0x943F, 0x9441, 0x9442}) {
    kit::Poke(image, address, 0xAA);
  }
  EXPECT_EQ(GeneralData(image), before);
}

}  // namespace
}  // namespace zarnel
