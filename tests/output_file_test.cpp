// The output file: whole or not at all, beside its target, through links, into devices
// straight, and refused where it could only do harm.
#include "output/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/kit/case_name.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel {
namespace {

using kit::PrintTo;
using kit::ReadFile;
using kit::WriteFile;

// Every name in a folder, dot files included.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TemporariesIn(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& name : NamesIn(folder)) {
    if (IsTemporaryOutputName(name)) found.push_back(name);
  }
  return found;
}

mode_t ModeOf(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

class OutputFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ / name; }
  kit::TempDir dir_;
};

// Through a link to a file of mode 0640: the old bytes stand until the new are whole, the
// temporary file is beside the target (not the link), and afterwards the link is still a link,
// the file keeps its mode (and, as root, its owner and group) and nothing else is left.
TEST_F(OutputFileTest, ReplacesTheLinksTargetWholeKeepingItsMode) {
  ASSERT_EQ(::mkdir(Path("real").c_str(), 0755), 0);
  WriteFile(Path("real/out.json"), std::string("old"));
  ASSERT_EQ(::chmod(Path("real/out.json").c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(Path("real/out.json").c_str(), 1234, 5678), 0);
  }
  ASSERT_EQ(::symlink("real/out.json", Path("link.json").c_str()), 0);

  OutputFile file(Path("link.json"), OutputFile::Writing::kWhole);
  ASSERT_TRUE(file.Opened()) << file.problem();
  file.out().Text(std::string(200000, 'n'));  // more than the stream buffers
  ASSERT_TRUE(file.out().Flush());
  EXPECT_EQ(ReadFile(Path("real/out.json")), "old");
  EXPECT_EQ(TemporariesIn(Path("real")).size(), 1u);
  EXPECT_EQ(NamesIn(dir_.path()), (std::vector<std::string>{"link.json", "real"}));

  ASSERT_TRUE(file.Commit()) << file.problem();
  EXPECT_EQ(ReadFile(Path("link.json")), std::string(200000, 'n'));
  EXPECT_TRUE(S_ISLNK(ModeOf(Path("link.json"))));
  EXPECT_EQ(ModeOf(Path("real/out.json")) & 07777, 0640u);
  struct stat status;
  ASSERT_EQ(::stat(Path("real/out.json").c_str(), &status), 0);
  if (root) {
    EXPECT_EQ(status.st_uid, 1234u);
    EXPECT_EQ(status.st_gid, 5678u);
  }
  EXPECT_EQ(NamesIn(Path("real")), std::vector<std::string>{"out.json"});
}

// A new file gets the mode the umask gives, as open(2) would make it; a link to a name that is
// not there yet creates that name.
TEST_F(OutputFileTest, NewFilesGetTheUmasksMode) {
  ASSERT_EQ(::symlink("made.txt", Path("dangling").c_str()), 0);
  const mode_t before = ::umask(027);
  for (const std::string name : {"new.txt", "dangling"}) {
    OutputFile file(Path(name), OutputFile::Writing::kWhole);
    ASSERT_TRUE(file.Opened()) << file.problem();
    file.out().Text(name);
    ASSERT_TRUE(file.Commit()) << file.problem();
  }
  ::umask(before);
  EXPECT_EQ(ModeOf(Path("new.txt")) & 07777, 0640u);
  EXPECT_EQ(ModeOf(Path("made.txt")) & 07777, 0640u);
  EXPECT_TRUE(S_ISLNK(ModeOf(Path("dangling"))));
  EXPECT_EQ(ReadFile(Path("made.txt")), "dangling");
}

// Given up before Commit, as after a failed or refused run: the target as it was, no leftover.
TEST_F(OutputFileTest, AnOutputNotCommittedLeavesNoTrace) {
  WriteFile(Path("kept.txt"), std::string("kept"));
  for (const std::string name : {"kept.txt", "never.txt"}) {
    for (const auto writing : {OutputFile::Writing::kWhole, OutputFile::Writing::kDatabase}) {
      OutputFile file(Path(name), writing);
      ASSERT_TRUE(file.Opened()) << file.problem();
      if (writing == OutputFile::Writing::kWhole) file.out().Text("half a document");
    }
  }
  EXPECT_EQ(NamesIn(dir_.path()), std::vector<std::string>{"kept.txt"});
  EXPECT_EQ(ReadFile(Path("kept.txt")), "kept");
}

