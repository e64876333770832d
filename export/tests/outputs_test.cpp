// What zarnel-export does to the files it writes, run as a user runs it: an output that is an
// input is refused, an output is whole or the old file stays, and neither a signal nor a full
// disk leaves a temporary file or half a file behind.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "export/tests/support.h"
#include "output/output_file.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::exporter::test {
namespace {

using kit::PrintTo;
using kit::ReadFile;
using kit::WriteFile;

// Every name in a folder, dot files included, with the file's size.
std::vector<std::pair<std::string, off_t>> NamesIn(const std::string& folder) {
  std::vector<std::pair<std::string, off_t>> found;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status;
    const std::string path = folder + "/" + name;
    found.emplace_back(name, ::lstat(path.c_str(), &status) == 0 ? status.st_size : 0);
  }
  ::closedir(dir);
  return found;
}

std::vector<std::pair<std::string, off_t>> TemporariesIn(const std::string& folder) {
  std::vector<std::pair<std::string, off_t>> found = NamesIn(folder);
  std::erase_if(found, [](const auto& name) { return !IsTemporaryOutputName(name.first); });
  return found;
}

// ---------------------------------------------------------------------------------------------
// An output that is an input.

// How standard output is opened, as the shell opens it.
enum class Stdout { kCaptured, kAppended, kReadWrite };

// The single-file formats, the formats of an archive run, and those that write to standard
// output without --output.
const std::vector<std::string> kSingleFile = {"listing", "json", "dot", "html", "po"};
const std::vector<std::string> kArchive = {"jsonl", "sqlite"};
const std::vector<std::string> kJsonLines = {"jsonl"};
const std::vector<std::string> kSite = {"site"};

struct AliasCase {
  const char* name;
  const std::vector<std::string>* formats;
  std::vector<std::string> arguments;  // "F" for the format's -f option
  Stdout stdout_is = Stdout::kCaptured;
};

class OutputIsAnInput : public testing::TestWithParam<AliasCase> {
 protected:
  void SetUp() override {
    const Spectrum demo = kit::Lay(kit::DemoGame());
    WriteFile(dir_ / "a.sna", kit::Sna(demo));
    WriteFile(dir_ / "b.sna", kit::Sp(demo));
    ASSERT_EQ(::link((dir_ / "a.sna").c_str(), (dir_ / "hard.sna").c_str()), 0);
    ASSERT_EQ(::symlink("a.sna", (dir_ / "soft.sna").c_str()), 0);
  }
  kit::TempDir dir_;
};

// Every spelling of "the output is an input" gives 73, in every format, with every input byte
// for byte as it was and nothing on standard output. The faults: JSON Lines and SQLite dropped
// the input and wrote over it, with status 0.
TEST_P(OutputIsAnInput, GivesStatus73AndEveryInputStaysAsItWas) {
  const std::string a = ReadFile(dir_ / "a.sna");
  const std::string b = ReadFile(dir_ / "b.sna");
  for (const std::string& format : *GetParam().formats) {
    SCOPED_TRACE(format);
    std::vector<std::string> arguments = GetParam().arguments;
    for (std::string& argument : arguments) {
      if (argument == "F") argument = "-f" + format;
    }
    kit::RunOptions options;
    if (GetParam().stdout_is != Stdout::kCaptured) {
      options.stdout_path = dir_ / "a.sna";
      options.stdout_append = GetParam().stdout_is == Stdout::kAppended;
      options.stdout_read_write = GetParam().stdout_is == Stdout::kReadWrite;
    }
    const kit::RunResult ran = RunExportProgram(dir_.path(), arguments, options);
    EXPECT_EQ(ran.status, 73) << ran.err;
    EXPECT_TRUE(ran.out.empty());
    EXPECT_TRUE(ReadFile(dir_ / "a.sna") == a) << "a.sna was written";
    EXPECT_TRUE(ReadFile(dir_ / "b.sna") == b) << "b.sna was written";
    EXPECT_TRUE(TemporariesIn(dir_.path()).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputIsAnInput,
    testing::Values(
        AliasCase{"-o the snapshot", &kSingleFile, {"F", "a.sna", "-o", "a.sna"}},
        AliasCase{"-o a hard link", &kSingleFile, {"F", "a.sna", "-o", "hard.sna"}},
        AliasCase{"-o a symbolic link", &kSingleFile, {"F", "a.sna", "-o", "soft.sna"}},
        AliasCase{"-o by another path", &kSingleFile, {"F", "a.sna", "-o", "./././a.sna"}},
        AliasCase{"appended", &kSingleFile, {"F", "a.sna"}, Stdout::kAppended},
        AliasCase{"read and written", &kSingleFile, {"F", "soft.sna"}, Stdout::kReadWrite},
        AliasCase{"-o /dev/stdout appended",
                  &kSingleFile,
                  {"F", "a.sna", "-o", "/dev/stdout"},
                  Stdout::kAppended},
        AliasCase{"-o /proc/self/fd/1 read and written",
                  &kSingleFile,
                  {"F", "hard.sna", "-o", "/proc/self/fd/1"},
                  Stdout::kReadWrite},
        AliasCase{"archive -o an operand", &kArchive, {"F", "-o", "a.sna", "a.sna", "b.sna"}},
        AliasCase{"archive -o a hard link of an operand",
                  &kArchive,
                  {"F", "-o", "hard.sna", "a.sna", "b.sna"}},
        AliasCase{"archive -o a symbolic link of an operand",
                  &kArchive,
                  {"F", "-o", "soft.sna", "b.sna", "a.sna"}},
        AliasCase{"archive -o inside the walked tree", &kArchive, {"F", "-r", ".", "-o", "a.sna"}},
        AliasCase{"archive appended", &kJsonLines, {"F", "b.sna", "a.sna"}, Stdout::kAppended},
        AliasCase{"archive read and written", &kJsonLines, {"F", "-r", "."}, Stdout::kReadWrite},
        AliasCase{"archive -o /dev/stdout appended",
                  &kArchive,
                  {"F", "-o", "/dev/stdout", "a.sna", "b.sna"},
                  Stdout::kAppended},
        AliasCase{"archive -o /proc/self/fd/1 read and written",
                  &kArchive,
                  {"F", "-r", ".", "-o", "/proc/self/fd/1"},
                  Stdout::kReadWrite},
        AliasCase{"site -o the walked folder", &kSite, {"F", "-r", ".", "-o", "."}},
        AliasCase{"site -o an operand", &kSite, {"F", "-o", "a.sna", "a.sna", "b.sna"}}),
    kit::ByName);

// ---------------------------------------------------------------------------------------------
// What an output can be.

class OutputKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    const Spectrum demo = kit::Lay(kit::DemoGame());
    WriteFile(dir_ / "demo.sna", kit::Sna(demo));
    ASSERT_EQ(::mkdir((dir_ / "folder").c_str(), 0755), 0);
    for (int i = 0; i < 3; ++i) {
      WriteFile(dir_ / ("folder/" + std::to_string(i) + ".sna"), kit::Sna(demo));
    }
  }
  Ran Run(std::vector<std::string> arguments) {
    for (std::string& argument : arguments) {
      if (argument.starts_with("@/")) argument = dir_ / argument.substr(2);
    }
    return RunInProcess(arguments);
  }
  kit::TempDir dir_;
};

