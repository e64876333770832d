// The whole program, run as a process: standard output, exit status and listing bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/demo/demo_game.h"
#include "tests/kit/case_name.h"
#include "tests/kit/long_games.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel {
namespace {

using kit::PrintTo;

using kit::Bytes;
using kit::FileExists;
using kit::ReadFile;
using kit::RunResult;

// The version also stands in Head() and in literal lines of some tests, and those have to change
// together with it.
constexpr char kBanner[] = "ZARNEL 0.2 Beta\n";
// Compared whole with the output, so the words stay spelled as the program writes them.
constexpr char kUsage[] =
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
    "\n";
// Has no line feed of its own: tests on whole text add it, and tests on the result of Lines()
// compare it as it is.
constexpr char kSeparator[] =
    "--------------------------------------------------------------------------";

// A small game with a little in every table, and its General data section.
kit::PawGame SmallGame() {
  kit::PawGame game;
  // In the order ink, paper, flash, bright, inverse, border. These values and the table sizes
  // below are the figures in kSmallGeneralData, so the two change together.
  game.colours = {2, 7, 0, 1, 0, 4};
  game.vocabulary = {{"NORTH", 2, kit::kNoun}, {"GET", 20, kit::kVerb}, {"LAMP", 50, kit::kNoun}};
  game.messages = {"Hello."};
  game.system_messages = {"It is dark.", "You can see:"};
  game.locations = {{"A beach.", {{2, 1}}}, {"A cliff.", {}}, {"A cave.", {}}};
  game.objects = {{"a lamp", 50, 255, 1, 0}};
  game.processes = {{}, {}};
  return game;
}
constexpr char kSmallGeneralData[] =
    "General data\n"
    "------------\n"
    "\n"
    "Locations                            3\n"
    "Ojects                               1\n"
    "Messages                             1\n"
    "System messages                      2\n"
    "Processes                            2\n"
    "Default ink color                    2\n"
    "Default paper color                  7\n"
    "Default flash state                  0\n"
    "Default bright state                 1\n"
    "Default inverse state                0\n"
    "Default border color                 4\n"
    "\n";
// What a PawGame left as constructed gives: empty tables, and its own default colours, with ink 4
// and bright 1.
constexpr char kEmptyGeneralData[] =
    "General data\n"
    "------------\n"
    "\n"
    "Locations                            0\n"
    "Ojects                               0\n"
    "Messages                             0\n"
    "System messages                      0\n"
    "Processes                            0\n"
    "Default ink color                    4\n"
    "Default paper color                  0\n"
    "Default flash state                  0\n"
    "Default bright state                 1\n"
    "Default inverse state                0\n"
    "Default border color                 0\n"
    "\n";

// SmallSna() and SmallSp() wrap the same laid-out game, so only the file around the memory
// differs: 49179 bytes against 49190.
Bytes SmallSna() {
  return kit::Sna(kit::Lay(SmallGame()));
}
Bytes SmallSp() {
  return kit::Sp(kit::Lay(SmallGame()));
}

// The five lines that begin every listing.
std::string Head(const std::string& inputfilename) {
  return "\nPAW Database : " + inputfilename + "\n\nExtracted by Zarnel 0.2 Beta\n\n";
}

// Splits at each line feed and drops it: "a\n\nb\n" gives "a", "" and "b". Text after the last
// line feed is not returned but reported as a failure, which does not stop the calling test.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // start is one past the last line feed here, which is the size just when the text ends in one.
  // An empty text passes too, with no lines.
  EXPECT_EQ(start, text.size()) << "the text does not end with a line feed";
  return lines;
}

// True when merged is made of the lines of a and of b, each kept in its own order.
bool IsInterleaving(const std::vector<std::string>& merged, const std::vector<std::string>& a,
                    const std::vector<std::string>& b) {
  // Equal totals keep merged[i + j - 1] in range below and leave no merged line unaccounted for.
  if (merged.size() != a.size() + b.size()) return false;
  // can[j]: the first i + j merged lines are the first i of a and the first j of b.
  std::vector<bool> can(b.size() + 1, false);
  // One row serves for all rounds. Until can[j] is written in round i it holds the answer for i -
  // 1 lines of a, while can[j - 1] already holds the one for round i, so j has to run upwards.
  for (std::size_t i = 0; i <= a.size(); ++i) {
    for (std::size_t j = 0; j <= b.size(); ++j) {
      // Nothing taken from either side matches nothing merged; every other answer grows from this
      // one.
      if (i == 0 && j == 0) {
        can[j] = true;
        continue;
      }
      const std::string& line = merged[i + j - 1];
      // Both sources are tried because equal lines can come from either. With a = x, y and b = x,
      // z, the merged x, z, x, y needs its first x from b; always taking from a first would miss
      // it.
      const bool from_a = i > 0 && can[j] && a[i - 1] == line;
      const bool from_b = j > 0 && can[j - 1] && b[j - 1] == line;
      // Written even when false, so that a true from the round before does not linger.
      can[j] = from_a || from_b;
    }
  }
  return can[b.size()];
}

