#include "driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarnel {
namespace {

TEST(Upst, UpperCasesByteByByteAndCutsTo255) {
  EXPECT_EQ(Upst("-igame.sna"), "-IGAME.SNA");
  EXPECT_EQ(Upst("a/b-c_d.z80 9"), "A/B-C_D.Z80 9");
  // The tests run in the "C" locale, where bytes from 128 up have no upper case: they pass
  // through (and being above 127 they must not be handed to toupper as negative chars).
  EXPECT_EQ(Upst("\xE9t\xE9\xFF"), "\xE9T\xE9\xFF");
  EXPECT_EQ(Upst(std::string(300, 'x')), std::string(255, 'X'));
  EXPECT_EQ(Upst(""), "");
}

struct OptionsCase {
  std::vector<std::string> arguments;
  std::string input;
  std::string output;
  bool abrevon;
};

TEST(Checkparameters, LastIAndOWinAAnywhereTheRestIgnored) {
  const OptionsCase cases[] = {
      {{}, "", "", false},
      {{"-I"}, "", "", false},
      {{"-OX.TXT"}, "", "X.TXT", false},
      {{"-I", "GAME.SNA"}, "", "", false},  // the value belongs to the same argument
      {{"-ivestra1.z80", "-a"}, "VESTRA1.Z80", "", true},
      {{"-IA.SNA", "-IB.SNA"}, "B.SNA", "", false},
      {{"-IA.SNA", "-I"}, "", "", false},  // a later empty value wins too
      {{"-IG.SNA", "-OX.TXT", "-O"}, "G.SNA", "", false},
      {{"-IG.SNA", "-O-"}, "G.SNA", "-", false},
      {{"-Ogame.txt", "-Ig.sna"}, "G.SNA", "GAME.TXT", false},
      {{"-IG.SNA", "-AXYZ"}, "G.SNA", "", true},
      {{"-A-IG.SNA"}, "", "", true},  // only the first two characters name the option
      {{"-I-OX.TXT"}, "-OX.TXT", "", false},
      {{"-X", "-", "GAME.SNA", "", "I", "-IG.SNA", "--I", " -A"}, "G.SNA", "", false},
  };
  for (const OptionsCase& c : cases) {
    const Options options = Checkparameters(c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options.Inputfilename, c.input) << shown;
    EXPECT_EQ(options.Outputfilename, c.output) << shown;
    EXPECT_EQ(options.Abrevon, c.abrevon) << shown;
  }
}

TEST(Checkparameters, A300CharacterArgumentGivesA253CharacterName) {
  std::string argument = "-I";
  for (int i = 0; argument.size() < 300; ++i) argument += static_cast<char>('A' + i % 26);
  const std::vector<std::string> arguments = {argument};
  const Options options = Checkparameters(arguments);
  EXPECT_EQ(options.Inputfilename.size(), 253u);
  EXPECT_EQ(options.Inputfilename, argument.substr(2, 253));
}

TEST(Sintax, WritesTheTwelveUsageLines) {
  Out con = Out::ToMemory();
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
