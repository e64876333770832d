// What an archive run reads: every entry a walk finds gets a record, however deep the tree or
// whatever keeps it from being read; nothing but a regular file is read, so that a FIFO cannot
// hold the run; and each file is read once, whatever names it goes by.
#include <fcntl.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "export/tests/support.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::exporter::test {
namespace {

namespace fs = std::filesystem;

// Each record's path and status, and the error's message where there is one, one line each.
std::string PathsAndStatuses(const std::string& lines, const std::string& folder) {
  std::string summary;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    rapidjson::Document record;
    record.Parse(line.data(), line.size());
    if (record.HasParseError()) return "not JSON: " + line;
    std::string path = record["path"].GetString();
    if (path.starts_with(folder + "/")) path = path.substr(folder.size() + 1);
    summary += path + " " + record["status"].GetString();
    if (record.HasMember("error")) {
      std::string message = record["error"]["message"].GetString();
      for (std::size_t at; (at = message.find(folder + "/")) != std::string::npos;) {
        message.erase(at, folder.size() + 1);
      }
      summary += " " + message;
    }
    summary += "\n";
  }
  return summary;
}

const kit::Bytes& DemoSna() {
  static const kit::Bytes sna = kit::Sna(kit::Lay(kit::DemoGame()));
  return sna;
}

// A folder that the user may list but not search loses none of its files: each gets a record
// that says why it could not be read, and so does a folder that may not be listed. Root reads
// every folder, so the run is made as nobody.
TEST(ArchiveWalkTest, EntriesThatCannotBeLookedAtHaveTheirRecords) {
  kit::TempDir folder;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  kit::WriteFile(folder / "a.sna", DemoSna());
  fs::create_directory(folder / "listed");
  kit::WriteFile(folder / "listed/b.sna", DemoSna());
  kit::WriteFile(folder / "listed/c.sna", DemoSna());
  fs::create_directory(folder / "shut");
  kit::WriteFile(folder / "shut/d.sna", DemoSna());
  ASSERT_EQ(::chmod((folder / "listed").c_str(), 0444), 0);  // r--: listed, not searched
  ASSERT_EQ(::chmod((folder / "shut").c_str(), 0111), 0);    // --x: searched, not listed
  const std::string as_user =
      ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  kit::TempDir out;
  const int status = Shell("(" + as_user + "'" + ZARNEL_EXPORT_BINARY + "' -f jsonl -r '" +
                               folder.path() + "' >'" + out / "lines" + "')",
                           out / "err");
  EXPECT_EQ(status, 66) << kit::ReadFile(out / "err");
  EXPECT_EQ(PathsAndStatuses(kit::ReadFile(out / "lines"), folder.path()),
            "a.sna game\n"
            "listed/b.sna error listed/b.sna: Permission denied\n"
            "listed/c.sna error listed/c.sna: Permission denied\n"
            "shut error shut: Permission denied\n");
  EXPECT_EQ(kit::ReadFile(out / "err"),
            "4 files: 1 game (0 not plausible), 0 not games, 3 errors\n");
  ::chmod((folder / "listed").c_str(), 0755);
  ::chmod((folder / "shut").c_str(), 0755);
}

