/*
 * Checks how the command line becomes an Options value, and the usage text. Checkparameters is run
 * on whole argument lists, and the expected names show the effect that Upst has when tested alone:
 * upper case and a cut at 255 characters. Sintax writes into a MemoryOut, so its text can be
 * compared in full.
 */
#include "driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/memory_out.h"
#include "tests/kit/case_name.h"

namespace zarnel {
namespace {

using kit::PrintTo;

TEST(Upst, UpperCasesByteByByteAndCutsTo255) {
  EXPECT_EQ(Upst("-igame.sna"), "-IGAME.SNA");
  EXPECT_EQ(Upst("a/b-c_d.z80 9"), "A/B-C_D.Z80 9");
  // The tests run in the "C" locale, where bytes from 128 up have no upper case: they pass
  // through (and being above 127 they must not be handed to toupper as negative chars).
  EXPECT_EQ(Upst("\xE9t\xE9\xFF"), "\xE9T\xE9\xFF");
  // The cut drops the end without any error: 300 characters in, the first 255 out.
  EXPECT_EQ(Upst(std::string(300, 'x')), std::string(255, 'X'));
  EXPECT_EQ(Upst(""), "");
}

struct OptionsCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  std::string output;
  bool abrevon;
};

// This fixture has the same name as the function and hides it inside the unnamed namespace, so the
// tests must call zarnel::Checkparameters with its namespace.
class Checkparameters : public testing::TestWithParam<OptionsCase> {};

TEST_P(Checkparameters, LastIAndOWinAAnywhereTheRestIgnored) {
  const OptionsCase& c = GetParam();
  const Options options = zarnel::Checkparameters(c.arguments);
  // Printed with a failed check, so that the message shows the arguments that led to it.
  const std::string shown = ::testing::PrintToString(c.arguments);
  EXPECT_EQ(options.Inputfilename, c.input) << shown;
  EXPECT_EQ(options.Outputfilename, c.output) << shown;
  EXPECT_EQ(options.Abrevon, c.abrevon) << shown;
}

// An option is the first two characters of an argument, and its value is the rest of that same
// argument. So -A-IG.SNA only turns Abrevon on, and -I-OX.TXT gives the input name -OX.TXT. A
// later -I or -O replaces the earlier value even when it is empty.
INSTANTIATE_TEST_SUITE_P(
    Checkparameters, Checkparameters,
    testing::Values(
        OptionsCase{"no arguments", {}, "", "", false},
        OptionsCase{"-I without a name", {"-I"}, "", "", false},
        OptionsCase{"-O alone", {"-OX.TXT"}, "", "X.TXT", false},
        OptionsCase{"the value belongs to the same argument", {"-I", "GAME.SNA"}, "", "", false},
        OptionsCase{"lower case", {"-ivestra1.z80", "-a"}, "VESTRA1.Z80", "", true},
        OptionsCase{"the last -I wins", {"-IA.SNA", "-IB.SNA"}, "B.SNA", "", false},
        OptionsCase{"a later empty -I wins too", {"-IA.SNA", "-I"}, "", "", false},
        OptionsCase{"a later empty -O wins", {"-IG.SNA", "-OX.TXT", "-O"}, "G.SNA", "", false},
        OptionsCase{"-O-", {"-IG.SNA", "-O-"}, "G.SNA", "-", false},
        OptionsCase{"-O before -I", {"-Ogame.txt", "-Ig.sna"}, "G.SNA", "GAME.TXT", false},
        OptionsCase{"-A with more after it", {"-IG.SNA", "-AXYZ"}, "G.SNA", "", true},
        OptionsCase{"only the first two characters name the option", {"-A-IG.SNA"}, "", "", true},
        OptionsCase{"-I of a name that looks like -O", {"-I-OX.TXT"}, "-OX.TXT", "", false},
        OptionsCase{"the rest ignored",
                    {"-X", "-", "GAME.SNA", "", "I", "-IG.SNA", "--I", " -A"},
                    "G.SNA",
                    "",
                    false}),
    kit::ByName);

TEST(Checkparameters, A300CharacterArgumentGivesA253CharacterName) {
  std::string argument = "-I";
  // Capitals pass through upper-casing unchanged, and the repeating alphabet would show a name cut
  // at the wrong place.
  for (int i = 0; argument.size() < 300; ++i) argument += static_cast<char>('A' + i % 26);
  const std::vector<std::string> arguments = {argument};
  const Options options = zarnel::Checkparameters(arguments);
  // The whole argument is cut to 255 characters before the two of -I are taken off, which leaves
  // 253.
  EXPECT_EQ(options.Inputfilename.size(), 253u);
  EXPECT_EQ(options.Inputfilename, argument.substr(2, 253));
}

// Twelve counts the empty lines: six lines of text and six empty ones, the first and last among
// them. The spellings SINTAX and standar are part of the expected text.
TEST(Sintax, WritesTheTwelveUsageLines) {
  MemoryOut con;
  Sintax(con);
  EXPECT_EQ(con.Contents(),
            "\n"
            "SINTAX:  ZARNEL -I<filename> [-O<filename>] [-A]\n"
            "\n"
            "-I must be a .SP, .SNA or .Z80 file\n"
            "\n"
            "-O Text file where the output is written. If you don't include\n"
            "   this parameter results will be sent to standar output.\n"
            "\n"
            "-A Include compress (PAW database compression) information.\n"
            "\n"
            "Example :     ZARNEL -IVESTRA1.Z80 -OVESTRA1.DB -A\n"
            "\n");
}

}  // namespace
}  // namespace zarnel