// The faults: SQLite's database was renamed over whatever -o named, so that /dev/null and
// /dev/stdout became regular files, a symbolic link became a file, and a directory gave 74 only
// after the whole run.
TEST_F(OutputKinds, ADatabaseGoesOnlyIntoARegularFileOrANewName) {
  const struct {
    std::string output;
    std::string err;
  } refused[] = {
      {"/dev/null",
       "zarnel-export: /dev/null: is not a regular file: a database is written only into a "
       "regular file or a new name\n"},
      {"/dev/stdout",
       "zarnel-export: /dev/stdout: is one of the program's open files: a database is written "
       "only into a regular file or a new name\n"},
      {"@/folder", "zarnel-export: @/folder: is a directory\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.output);
    const Ran ran = Run({"-f", "sqlite", "-r", "@/folder", "-o", c.output});
    EXPECT_EQ(ran.status, 73);
    std::string err = c.err;
    if (const std::size_t at = err.find("@/"); at != std::string::npos) {
      err.replace(at, 1, dir_.path());
    }
    EXPECT_EQ(ran.err, err) << "refused before the files are read: no summary";
  }
  struct stat null;
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));

  // Through a link the database replaces the link's target, and the link stays a link.
  WriteFile(dir_ / "old.db", std::string("old"));
  ASSERT_EQ(::symlink("old.db", (dir_ / "link.db").c_str()), 0);
  EXPECT_EQ(Run({"-f", "sqlite", "-r", "@/folder", "-o", "@/link.db"}).status, 0);
  struct stat link;
  ASSERT_EQ(::lstat((dir_ / "link.db").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(ReadFile(dir_ / "old.db").substr(0, 16), std::string("SQLite format 3\0", 16));
}

// A directory is refused for every format, before any work.
TEST_F(OutputKinds, ADirectoryIsRefusedForEveryFormat) {
  for (const std::string format : {"listing", "json", "dot", "html", "jsonl"}) {
    SCOPED_TRACE(format);
    const Ran ran = Run({"-f", format, "@/demo.sna", "-o", "@/folder"});
    EXPECT_EQ(ran.status, 73);
    EXPECT_EQ(ran.err, "zarnel-export: " + dir_ / "folder" + ": is a directory\n");
  }
}

// The fault: a valid name of 253 bytes gave "File name too long" for the temporary file.
TEST_F(OutputKinds, TheLongestNameTakesEveryFormat) {
  const std::string name = std::string(253, 'n');
  for (const std::string format : {"json", "jsonl", "sqlite"}) {
    SCOPED_TRACE(format);
    const Ran ran = Run({"-f", format, "@/demo.sna", "-o", "@/" + name});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_TRUE(kit::FileExists(dir_ / name));
    EXPECT_TRUE(TemporariesIn(dir_.path()).empty());
    ::unlink((dir_ / name).c_str());
  }
}

// ---------------------------------------------------------------------------------------------
// Signals and a full disk.

// zarnel-export started with these arguments, standard output and error on /dev/null.
pid_t Start(const std::vector<std::string>& arguments) {
  std::vector<std::string> copies = arguments;
  copies.insert(copies.begin(), ZARNEL_EXPORT_BINARY);
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

// A run over a tree of 2,000 different games, written to an old file, gets each signal once the
// temporary file holds part of the output. The program ends by the signal, the old file is byte
// for byte as it was and no temporary file remains. The fault: a database interrupted left its
// NAME.XXXXXX beside it, and JSON Lines had cut the old file at the start.
TEST(OutputSignals, EachLeavesTheOldTargetAndNoTemporaryFile) {
  kit::TempDir tree;
  kit::TempDir out;
  kit::PawGame game = kit::DemoGame();
  const std::string message = game.messages.at(0);
  for (int i = 0; i < 2000; ++i) {
    // A game of its own in each file, so that the database grows with every one.
    game.messages[0] = message + std::to_string(i);
    WriteFile(tree / ("game" + std::to_string(i) + ".z80"), kit::Z80File(kit::Lay(game)));
  }
  const std::string target = out / "archive";
  for (const std::string format : {"jsonl", "sqlite"}) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(format + " " + ::strsignal(signal));
      WriteFile(target, std::string("the old archive"));
      const pid_t run = Start({"-f", format, "-j", "1", "-r", tree.path(), "-o", target});
      ASSERT_GT(run, 0);
      int wait_status = 0;
      bool ended = false;
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!ended && std::chrono::steady_clock::now() < give_up) {
        const auto temporaries = TemporariesIn(out.path());
        if (!temporaries.empty() && temporaries[0].second > 0) break;
        ended = ::waitpid(run, &wait_status, WNOHANG) == run;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      ASSERT_FALSE(ended) << "the run ended before it could be interrupted";
      ASSERT_EQ(::kill(run, signal), 0);
      ASSERT_EQ(::waitpid(run, &wait_status, 0), run);
      EXPECT_TRUE(WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == signal)
          << "not ended by the signal: " << wait_status;
      EXPECT_EQ(ReadFile(target), "the old archive");
      const auto names = NamesIn(out.path());
      EXPECT_TRUE(names.size() == 1 && names[0].first == "archive") << "a file was left behind";
    }
  }
}

