// .Z80 files written by snapconv (fuse-emulator-utils), an encoder that owes nothing to this
// project: converted from a .SNA made by the kit, each must load to exactly the image the .SNA
// holds, and list exactly as the .SNA does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "snapshot/z80load/z80load.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/case_name.h"
#include "tests/kit/noise.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

extern char** environ;

namespace zarnel {
namespace {

using kit::PrintTo;

using kit::Bytes;

// Runs a program to its end with its output in log; returns its exit status, -1 if it did not
// exit normally.
int RunProgram(std::vector<std::string> arguments, const std::string& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Block {
  int page;
  int data_length;
};

// The blocks of a version 3 file, as their headers give them.
std::vector<Block> Blocks(const Bytes& file) {
  std::vector<Block> blocks;
  std::size_t at = 32 + 54;
  while (at + 3 <= file.size()) {
    const int length = file[at] + 256 * file[at + 1];
    blocks.push_back({file[at + 2], length});
    at += 3 + (length == kit::kZ80Plain ? 16384 : static_cast<std::size_t>(length));
  }
  EXPECT_EQ(at, file.size()) << "the last block does not end with the file";
  return blocks;
}

std::vector<int> Pages(const std::vector<Block>& blocks, bool plain) {
  std::vector<int> pages;
  for (const Block& block : blocks) {
    if ((block.data_length == kit::kZ80Plain) == plain) pages.push_back(block.page);
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

// The listing of a snapshot without its head line, which names the file: checked here.
std::string Body(const std::string& listing, const std::string& name) {
  const std::string head = "\nPAW Database : " + name + "\n";
  EXPECT_EQ(listing.substr(0, head.size()), head);
  return listing.substr(std::min(head.size(), listing.size()));
}

// The demo game, with a picture on the screen (which only the .Z80 carries: the .SNA loader
// skips 0x4000 to 0x5BFF).
Spectrum DemoWithAPicture() {
  Spectrum image = kit::Lay(kit::DemoGame());
  for (std::int32_t address = 0x4000; address < 0x5B00; ++address) {
    kit::Poke(image, address, (address & 0x1F) < 16 ? 0xF0 : 0x0F);
  }
  return image;
}

// The demo game laid out in page 5, with page 4 all noise but the header bytes at 0x9437 to
// 0x944D, so that snapconv stores it uncompressed. From 0x9450 that noise is the vocabulary:
// the game's words, then words of noise to the top of the page, so that the listing shows
// what the uncompressed block holds.
Spectrum NoisyPage4() {
  kit::PawGame game = kit::DemoGame();
  game.first_table = 0xC000;
  Spectrum image = kit::Lay(game);
  kit::Noise noise(2024);
  for (std::int32_t address = 0x8000; address < 0xC000; ++address) {
    if (address < 0x9437 || address > 0x944D) kit::Poke(image, address, noise.Next());
  }
  std::int32_t entry = 0x9450;
  kit::Dpoke(image, 0xFFE5, entry);
  for (const kit::Word& word : game.vocabulary) {
    std::string text = word.text;
    text.resize(5, ' ');
    for (int i = 0; i < 5; ++i)
      kit::Poke(image, entry + i, 255 - static_cast<unsigned char>(text[i]));
    kit::Poke(image, entry + 5, word.number);
    kit::Poke(image, entry + 6, word.type);
    entry += 7;
  }
  for (; entry + 7 < 0xC000; entry += 7) {  // noise words: the first byte is never 0
    if (image.Peek(entry) == 0) kit::Poke(image, entry, 1);
  }
  kit::Poke(image, entry, 0);  // the end of the vocabulary
  return image;
}

struct Conversion {
  const char* name;
  std::function<Spectrum()> image;
  std::vector<std::string> flags;  // snapconv's options
  std::vector<int> plain_pages;    // the pages it stores as 0xFFFF blocks
};

// Tests that run snapconv, found on PATH.
class WithSnapconv : public testing::Test {
 protected:
  void SetUp() override {
    snapconv_ = kit::FindProgram("snapconv");
    if (!snapconv_.empty()) return;
    // CI installs it, so there a missing snapconv is a failure; elsewhere the test is reported
    // as skipped, with the way to install it.
    if (std::getenv("CI") == nullptr) {
      GTEST_SKIP() << "snapconv is not installed: the .Z80 files of a real encoder go untested. "
                      "Install it with apt-get install fuse-emulator-utils.";
    }
    FAIL() << "snapconv is not installed, so the .Z80 loader cannot be checked against a real "
              "encoder. Install it with apt-get install fuse-emulator-utils.";
  }

  std::string snapconv_;
};

class Snapconv : public WithSnapconv, public testing::WithParamInterface<Conversion> {
 protected:
  // Converts dir/GAME.SNA to dir/GAME.Z80 and returns the new file.
  Bytes Convert(const kit::TempDir& dir, const std::vector<std::string>& flags) {
    std::vector<std::string> arguments = {snapconv_};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    arguments.push_back(dir / "GAME.SNA");
    arguments.push_back(dir / "GAME.Z80");
    const int status = RunProgram(arguments, dir / "snapconv.log");
    EXPECT_EQ(status, 0) << kit::ReadFile(dir / "snapconv.log");
    const std::string file =
        kit::FileExists(dir / "GAME.Z80") ? kit::ReadFile(dir / "GAME.Z80") : "";
    return Bytes(file.begin(), file.end());
  }
};

TEST_P(Snapconv, ConvertedFilesLoadAndListExactlyAsTheirSna) {
  const Conversion& c = GetParam();
  const Spectrum image = c.image();
  // The program counter sits at the stack top, 0xFF00 (the SP of the kit's .SNA header): it is
  // 0 there, and stays 0 whether a converter leaves the bytes it pops or clears them.
  ASSERT_EQ(image.Dpeek(0xFF00), 0);
  kit::TempDir dir;
  kit::WriteFile(dir / "GAME.SNA", kit::Sna(image));
  const Bytes z80 = Convert(dir, c.flags);
  ASSERT_GT(z80.size(), 35u);

  ASSERT_EQ(z80[30] + 256 * z80[31], kit::kZ80Version3);
  const std::vector<Block> blocks = Blocks(z80);
  std::vector<int> pages = Pages(blocks, false);
  const std::vector<int> plain = Pages(blocks, true);
  EXPECT_EQ(plain, c.plain_pages);
  pages.insert(pages.end(), plain.begin(), plain.end());
  std::sort(pages.begin(), pages.end());
  EXPECT_EQ(pages, (std::vector<int>{4, 5, 8}));

  Spectrum loaded;
  loaded.Ram().fill(0xAA);
  EXPECT_EQ(Loadz80(z80, loaded), kZ80Loaded);
  EXPECT_EQ(kit::FirstDifference(loaded, image), "");

  const kit::RunResult sna = kit::RunZarnel(dir.path(), {"-IGAME.SNA", "-OSNA.TXT"});
  const kit::RunResult z80_run = kit::RunZarnel(dir.path(), {"-IGAME.Z80", "-OZ80.TXT"});
  ASSERT_EQ(sna.status, 0) << sna.out << sna.err;
  EXPECT_EQ(z80_run.status, 0) << z80_run.out << z80_run.err;
  EXPECT_EQ(z80_run.out, sna.out);
  EXPECT_EQ(Body(kit::ReadFile(dir / "Z80.TXT"), "GAME.Z80"),
            Body(kit::ReadFile(dir / "SNA.TXT"), "GAME.SNA"));
}

INSTANTIATE_TEST_SUITE_P(
    Snapconv, Snapconv,
    testing::Values(Conversion{"the demo game", DemoWithAPicture, {}, {}},
                    Conversion{
                        "the demo game, stored uncompressed", DemoWithAPicture, {"-n"}, {4, 5, 8}},
                    Conversion{"a page of noise", NoisyPage4, {}, {4}},
                    Conversion{"a page of noise, compressed all the same", NoisyPage4, {"-c"}, {}}),
    kit::ByName);

// A .Z80 of a version that is not read: the command its message gives, run by the shell as it
// stands (the name quoted where it needs it), makes a .SNA that lists as the game does.
TEST_F(WithSnapconv, TheVersionMessagesCommandConvertsTheFile) {
  const Spectrum demo = kit::Lay(kit::DemoGame());
  const struct {
    const char* name;
    Bytes file;
  } files[] = {{"version 1", kit::Z80Version1File(demo)},
               {"version 3 of header length 55", kit::Z80File(demo, {.header_length = 55})}};
  kit::TempDir dir;
  kit::WriteFile(dir / "GAME.SNA", kit::Sna(demo));
  const kit::RunResult original = kit::RunZarnel(dir.path(), {"-IGAME.SNA", "-OGAME.TXT"});
  ASSERT_EQ(original.status, 0);
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    kit::WriteFile(dir / "MY GAME.Z80", file.file);
    ::unlink((dir / "MY GAME.SNA").c_str());
    const kit::RunResult refused = kit::RunZarnel(dir.path(), {"-IMY GAME.Z80"});
    EXPECT_EQ(refused.status, 5);
    const std::string lead = "convert it with: ";
    const std::size_t command = refused.err.find(lead);
    ASSERT_NE(command, std::string::npos) << refused.err;
    const std::string line = refused.err.substr(command + lead.size());
    EXPECT_EQ(line, "snapconv 'MY GAME.Z80' 'MY GAME.SNA'\n");
    const std::string shell =
        "cd '" + dir.path() + "' && " + line.substr(0, line.size() - 1) + " >snapconv.log 2>&1";
    EXPECT_EQ(std::system(shell.c_str()), 0) << kit::ReadFile(dir / "snapconv.log");
    const kit::RunResult converted = kit::RunZarnel(dir.path(), {"-IMY GAME.SNA", "-OMY.TXT"});
    EXPECT_EQ(converted.status, 0) << converted.out;
    EXPECT_EQ(Body(kit::ReadFile(dir / "MY.TXT"), "MY GAME.SNA"),
              Body(kit::ReadFile(dir / "GAME.TXT"), "GAME.SNA"));
  }
}

}  // namespace
}  // namespace zarnel