// A text shorter than the prefix gives false without a check of its own, since compare() cuts the
// range off at the text's end.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}
bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size test comes first because the subtraction would wrap round for a text shorter than the
  // suffix, and compare() throws when the start lies past the end.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Gives each test a temporary directory of its own and runs the program there, so tests can all
// use names such as GAME.SNA without meeting each other's files.
class Driver : public ::testing::Test {
 protected:
  void Put(const std::string& name, const Bytes& bytes) { kit::WriteFile(dir_ / name, bytes); }
  void Put(const std::string& name, const std::string& text) { kit::WriteFile(dir_ / name, text); }
  std::string Read(const std::string& name) { return ReadFile(dir_ / name); }
  bool Exists(const std::string& name) { return FileExists(dir_ / name); }
  // The arguments leave out the program's name. With the default options standard output is
  // captured in the result; tests of redirected or closed output pass their own.
  RunResult Run(const std::vector<std::string>& arguments, const kit::RunOptions& options = {}) {
    return kit::RunZarnel(dir_.path(), arguments, options);
  }

  kit::TempDir dir_;
};

// ---------------------------------------------------------------------------------------------
// The usage text and the numbered errors.

struct UsageCase {
  // Names the test through kit::ByName, so it has to differ from the other names in its suite.
  const char* name;
  std::vector<std::string> arguments;
};

// Driver already derives from testing::Test, so the parameter is added with WithParamInterface and
// not with TestWithParam, which would bring in a second Test base.
class UsageText : public Driver, public testing::WithParamInterface<UsageCase> {};

TEST_P(UsageText, WithoutASnapshotNameWritesTheUsageTextAfterTheBanner) {
  // The snapshot is present in each case, so the usage text is due to the arguments alone and not
  // to a missing file.
  Put("GAME.SNA", SmallSna());
  const RunResult result = Run(GetParam().arguments);
  EXPECT_EQ(result.out, std::string(kBanner) + kUsage);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  // Guards the case that gives -OX.TXT: a listing name without a snapshot name creates nothing.
  EXPECT_FALSE(Exists("X.TXT"));
}

// A later -I replaces an earlier one even when it is empty, so -IGAME.SNA followed by -I ends up
// without a name.
INSTANTIATE_TEST_SUITE_P(
    Driver, UsageText,
    testing::Values(UsageCase{"no arguments", {}}, UsageCase{"-I without a name", {"-I"}},
                    UsageCase{"-O alone", {"-OX.TXT"}},
                    UsageCase{"the name in an argument of its own", {"-I", "GAME.SNA"}},
                    UsageCase{"-A alone", {"-A"}},
                    UsageCase{"a later empty -I", {"-IGAME.SNA", "-I"}},
                    UsageCase{"the name without -I", {"GAME.SNA"}}),
    kit::ByName);

// Byte 30 is the low byte of the extra header's length and the high byte after it stays 0, so
// length has to be below 256. Forty bytes also match neither raw size, 49179 nor 49190.
Bytes Z80WithHeaderLength(int length) {
  Bytes file(40, 0);
  file[30] = static_cast<std::uint8_t>(length);
  return file;
}

struct ErrorCase {
  const char* name;
  std::string file;  // the name the snapshot is stored under; empty for none
  Bytes bytes;
  // May hold several arguments with single spaces between them; the test splits them and adds the
  // -O itself.
  std::string argument;
  std::string error;
  int status;
  std::string err = "";  // standard error: empty but for a .Z80 version that is not read
};