// On a full disk (a tmpfs of 48 KB holding an old file of 40 KB) every format ends with 74, the
// old file stays byte for byte and no temporary file remains. The faults: the old file was cut
// at the start, and a full disk left it cut mid-record; and SQLite's messages gave the name
// bare, so that a line end in it split the message. The tmpfs is mounted in a mount namespace
// of the test's own, which needs root (or CAP_SYS_ADMIN).
TEST(OutputFullDisk, LeavesTheOldFileAndNoTemporaryFile) {
  kit::TempDir dir;
  WriteFile(dir / "demo.sna", kit::Sna(kit::Lay(kit::DemoGame())));
  ASSERT_EQ(::mkdir((dir / "disk").c_str(), 0755), 0);
  const bool can_mount = ::geteuid() == 0 && Shell("unshare -m true", dir / "log") == 0;
  // Not a tool that CI could install but a privilege, so even in CI the test is skipped without it.
  if (!can_mount) GTEST_SKIP() << "mounting a tmpfs with unshare -m needs root: skipped";
  // The output is named "o", a line end, "ut".
  const std::string script = "set -u; disk='" + dir / "disk" + "'; old='" + dir / "old" +
                             "'; out=\"$disk/o\n" +
                             "ut\"\n"
                             "mount -t tmpfs -o size=48k tmpfs \"$disk\" || exit 99\n"
                             "head -c 40960 /dev/zero | tr '\\0' o >\"$old\"\n"
                             "for format in json html jsonl sqlite; do\n"
                             "  cp \"$old\" \"$out\"\n"
                             "  '" ZARNEL_EXPORT_BINARY "' -f $format -o \"$out\" '" +
                             dir / "demo.sna" + "' 2>&1\n" +
                             "  echo \"$format $?\"; find \"$disk\" -mindepth 1 -printf x | wc -c; "
                             "cmp -s \"$old\" \"$out\" && echo kept\n"
                             "done\n";
  WriteFile(dir / "script", script);
  ASSERT_EQ(Shell("unshare -m sh '" + dir / "script" + "'", dir / "log"), 0)
      << ReadFile(dir / "log");
  const std::string out = "'" + dir / "disk/o'$'\\n''ut'";
  std::string expected;
  for (const std::string format : {"json", "html", "jsonl"}) {
    expected += "zarnel-export: " + out + ": write failed: No space left on device\n" + format +
                " 74\n1\nkept\n";
  }
  expected +=
      "zarnel-export: " + out + ": write failed: database or disk is full\nsqlite 74\n1\nkept\n";
  EXPECT_EQ(ReadFile(dir / "log"), expected);
}

}  // namespace
}  // namespace zarnel::exporter::test