// However long the name, the temporary name fits in NAME_MAX and is cut between characters;
// the fault: a valid 253-byte name gave "File name too long" for its temporary file.
TEST_F(OutputFileTest, TheLongestNamesGetATemporaryNameThatFits) {
  std::string accented;
  while (accented.size() < 250) accented += "\xC3\xA9";  // é, two bytes each
  for (const std::string& name : {std::string(253, 'a'), std::string(255, 'b'), accented}) {
    OutputFile file(Path(name), OutputFile::Writing::kWhole);
    ASSERT_TRUE(file.Opened()) << file.problem();
    const std::vector<std::string> temporaries = TemporariesIn(dir_.path());
    ASSERT_EQ(temporaries.size(), 1u);
    EXPECT_LE(temporaries[0].size(), static_cast<std::size_t>(NAME_MAX));
    const std::size_t kept = temporaries[0].size() - 1 - std::string(".zarnel-XXXXXX").size();
    EXPECT_EQ(temporaries[0].substr(1, kept), name.substr(0, kept));
    EXPECT_NE(static_cast<unsigned char>(name[kept]) & 0xC0, 0x80u) << "cut inside a character";
    ASSERT_TRUE(file.Commit()) << file.problem();
    EXPECT_EQ(TemporariesIn(dir_.path()).size(), 0u);
  }
}

struct RefusedCase {
  const char* name;
  std::string target;  // "@/" for the test's folder
  OutputFile::Writing writing;
  std::string problem;
};

class Refused : public OutputFileTest, public testing::WithParamInterface<RefusedCase> {};