// A chain of folders levels deep, each named "lvl", made and removed a folder at a time: its
// paths are longer than the system takes in one call.
class DeepTree {
 public:
  DeepTree(const std::string& top, int levels) : top_(top), levels_(levels) {
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 1; level <= levels && fd >= 0; ++level) {
      ::mkdirat(fd, "lvl", 0755);
      const int next = ::openat(fd, "lvl", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = next;
      if (level % 500 == 0) Write(fd, "game.sna");
    }
    if (fd >= 0) ::close(fd);
  }
  ~DeepTree() {
    int fd = ::open(top_.c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 1; level <= levels_ && fd >= 0; ++level) {
      const int next = ::openat(fd, "lvl", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = next;
    }
    for (int level = levels_; level >= 1 && fd >= 0; --level) {
      ::unlinkat(fd, "game.sna", 0);
      const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = up;
      if (fd >= 0) ::unlinkat(fd, "lvl", AT_REMOVEDIR);
    }
    if (fd >= 0) ::close(fd);
  }
  // The path of the folder at a level, from the top.
  static std::string At(int level) {
    std::string path;
    for (int l = 0; l < level; ++l) path += "lvl/";
    return path;
  }

 private:
  static void Write(int folder, const char* name) {
    const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const kit::Bytes& bytes = DemoSna();
    if (fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
      ::close(fd);
    }
  }

  std::string top_;
  int levels_;
};

// A path of the deep tree as its level: "lvl/" 1000 times and game.sna is "1000 game.sna".
std::string Levels(const std::string& summary) {
  std::string shown;
  std::istringstream in(summary);
  for (std::string line; std::getline(in, line);) {
    std::size_t levels = 0;
    while (line.compare(levels * 4, 4, "lvl/") == 0) ++levels;
    shown += std::to_string(levels) + " " + line.substr(levels * 4) + "\n";
  }
  return shown;
}

// 2,000 levels: paths of 8,000 bytes, twice what one call of the system takes. Every file is
// read.
TEST(ArchiveWalkTest, ATreeDeeperThanAPathTakesLosesNothing) {
  kit::TempDir folder;
  const DeepTree tree(folder.path(), 2000);
  const Ran ran = RunInProcess({"-f", "jsonl", "-r", folder.path()});
  EXPECT_EQ(ran.status, 0) << ran.err.substr(0, 500);
  EXPECT_EQ(ran.err, "4 files: 4 games (0 not plausible), 0 not games, 0 errors\n");
  EXPECT_EQ(Levels(PathsAndStatuses(ran.out, folder.path())),
            "500 game.sna game\n1000 game.sna game\n1500 game.sna game\n2000 game.sna game\n");
}

// Only regular files are read: a FIFO, named or turned up, is passed over with a record at once,
// however long a writer would keep it open; in a walk it is passed over as a device is. A
// directory named without -r says how to read it.
TEST(ArchiveWalkTest, OnlyRegularFilesAreRead) {
  kit::TempDir folder;
  kit::WriteFile(folder / "a.sna", DemoSna());
  ASSERT_EQ(::mkfifo((folder / "pipe.sna").c_str(), 0644), 0);
  fs::create_directory(folder / "sub");
  kit::RunOptions watched;
  watched.alarm_seconds = 20;
  const kit::RunResult named = RunExportProgram(
      folder.path(), {"-f", "jsonl", "pipe.sna", "a.sna", "sub", "/dev/null"}, watched);
  EXPECT_EQ(named.status, 66) << named.err;
  EXPECT_EQ(PathsAndStatuses(named.out, folder.path()),
            "/dev/null error /dev/null: a character device, not a regular file: not read\n"
            "a.sna game\n"
            "pipe.sna error pipe.sna: a FIFO, not a regular file: not read\n"
            "sub error sub: Is a directory (use -r to read a folder)\n");
  const kit::RunResult walked =
      RunExportProgram(folder.path(), {"-f", "jsonl", "-r", "."}, watched);
  EXPECT_EQ(walked.status, 0) << walked.err;
  EXPECT_EQ(PathsAndStatuses(walked.out, folder.path()), "./a.sna game\n");
}

struct OnceCase {
  const char* name;
  std::vector<std::string> arguments;  // run in a folder of t/a.sna, t/b.sna, and t/hard.sna,
                                       // a hard link of t/a.sna
  std::string records;
};

// A file named twice, by any spelling, or found twice, is read once, under the first of its
// paths; so is a folder walked twice. The temporary file of an output being written is never read.
TEST(ArchiveWalkTest, EachFileIsReadOnce) {
  const std::vector<OnceCase> cases = {
      {"two spellings", {"t/a.sna", "./t/a.sna"}, "./t/a.sna game\n"},
      {"a folder and itself", {"-r", "t", "t/."}, "t/a.sna game\nt/b.sna game\n"},
      {"a folder and a file in it", {"-r", "t/b.sna", "t"}, "t/a.sna game\nt/b.sna game\n"},
      {"a hard link", {"t/hard.sna", "t/a.sna"}, "t/a.sna game\n"},
  };
  kit::TempDir folder;
  fs::create_directory(folder / "t");
  kit::WriteFile(folder / "t/a.sna", DemoSna());
  kit::WriteFile(folder / "t/b.sna", kit::Sna(kit::Lay(kit::PawGame())));
  fs::create_hard_link(folder / "t/a.sna", folder / "t/hard.sna");
  kit::WriteFile(folder / "t/.b.sna.zarnel-Ab12Cd", DemoSna());  // an output's temporary file
  for (const OnceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"-f", "jsonl"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const kit::RunResult ran = RunExportProgram(folder.path(), arguments);
    EXPECT_EQ(PathsAndStatuses(ran.out, folder.path()), c.records) << ran.err;
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