// A directory opens like a file but cannot be read: it is not found, whatever its name.
TEST_F(Driver, DirectoryAsSnapshotIsNotFound) {
  // Both names are tried because the ending can lead to a different loader, and the answer has to
  // be the same.
  for (const std::string name : {"GAME.SNA", "GAME.Z80"}) {
    SCOPED_TRACE(name);
    kit::TempDir dir;
    ASSERT_EQ(::mkdir((dir / name).c_str(), 0755), 0);
    const RunResult result = kit::RunZarnel(dir.path(), {"-I" + name, "-OOUT.TXT"});
    EXPECT_EQ(result.out, std::string(kBanner) + "Error: File not found.\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(FileExists(dir / "OUT.TXT"));
  }
}

std::vector<ErrorCase> NumberedErrorCases() {
  Bytes no_signature = SmallSna();
  // In a .SNA file the memory from 0x4000 follows a 27-byte header, so address 0x9437 is byte 27 +
  // 0x5437 = 21586. Changing this one byte is enough to have the game refused.
  no_signature[27 + 0x9437 - 0x4000] = 15;
  Bytes sp_no_signature = SmallSp();
  // The .SP header takes 38 bytes, which puts the same address at byte 21597.
  sp_no_signature[38 + 0x9437 - 0x4000] = 0;
  Bytes too_long = SmallSna();
  // One byte more than a .SNA file has, so the size matches no raw format, and the name offers no
  // .Z80 instead.
  too_long.push_back(0);
  const std::string not_found = "Error: File not found.\n";
  const std::string not_a_snapshot = "Error: Must be a .SP, .SNA or .Z80 file.\n";
  const std::string not_paw = "Error: It doesn't seem to be a PAW game.\n";
  // Names are upper-cased before use, so game.sna is not found through -igame.sna where the file
  // system tells the cases apart. The two 40-byte files differ only in name: GAME.Z80.OLD has .Z80
  // within it and gets as far as the version check, status 5, while GAME.Z8 stops at status 2.
  return {
      {"missing", "", {}, "-IGAME.SNA", not_found, 1},
      {"only in lower case", "game.sna", SmallSna(), "-igame.sna", not_found, 1},
      {"last -I wins", "GAME.SNA", SmallSna(), "-IGAME.SNA -IOTHER.SNA", not_found, 1},
      {"49180 bytes", "GAME.SNA", too_long, "-IGAME.SNA", not_a_snapshot, 2},
      {"empty", "GAME.SNA", {}, "-IGAME.SNA", not_a_snapshot, 2},
      {"no .Z80", "GAME.Z8", Z80WithHeaderLength(99), "-IGAME.Z8", not_a_snapshot, 2},
      {"signature 15", "GAME.SNA", no_signature, "-IGAME.SNA", not_paw, 3},
      {"signature 0", "GAME.SP", sp_no_signature, "-IGAME.SP", not_paw, 3},
      {".Z80 inside the name", "GAME.Z80.OLD", Z80WithHeaderLength(99), "-IGAME.Z80.OLD",
       "Error: The .Z80 format version of this file is not valid.\n", 5,
       "zarnel: 'GAME.Z80.OLD': a .Z80 file of no known version: header length 99, not 23 "
       "(version 2) or 54 (version 3); zarnel-export reads it as it is: zarnel-export "
       "GAME.Z80.OLD; or convert it with: snapconv GAME.Z80.OLD GAME.Z80.OLD.SNA\n"},
  };
}

class NumberedErrors : public testing::TestWithParam<ErrorCase> {};

// Runs each case twice, first without a listing in place and then over an older one, because
// creating a file and truncating one are separate ways to leave a trace.
TEST_P(NumberedErrors, EndTheRunBeforeAnyListingIsOpened) {
  const ErrorCase& c = GetParam();
  kit::TempDir dir;
  if (!c.file.empty()) kit::WriteFile(dir / c.file, c.bytes);
  std::vector<std::string> arguments;
  // Cuts the argument at its spaces, so "-IGAME.SNA -IOTHER.SNA" gives two. For the last piece end
  // is npos: substr() takes all that is left, and the loop stops before the wrapped end + 1 is
  // used.
  for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
    end = c.argument.find(' ', at);
    arguments.push_back(c.argument.substr(at, end - at));
  }
  arguments.push_back("-OOUT.TXT");

  RunResult result = kit::RunZarnel(dir.path(), arguments);
  EXPECT_EQ(result.out, kBanner + c.error);
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.status, c.status);
  EXPECT_FALSE(FileExists(dir / "OUT.TXT")) << "a failed run created the listing";

  kit::WriteFile(dir / "OUT.TXT", std::string("an older listing\n"));
  result = kit::RunZarnel(dir.path(), arguments);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(ReadFile(dir / "OUT.TXT"), "an older listing\n") << "a failed run touched it";
  // The "missing" case stores no snapshot and has nothing to compare; the others must find theirs
  // unchanged after both runs.
  if (!c.file.empty()) {
    EXPECT_EQ(ReadFile(dir / c.file), std::string(c.bytes.begin(), c.bytes.end()));
  }
}

INSTANTIATE_TEST_SUITE_P(Driver, NumberedErrors, testing::ValuesIn(NumberedErrorCases()),
                         kit::ByName);

// ---------------------------------------------------------------------------------------------
// Choosing the loader, and the shown name.

struct RawCase {
  Bytes bytes;
  std::string file;      // where the snapshot is stored
  std::string argument;  // what -I is given
  std::string shown;     // between "Analizando [" and "]"
  std::string head;      // after "PAW Database : "
};

