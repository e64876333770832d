#include "database/checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/demo/demo_game.h"
#include "tests/kit/case_name.h"
#include "tests/kit/noise.h"
#include "tests/kit/paw_game.h"

namespace zarnel {
namespace {

using kit::PrintTo;

// Every check's name, and its detail where it failed: "colours: ink 226 (0 to 7)".
std::string Failures(const Checks& checks) {
  std::string failures;
  for (const Check& check : checks) {
    EXPECT_EQ(check.ok, check.detail.empty()) << check.name;
    if (!check.ok) failures += std::string(check.name) + ": " + check.detail + "\n";
  }
  return failures;
}

std::string FailuresOf(const Spectrum& image) {
  const Database database(image);
  const Checks checks = CheckDatabase(database);
  EXPECT_EQ(Plausible(checks), Failures(checks).empty());
  return Failures(checks);
}

TEST(Checks, TheDemoGameIsPlausibleAndTheChecksComeInTheirOrder) {
  const Spectrum image = kit::Lay(kit::DemoGame());
  const Database database(image);
  const Checks checks = CheckDatabase(database);
  EXPECT_TRUE(Plausible(checks));
  std::string names;
  for (const Check& check : checks) names += std::string(check.name) + " ";
  EXPECT_EQ(names, "colours table_addresses counts text_end_marks opcodes ");
}

TEST(Checks, RandomBytesWithTheSignatureAreNotPlausible) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    kit::Noise noise(seed);
    Spectrum image;
    for (std::uint8_t& byte : image.Ram()) byte = noise.Next();
    kit::Poke(image, 0x9437, 16);
    EXPECT_NE(FailuresOf(image), "") << "seed " << seed;
  }
}

// A small game with a message, a location, an object and a process table.
kit::PawGame SmallGame() {
  kit::PawGame game;
  game.messages = {"Hello.", "Bye."};
  game.locations = {{"A room.", {{2, 0}}}};
  game.objects = {{"A lamp.", 255, 255, 0, 1}};
  game.processes = {{{2, 255, {0x15}}, {3, 255, {0x26, 1, 0x15}}}};
  return game;
}

// Entries that share long condact lists: every byte of the database 0x5E, so 94 process tables
// of over 10,000 entries each, every entry's list the same run of condacts to the top of the
// image. Each condact of the lists is looked at once or twice, not once for each entry.
TEST(Checks, TheOpcodesCheckLooksAtEachCondactOfTheImageOnceOrTwice) {
  Spectrum image;
  for (std::uint8_t& byte : image.Ram()) byte = 0x5E;
  const Database shared(image);
  std::int64_t looked_at = 0;
  const Check check = CheckOpcodes(shared, &looked_at);
  EXPECT_TRUE(check.ok) << check.detail;
  EXPECT_LE(looked_at, static_cast<std::int64_t>(kImageSize));

  // An opcode without a record as the shared list's last condact: the first entry names it.
  const CondactList list = (*shared.Process(0).begin()).condacts;
  std::int32_t last = list.address();
  for (std::int32_t at = last; const CondactLine& line : list) {
    last = at;
    at += 1 + line.count;
  }
  Spectrum faulty = image;
  kit::Poke(faulty, last, 200);
  const Check fault = CheckOpcodes(Database(faulty), &looked_at);
  EXPECT_EQ(fault.detail, "process 0, entry 0: opcode 200 (0 to 107)");
  EXPECT_LE(looked_at, 2 * static_cast<std::int64_t>(kImageSize));
}

struct Fault {
  const char* name;
  std::function<void(kit::PawGame&)> change_game;
  std::function<void(Spectrum&)> change_image;
  const char* failures;
};

const Fault kFaults[] = {
    {"nothing", {}, {}, ""},
    {"the highest colours that are colours",
     [](kit::PawGame& g) { g.colours = {7, 7, 1, 1, 1, 7}; },
     {},
     ""},
    {"ink 226", [](kit::PawGame& g) { g.colours.ink = 226; }, {}, "colours: ink 226 (0 to 7)\n"},
    {"flash 2 and border 8",
     [](kit::PawGame& g) { g.colours = {0, 0, 2, 0, 0, 8}; },
     {},
     "colours: flash 2 (0 or 1), border 8 (0 to 7)\n"},
    {"the vocabulary and the tokens below the image",
     {},
     [](Spectrum& image) {
       kit::Dpoke(image, 0xFFE5, 0x0010);
       kit::Dpoke(image, 0x944C, 0x3FFF);
     },
     "table_addresses: tokens 0x3FFF, vocabulary 0x0010: outside 0x4000 to 0xFFFF\n"},
    {"a count that runs its table past the top",
     {},
     [](Spectrum& image) {
       kit::Dpoke(image, 0xFFDF, 0xFFFE);
       kit::Poke(image, 0x9446, 2);
     },
     "counts: messages: 2 entries from 0xFFFE leave the image\n"
     "text_end_marks: message 0 at 0x0000 has no end mark inside the image\n"},
    {"an object table that runs past the top",
     {},
     [](Spectrum& image) { kit::Dpoke(image, 0xFFEB, 0xFFFF); },
     ""},  // one object: its one byte at 0xFFFF is inside
    {"two objects whose weights run past the top",
     [](kit::PawGame& g) {
       g.objects.push_back({"A rope.", 255, 255, 0, 1});
     },
     [](Spectrum& image) { kit::Dpoke(image, 0xFFEB, 0xFFFF); },
     "counts: weight_and_type: 2 entries from 0xFFFF leave the image\n"},
    {"a text without its end mark",
     {},
     [](Spectrum& image) {
       const std::int32_t messages = image.Dpeek(0xFFDF);
       kit::Dpoke(image, messages + 2, 0xFFEC);
     },
     "text_end_marks: message 1 at 0xFFEC has no end mark inside the image\n"},
    {"an opcode of 108",
     [](kit::PawGame& g) {
       g.processes[0][1].condacts = {0x26, 1, 108};
     },
     {},
     "opcodes: process 0, entry 1: opcode 108 (0 to 107)\n"},
};

class CheckFaults : public testing::TestWithParam<Fault> {};

TEST_P(CheckFaults, EachFaultFailsItsChecksAndSaysWhatItFound) {
  const Fault& fault = GetParam();
  kit::PawGame game = SmallGame();
  if (fault.change_game) fault.change_game(game);
  Spectrum image = kit::Lay(game);
  if (fault.change_image) fault.change_image(image);
  EXPECT_EQ(FailuresOf(image), fault.failures);
}

INSTANTIATE_TEST_SUITE_P(Checks, CheckFaults, testing::ValuesIn(kFaults), kit::ByName);

}  // namespace
}  // namespace zarnel