// A directory for any output, and anything but a regular file or a new name for a database,
// is refused at the open, before any work, with nothing touched.
TEST_P(Refused, AtTheOpenWithNothingTouched) {
  ASSERT_EQ(::mkdir(Path("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("folder", Path("link-to-folder").c_str()), 0);
  std::string target = GetParam().target;
  if (target.starts_with("@/")) target = Path(target.substr(2));
  const OutputFile file(target, GetParam().writing);
  EXPECT_FALSE(file.Opened());
  EXPECT_EQ(file.problem(), GetParam().problem);
  EXPECT_EQ(NamesIn(dir_.path()), (std::vector<std::string>{"fifo", "folder", "link-to-folder"}));
  EXPECT_TRUE(NamesIn(Path("folder")).empty());
}

constexpr char kNoDatabase[] =
    "is not a regular file: a database is written only into a regular file or a new name";

INSTANTIATE_TEST_SUITE_P(
    OutputFile, Refused,
    testing::Values(
        RefusedCase{"a directory", "@/folder", OutputFile::Writing::kWhole, "is a directory"},
        RefusedCase{"a link to a directory", "@/link-to-folder", OutputFile::Writing::kWhole,
                    "is a directory"},
        RefusedCase{"a database into a directory", "@/folder", OutputFile::Writing::kDatabase,
                    "is a directory"},
        RefusedCase{"a database into a FIFO", "@/fifo", OutputFile::Writing::kDatabase,
                    kNoDatabase},
        RefusedCase{"a database into /dev/null", "/dev/null", OutputFile::Writing::kDatabase,
                    kNoDatabase},
        RefusedCase{"a database into /dev/stdout", "/dev/stdout", OutputFile::Writing::kDatabase,
                    "is one of the program's open files: a database is written only into a "
                    "regular file or a new name"},
        RefusedCase{"a missing folder", "@/none/out.txt", OutputFile::Writing::kWhole,
                    "cannot create: No such file or directory"}),
    kit::ByName);

// A FIFO is written straight into, as it is read.
TEST_F(OutputFileTest, AFifoIsWrittenStraightInto) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
  std::string read;
  std::thread reader([&read, fifo = Path("fifo")] { read = ReadFile(fifo); });
  {
    OutputFile file(Path("fifo"), OutputFile::Writing::kWhole);
    ASSERT_TRUE(file.Opened()) << file.problem();
    file.out().Text(std::string(100000, 'f'));
    EXPECT_TRUE(file.Commit()) << file.problem();
  }
  reader.join();
  EXPECT_EQ(read, std::string(100000, 'f'));
  EXPECT_TRUE(S_ISFIFO(ModeOf(Path("fifo"))));
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N are the descriptor as it was opened: a file
// opened to append is appended to, never replaced by a new file under its name.
TEST_F(OutputFileTest, ADescriptorsNameWritesIntoTheDescriptorAsOpened) {
  WriteFile(Path("log"), std::string("start\n"));
  const int fd = ::open(Path("log").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  const std::string number = std::to_string(fd);
  for (const std::string& name : {"/dev/fd/" + number, "/proc/self/fd/" + number}) {
    OutputFile file(name, OutputFile::Writing::kWhole);
    ASSERT_TRUE(file.Opened()) << file.problem();
    EXPECT_EQ(file.target(), IdOfPath(Path("log")));
    file.out().Line(name);
    EXPECT_TRUE(file.Commit()) << file.problem();
  }
  ::close(fd);
  EXPECT_EQ(ReadFile(Path("log")), "start\n/dev/fd/" + number + "\n/proc/self/fd/" + number + "\n");
  EXPECT_EQ(TemporariesIn(dir_.path()).size(), 0u);
}

// A file the user may not write is not replaced by any output, a database included (the fault:
// SQLite's rename replaced a read-only file, where JSON Lines gave 73). Root may write any file,
// so the test takes the user nobody in a process of its own.
TEST_F(OutputFileTest, AFileTheUserMayNotWriteIsRefused) {
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
  WriteFile(Path("read-only"), std::string("kept"));
  ASSERT_EQ(::chmod(Path("read-only").c_str(), 0444), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    for (const auto writing : {OutputFile::Writing::kWhole, OutputFile::Writing::kDatabase}) {
      const OutputFile file(Path("read-only"), writing);
      if (file.Opened() || file.problem() != "cannot create: Permission denied") ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(Path("read-only")), "kept");
  EXPECT_EQ(NamesIn(dir_.path()), std::vector<std::string>{"read-only"});
}

// 64 outputs are guarded at once (the site writes at most 16 pages at a time); one more is
// refused rather than written where a signal could not find it, and a slot given back is taken
// again.
TEST_F(OutputFileTest, SixtyFourAtOnceAndTheNextRefused) {
  std::vector<std::unique_ptr<OutputFile>> files;
  for (int i = 0; i < 64; ++i) {
    files.push_back(
        std::make_unique<OutputFile>(Path(std::to_string(i)), OutputFile::Writing::kWhole));
    ASSERT_TRUE(files.back()->Opened()) << i << ": " << files.back()->problem();
  }
  const OutputFile refused(Path("64"), OutputFile::Writing::kWhole);
  EXPECT_FALSE(refused.Opened());
  EXPECT_EQ(refused.problem(), "cannot create: Too many open files");
  files.pop_back();
  const OutputFile taken(Path("65"), OutputFile::Writing::kWhole);
  EXPECT_TRUE(taken.Opened()) << taken.problem();
  files.clear();
  EXPECT_EQ(TemporariesIn(dir_.path()).size(), 1u);  // taken's
}

// A rename that fails (a directory took the name meanwhile) removes the temporary file.
TEST_F(OutputFileTest, AFailedRenameRemovesTheTemporaryFile) {
  OutputFile file(Path("out.json"), OutputFile::Writing::kWhole);
  ASSERT_TRUE(file.Opened()) << file.problem();
  file.out().Text("{}");
  ASSERT_EQ(::mkdir(Path("out.json").c_str(), 0755), 0);
  WriteFile(Path("out.json/kept"), std::string("kept"));
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(file.problem(), "cannot put it in place: Is a directory");
  EXPECT_EQ(NamesIn(dir_.path()), std::vector<std::string>{"out.json"});
  EXPECT_EQ(ReadFile(Path("out.json/kept")), "kept");
}

// A failed write removes the temporary file and leaves the target; in place, as zarnel writes
// its listing, the file is created or truncated and written as it goes.
TEST_F(OutputFileTest, WritingInPlaceTruncatesAndAFailedWriteIsReported) {
  WriteFile(Path("listing.txt"), std::string("an older and longer listing"));
  OutputFile in_place(Path("listing.txt"), OutputFile::Writing::kInPlace);
  ASSERT_TRUE(in_place.Opened()) << in_place.problem();
  EXPECT_EQ(ReadFile(Path("listing.txt")), "");
  in_place.out().Text("new");
  EXPECT_TRUE(in_place.Commit());
  EXPECT_EQ(ReadFile(Path("listing.txt")), "new");

  OutputFile full("/dev/full", OutputFile::Writing::kWhole);
  ASSERT_TRUE(full.Opened()) << full.problem();
  full.out().Text("x");
  EXPECT_FALSE(full.Commit());
  EXPECT_EQ(full.problem(), "write failed: No space left on device");
  EXPECT_EQ(full.error(), ENOSPC);
}

TEST(IsTemporaryOutputName, TellsTheFormFromNamesLikeIt) {
  EXPECT_TRUE(IsTemporaryOutputName(".games.db.zarnel-a8Zk3q"));
  EXPECT_TRUE(IsTemporaryOutputName("some/folder/.x.zarnel-000000"));
  EXPECT_FALSE(IsTemporaryOutputName("games.db.zarnel-a8Zk3q"));   // no leading dot
  EXPECT_FALSE(IsTemporaryOutputName(".games.db.zarnel-a8Zk3"));   // five letters
  EXPECT_FALSE(IsTemporaryOutputName(".games.db.zarnel-a8Zk3-"));  // not a letter
  EXPECT_FALSE(IsTemporaryOutputName(".zarnel-a8Zk3q/game.sna"));  // only the last part counts
  EXPECT_FALSE(IsTemporaryOutputName("game.sna.XXXXXX"));
}

}  // namespace
}  // namespace zarnel