TEST_F(Driver, RawSizesAreLoadedRawWhateverTheName) {
  // Upper case, because the whole path given to -I is upper-cased and not just the last name in
  // it.
  ASSERT_EQ(::mkdir((dir_ / "GAMES").c_str(), 0755), 0);
  // The shown name is the upper-cased one up to its first dot, and is empty when it starts with a
  // dot or has none: a.b.c gives A, while ./GAME.SNA and SAVE give nothing. The listing's head
  // keeps the whole name.
  const RawCase cases[] = {
      {SmallSna(), "GAME.SNA", "GAME.SNA", "GAME", "GAME.SNA"},
      {SmallSp(), "GAME.SP", "GAME.SP", "GAME", "GAME.SP"},
      // 49179 and 49190 bytes: never the .Z80 loader
      {SmallSna(), "GAME.Z80", "GAME.Z80", "GAME", "GAME.Z80"},
      {SmallSp(), "GAME.Z80", "GAME.Z80", "GAME", "GAME.Z80"},
      {SmallSp(), "GAME.SNA", "GAME.SNA", "GAME", "GAME.SNA"},
      {SmallSp(), "SAVE", "SAVE", "", "SAVE"},
      {SmallSna(), "GAME.SNA", "./GAME.SNA", "", "./GAME.SNA"},
      {SmallSna(), "GAMES/ONE.SNA", "GAMES/ONE.SNA", "GAMES/ONE", "GAMES/ONE.SNA"},
      {SmallSna(), "A.B.C", "a.b.c", "A", "A.B.C"},
  };
  // Keeps the first case's listing without its head, the one part that depends on the name. The
  // later cases have to equal it byte for byte.
  std::string rest_of_first;
  for (const RawCase& c : cases) {
    SCOPED_TRACE(c.argument);
    Put(c.file, c.bytes);
    const RunResult result = Run({"-I" + c.argument, "-OOUT.TXT"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(StartsWith(result.out, std::string(kBanner) + "\nAnalizando [" + c.shown +
                                           "]\nChecking general data...\n"))
        << result.out;
    EXPECT_TRUE(EndsWith(result.out, "\nOk. Finished.\n")) << result.out;

    std::string listing = Read("OUT.TXT");
    const std::string head = Head(c.head);
    // An ASSERT, because the erase below cuts off head.size() characters and would remove the
    // wrong text from a listing that began differently.
    ASSERT_TRUE(StartsWith(listing, head + kSmallGeneralData + kSeparator + "\n\n")) << listing;
    // The same image whichever format and name it came under.
    listing.erase(0, head.size());
    if (rest_of_first.empty()) rest_of_first = listing;
    EXPECT_EQ(listing, rest_of_first);
    ::unlink((dir_ / c.file).c_str());
  }
}

// ---------------------------------------------------------------------------------------------
// The command line, end to end.

TEST_F(Driver, OptionEdgeCases) {
  kit::PawGame other = SmallGame();
  // The ink is the only difference, 6 instead of 2, so its line in the listing tells which
  // snapshot was read.
  other.colours.ink = 6;
  Put("A.SNA", SmallSna());
  Put("B.SNA", kit::Sna(kit::Lay(other)));
  // The plain run, used below as the measure for the runs whose extra options should change
  // nothing.
  const std::string a_listing = Run({"-IA.SNA"}).out;
  ASSERT_TRUE(StartsWith(a_listing, std::string(kBanner) + "\n\nAnalizando [A]\n")) << a_listing;

  const RunResult b = Run({"-IA.SNA", "-IB.SNA"});
  EXPECT_EQ(b.status, 0);
  EXPECT_NE(b.out.find("PAW Database : B.SNA\n"), std::string::npos);
  EXPECT_NE(b.out.find("Default ink color                    6\n"), std::string::npos);

  // Back to standard output.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"-IA.SNA", "-OX.TXT", "-O"}, {"-IA.SNA", "-O-"}, {"-X", "-", "GAME.SNA", "-IA.SNA"}}) {
    // An empty -O cancels the earlier name, -O- means standard output, and an unknown option, a
    // lone - and a bare name are passed over.
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const RunResult result = Run(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, a_listing);
    // None of these words may turn into a file: not the cancelled listing name, not the dash, and
    // not the bare name, which this test never stored.
    EXPECT_FALSE(Exists("X.TXT"));
    EXPECT_FALSE(Exists("-"));
    EXPECT_FALSE(Exists("GAME.SNA"));
  }

  // -A with anything after it.
  const RunResult with_a = Run({"-IA.SNA", "-A"});
  EXPECT_EQ(with_a.status, 0);
  // Only the letter after the dash counts, in either case and either position.
  EXPECT_EQ(Run({"-AXYZ", "-IA.SNA"}).out, with_a.out);
  EXPECT_EQ(Run({"-IA.SNA", "-axyz"}).out, with_a.out);
  EXPECT_NE(with_a.out, a_listing) << "-A added no Compression data section";

  // Lower-case options and names.
  const RunResult lower = Run({"-ia.sna", "-ogame.txt", "-a"});
  // Shows the upper-casing on both sides: a.sna finds A.SNA, and game.txt is written as GAME.TXT.
  // The checks need a file system that keeps the cases apart.
  EXPECT_EQ(lower.status, 0);
  EXPECT_TRUE(Exists("GAME.TXT"));
  EXPECT_FALSE(Exists("game.txt"));
  EXPECT_TRUE(StartsWith(Read("GAME.TXT"), Head("A.SNA")));
  const RunResult upper = Run({"-IA.SNA", "-OUPPER.TXT", "-A"});
  EXPECT_EQ(lower.out, upper.out);
  EXPECT_EQ(Read("GAME.TXT"), Read("UPPER.TXT"));
}

TEST_F(Driver, A300CharacterArgumentNamesA253CharacterFile) {
  // The name has 249 + 4 = 253 characters, and with -I before it and 45 X after it the argument
  // has 2 + 253 + 45 = 300. The file is found because the argument is cut after 255 characters,
  // which drops just the X.
  const std::string name = std::string(249, 'N') + ".SNA";
  Put(name, SmallSna());
  const std::string argument = "-I" + name + std::string(45, 'X');
  ASSERT_EQ(argument.size(), 300u);
  const RunResult result = Run({argument, "-OOUT.TXT"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(StartsWith(result.out,
                         kBanner + std::string("\nAnalizando [") + std::string(249, 'N') + "]\n"));
  EXPECT_TRUE(StartsWith(Read("OUT.TXT"), Head(name) + kSmallGeneralData));
}

// ---------------------------------------------------------------------------------------------
// Where the listing goes.

TEST_F(Driver, WithoutOListingAndProgressLinesShareStandardOutputInOrder) {
  Put("GAME.SNA", SmallSna());
  const RunResult result = Run({"-IGAME.SNA"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // The two kinds of line cross here: the listing's first empty line comes out before Analizando,
  // and its title only after it.
  const std::string frame = std::string(kBanner) +
                            "\n"  // the listing's first line
                            "\n"  // the progress empty line
                            "Analizando [GAME]\n"
                            "PAW Database : GAME.SNA\n"
                            "\n"
                            "Extracted by Zarnel 0.2 Beta\n"
                            "\n"
                            "Checking general data...\n" +
                            kSmallGeneralData + kSeparator + "\n";
  EXPECT_TRUE(StartsWith(result.out, frame)) << result.out;
  EXPECT_TRUE(EndsWith(result.out, "\nOk. Finished.\n")) << result.out;
  // 14 is "Ok. Finished." with its line feed. As find() gives the first match, this also shows
  // that the line comes only once.
  EXPECT_EQ(result.out.find("Ok. Finished."), result.out.size() - 14);
}

TEST_F(Driver, WithOTheListingFileHoldsTheListingAndStandardOutputTheRest) {
  Put("GAME.SNA", SmallSna());
  Put("OUT.TXT", std::string(100000, 'x'));  // an older, longer file is truncated
  const RunResult result = Run({"-IGAME.SNA", "-OOUT.TXT"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(StartsWith(result.out, std::string(kBanner) + "\n"
                                                            "Analizando [GAME]\n"
                                                            "Checking general data...\n"))
      << result.out;
  EXPECT_TRUE(EndsWith(result.out, "\nOk. Finished.\n")) << result.out;
  // These two titles belong to the listing, so finding one here would mean that listing text went
  // to the wrong stream.
  EXPECT_EQ(result.out.find("PAW Database"), std::string::npos);
  EXPECT_EQ(result.out.find("General data"), std::string::npos);

  const std::string listing = Read("OUT.TXT");
  EXPECT_TRUE(StartsWith(listing, Head("GAME.SNA") + kSmallGeneralData + kSeparator + "\n\n"))
      << listing;
  // A run to a new file gives the measure: anything left of the old 100000 characters would make
  // the two listings differ.
  ASSERT_EQ(Run({"-IGAME.SNA", "-ONEW.TXT"}).status, 0);
  EXPECT_EQ(listing, Read("NEW.TXT"));
}

struct GeneralDataCase {
  const char* name;
  kit::PawGame game;
  const char* general_data;
};

class GeneralData : public Driver, public testing::WithParamInterface<GeneralDataCase> {};

TEST_P(GeneralData, TakesFifteenLinesAndTheTwentyFirstIsTheSeparator) {
  Put("GAME.SNA", kit::Sna(kit::Lay(GetParam().game)));
  ASSERT_EQ(Run({"-IGAME.SNA", "-OOUT.TXT"}).status, 0);
  const std::vector<std::string> lines = Lines(Read("OUT.TXT"));
  // An ASSERT, because lines[21] is read below and needs 22 lines to exist.
  ASSERT_GE(lines.size(), 22u);
  std::string section;
  for (std::size_t i = 5; i < 20; ++i) section += lines[i] + "\n";
  EXPECT_EQ(section, GetParam().general_data);
  EXPECT_EQ(lines[20], kSeparator);
  EXPECT_EQ(lines[21], "");
}

INSTANTIATE_TEST_SUITE_P(
    Driver, GeneralData,
    testing::Values(GeneralDataCase{"a small game", SmallGame(), kSmallGeneralData},
                    GeneralDataCase{"an empty game", kit::PawGame{}, kEmptyGeneralData}),
    kit::ByName);

// Whatever the sections write, the run without -O writes the banner, then the lines of the
// listing file and of the progress (as written with -O) merged each in its order, then
// "Ok. Finished.".
TEST_F(Driver, StandardOutputIsTheListingMergedWithTheProgressLines) {
  Put("GAME.SNA", kit::Sna(kit::Lay(kit::DemoGame())));
  // The empty string goes to the program as an argument of its own and changes nothing.
  for (const std::string abrev : {"", "-A"}) {
    SCOPED_TRACE(abrev);
    const RunResult together = Run({"-IGAME.SNA", abrev});
    const RunResult apart = Run({"-IGAME.SNA", abrev, "-OOUT.TXT"});
    ASSERT_EQ(together.status, 0);
    ASSERT_EQ(apart.status, 0);
    const std::vector<std::string> listing = Lines(Read("OUT.TXT"));
    std::vector<std::string> progress = Lines(apart.out);
    std::vector<std::string> merged = Lines(together.out);
    // Makes room for taking off the first and last line below, with at least one progress line
    // left between them.
    ASSERT_GE(progress.size(), 3u);
    ASSERT_GE(merged.size(), 2u);
    EXPECT_EQ(merged.front(), "ZARNEL 0.2 Beta");
    EXPECT_EQ(progress.front(), "ZARNEL 0.2 Beta");
    EXPECT_EQ(merged.back(), "Ok. Finished.");
    EXPECT_EQ(progress.back(), "Ok. Finished.");
    // The first and last lines have been checked in their places, so only those between go through
    // the merge. The braces build a new vector from the range before it replaces the old one.
    progress = {progress.begin() + 1, progress.end() - 1};
    merged = {merged.begin() + 1, merged.end() - 1};
    EXPECT_TRUE(IsInterleaving(merged, progress, listing));
  }
}

// ---------------------------------------------------------------------------------------------
// Failures of the listing file and of standard output.

struct CannotCreateCase {
  const char* name;
  std::string output;  // the -O value
  std::string named;   // the name the message gives
};

class ListingNotCreated : public Driver, public testing::WithParamInterface<CannotCreateCase> {};

TEST_P(ListingNotCreated, IsReportedWithStatus73) {
  const Bytes snapshot = SmallSna();
  Put("GAME.SNA", snapshot);
  // The directory that one of the cases names as its listing.
  ASSERT_EQ(::mkdir((dir_ / "SUB").c_str(), 0755), 0);
  ASSERT_EQ(::link((dir_ / "GAME.SNA").c_str(), (dir_ / "LINK.SNA").c_str()), 0);
  ASSERT_EQ(::symlink("GAME.SNA", (dir_ / "SYMLINK.SNA").c_str()), 0);
  const RunResult result = Run({"-IGAME.SNA", "-O" + GetParam().output});
  EXPECT_EQ(result.status, 73);
  // The banner is out before the listing is opened, and no progress line follows it.
  EXPECT_EQ(result.out, kBanner);
  EXPECT_TRUE(StartsWith(result.err, "zarnel: ")) << result.err;
  EXPECT_NE(result.err.find("'" + GetParam().named + "'"), std::string::npos) << result.err;
  // The first line feed is also the last character, so one inside a file name cannot split the
  // message.
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  EXPECT_EQ(Read("GAME.SNA"), std::string(snapshot.begin(), snapshot.end()));
  EXPECT_FALSE(Exists("NODIR"));
}

// A control character in a name is shown the shell's way: the quote closes, the escape follows in
// $'...', and the quote opens again. /dev/full turns into /DEV/FULL, which does not lead to the
// device, so it fails on opening and not on writing.
INSTANTIATE_TEST_SUITE_P(
    Driver, ListingNotCreated,
    testing::Values(CannotCreateCase{"in a missing directory", "NODIR/OUT.TXT", "NODIR/OUT.TXT"},
                    CannotCreateCase{"a directory", "SUB", "SUB"},
                    CannotCreateCase{"upper-cased like every name", "/dev/full", "/DEV/FULL"},
                    CannotCreateCase{"a name with a line end and a terminal escape",
                                     "nodir/a\nb\x1b[2J", "NODIR/A'$'\\n''B'$'\\033''[2J"}),
    kit::ByName);

// A listing, or a standard output, that is the snapshot itself: nothing is written, not even the
// banner, and the snapshot stays byte for byte as it was. The fault: ">>GAME.SNA" appended the
// whole listing to the snapshot with status 0, "1<>GAME.SNA" wrote it over the snapshot's start,
// and "-O/DEV/STDOUT >>GAME.SNA" gave 73 after it had appended the banner.
enum class Stdout { kCaptured, kAppendedToSnapshot, kReadWriteOnSnapshot, kAppendedToLink };

struct OnTheSnapshotCase {
  const char* name;
  std::vector<std::string> arguments;
  Stdout stdout_is;
  std::string message;  // standard error, after "zarnel: "
};

class OnTheSnapshot : public Driver, public testing::WithParamInterface<OnTheSnapshotCase> {};

TEST_P(OnTheSnapshot, WritesNothingAndGives73) {
  const OnTheSnapshotCase& c = GetParam();
  const Bytes snapshot = SmallSna();
  Put("GAME.SNA", snapshot);
  // Has to exist for SUB/../GAME.SNA to lead back to the snapshot.
  ASSERT_EQ(::mkdir((dir_ / "SUB").c_str(), 0755), 0);
  // The links and the path through SUB reach the same file under other names, so comparing names
  // alone would not find it.
  ASSERT_EQ(::link((dir_ / "GAME.SNA").c_str(), (dir_ / "LINK.SNA").c_str()), 0);
  ASSERT_EQ(::symlink("GAME.SNA", (dir_ / "SYMLINK.SNA").c_str()), 0);
  kit::RunOptions options;
  if (c.stdout_is != Stdout::kCaptured) {
    // The appending and the read-write case share the snapshot's path and differ only in how it is
    // opened, which the two flags below set; just one of them is true at a time.
    options.stdout_path = dir_ / (c.stdout_is == Stdout::kAppendedToLink ? "LINK.SNA" : "GAME.SNA");
    options.stdout_append = c.stdout_is != Stdout::kReadWriteOnSnapshot;
    options.stdout_read_write = c.stdout_is == Stdout::kReadWriteOnSnapshot;
  }
  const RunResult result = Run(c.arguments, options);
  EXPECT_EQ(result.status, 73);
  // Holds as well where only the listing is the snapshot, so the check comes before the banner. In
  // ListingNotCreated the banner is already out.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "zarnel: " + c.message + "\n");
  // Compared inside EXPECT_TRUE, so a failure prints the short message and not both 49179-byte
  // texts.
  EXPECT_TRUE(Read("GAME.SNA") == std::string(snapshot.begin(), snapshot.end()))
      << "the snapshot was written";
  // Matters for the case that gives -OOUT.TXT: the listing is a file apart, but it must not be
  // created when standard output is refused.
  EXPECT_FALSE(Exists("OUT.TXT"));
}

// Starts with a space because each case puts "the listing" and its name in front. The snapshot
// keeps its -I name here, whichever link the listing went through.
constexpr char kListingItself[] = " is the snapshot 'GAME.SNA' itself; it is left untouched";
constexpr char kStdoutItself[] =
    "standard output is the snapshot 'GAME.SNA' itself; it is left untouched";

// The listing is named by its path as given but upper-cased, so -O./game.sna is reported as
// ./GAME.SNA. In the last case listing and standard output both lead to the snapshot, and the
// message speaks of standard output.
INSTANTIATE_TEST_SUITE_P(
    Driver, OnTheSnapshot,
    testing::Values(OnTheSnapshotCase{"listing named as the snapshot",
                                      {"-IGAME.SNA", "-OGAME.SNA"},
                                      Stdout::kCaptured,
                                      std::string("the listing 'GAME.SNA'") + kListingItself},
                    OnTheSnapshotCase{"listing in lower case",
                                      {"-IGAME.SNA", "-O./game.sna"},
                                      Stdout::kCaptured,
                                      std::string("the listing './GAME.SNA'") + kListingItself},
                    OnTheSnapshotCase{
                        "listing by a longer path",
                        {"-IGAME.SNA", "-OSUB/../GAME.SNA"},
                        Stdout::kCaptured,
                        std::string("the listing 'SUB/../GAME.SNA'") + kListingItself},
                    OnTheSnapshotCase{"listing by a hard link",
                                      {"-IGAME.SNA", "-OLINK.SNA"},
                                      Stdout::kCaptured,
                                      std::string("the listing 'LINK.SNA'") + kListingItself},
                    OnTheSnapshotCase{"listing by a symbolic link",
                                      {"-IGAME.SNA", "-OSYMLINK.SNA"},
                                      Stdout::kCaptured,
                                      std::string("the listing 'SYMLINK.SNA'") + kListingItself},
                    OnTheSnapshotCase{"standard output appended",
                                      {"-IGAME.SNA", "-A"},
                                      Stdout::kAppendedToSnapshot,
                                      kStdoutItself},
                    OnTheSnapshotCase{"standard output read and written",
                                      {"-IGAME.SNA"},
                                      Stdout::kReadWriteOnSnapshot,
                                      kStdoutItself},
                    OnTheSnapshotCase{"standard output appended to a hard link",
                                      {"-IGAME.SNA"},
                                      Stdout::kAppendedToLink,
                                      kStdoutItself},
                    OnTheSnapshotCase{"standard output appended, listing to a file",
                                      {"-IGAME.SNA", "-OOUT.TXT"},
                                      Stdout::kAppendedToSnapshot,
                                      kStdoutItself},
                    OnTheSnapshotCase{"standard output appended, listing to /DEV/STDOUT",
                                      {"-IGAME.SNA", "-O/dev/stdout"},
                                      Stdout::kAppendedToSnapshot,
                                      kStdoutItself}),
    kit::ByName);

struct FailCase {
  const char* name;
  std::vector<std::string> arguments;
  bool stdout_closed;
  const char* stdout_path;  // empty for a file of the test's own
  // A part that standard error must contain: the listing's name in quotes, or the words for
  // standard output.
  std::string message;
};

class FailedWrite : public Driver, public testing::WithParamInterface<FailCase> {
 protected:
  void SetUp() override {
    Put("GAME.SNA", SmallSna());
    // A name given to -O is upper-cased, so /dev/full cannot be reached directly; this upper-case
    // link leads there. The device can be opened, but writing to it fails for lack of space.
    ASSERT_EQ(::symlink("/dev/full", (dir_ / "FULL").c_str()), 0);
  }
};

// Status 74 is for output that fails when written, where ListingNotCreated expects 73 for a
// listing that cannot be opened.
TEST_P(FailedWrite, IsReportedWithStatus74AndNoOkFinished) {
  const FailCase& c = GetParam();
  kit::RunOptions options;
  options.stdout_closed = c.stdout_closed;
  options.stdout_path = c.stdout_path;
  const RunResult result = Run(c.arguments, options);
  EXPECT_EQ(result.status, 74);
  // Tells most where only the listing fails, since standard output still works there and could
  // carry the line.
  EXPECT_EQ(result.out.find("Ok. Finished."), std::string::npos);
  EXPECT_TRUE(StartsWith(result.err, "zarnel: ")) << result.err;
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
}

// The last case gives no arguments: the usage text normally ends with status 0, but not when it
// could not be written.
INSTANTIATE_TEST_SUITE_P(
    Driver, FailedWrite,
    testing::Values(
        FailCase{"listing on a full disk", {"-IGAME.SNA", "-OFULL"}, false, "", "'FULL'"},
        FailCase{"standard output on a full disk",
                 {"-IGAME.SNA"},
                 false,
                 "/dev/full",
                 "standard output"},
        FailCase{"standard output closed", {"-IGAME.SNA"}, true, "", "standard output"},
        FailCase{"usage text on a full disk", {}, false, "/dev/full", "standard output"}),
    kit::ByName);

// With the listing on a full disk, standard output still carries the progress lines.
TEST_F(Driver, AListingOnAFullDiskLeavesTheProgressLinesOnStandardOutput) {
  Put("GAME.SNA", SmallSna());
  ASSERT_EQ(::symlink("/dev/full", (dir_ / "FULL").c_str()), 0);
  const RunResult full = Run({"-IGAME.SNA", "-OFULL"});
  // Only the start is compared, because how many progress lines follow depends on when the
  // listing's buffer is first written out.
  EXPECT_TRUE(StartsWith(full.out, std::string(kBanner) + "\nAnalizando [GAME]\n")) << full.out;
}

// The fault: a listing whose write had failed went on to its end, every section and every
// progress line, for a listing that could no longer be written. Its first 64 KB fill the
// stream's buffer within the Messages section; that first write fails and ends the work.
TEST_F(Driver, AFailedListingWriteNoLongerRunsTheSectionsAfterIt) {
  Put("GAME.SNA", kit::Sna(kit::Lay(kit::LongMessagesGame())));
  ASSERT_EQ(::symlink("/dev/full", (dir_ / "FULL").c_str()), 0);
  const RunResult result = Run({"-IGAME.SNA", "-OFULL", "-A"});
  EXPECT_EQ(result.status, 74);
  // A section's progress line comes before the section's text, so Messages is still named though
  // its text fails. The sections after it are not announced, and neither is the compression data
  // that -A asks for.
  EXPECT_EQ(result.out, std::string(kBanner) +
                            "\n"
                            "Analizando [GAME]\n"
                            "Checking general data...\n"
                            "Extracting vocabulary\n"
                            "Extracting 40 message(s)\n");
  EXPECT_TRUE(StartsWith(result.err, "zarnel: cannot write the listing to 'FULL': ")) << result.err;
}

}  // namespace
}  // namespace zarnel
