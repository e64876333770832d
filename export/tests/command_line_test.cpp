// The command line of zarnel-export: every mistake and failure with its status and its message,
// what goes to standard output and what to --output, and what a failure leaves untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "driver/quote.h"
#include "export/run.h"
#include "export/tests/support.h"
#include "output/memory_out.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::exporter::test {
namespace {

using kit::Bytes;
using kit::ReadFile;
using kit::WriteFile;

constexpr char kHint[] = "Try 'zarnel-export --help'.\n";

// A folder of snapshots, good and bad, each named for what it holds.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Spectrum demo = kit::Lay(kit::DemoGame());
    WriteFile(Path("demo.sna"), kit::Sna(demo));
    WriteFile(Path("demo.sp"), kit::Sp(demo));
    WriteFile(Path("Demo.Z80"), kit::Z80File(demo));
    WriteFile(Path("demo.z80.bak"), kit::Z80File(demo));
    WriteFile(Path("notes.txt"), std::string("A text file, no snapshot.\n"));
    WriteFile(Path("v55.z80"), kit::Z80File(demo, {.header_length = 55}));
    WriteFile(Path("v1.z80"), kit::Z80Version1File(demo));
    WriteFile(Path("V0.Z80"), kit::Z80File(demo, {.header_length = 0}));
    WriteFile(Path("v7.z80"), kit::Z80File(demo, {.header_length = 7}));
    WriteFile(Path("mode3.z80"), kit::Z80File(demo, {.mode = 3}));
    WriteFile(Path("v3mode4.z80"),
              kit::Z80File(demo, {.header_length = kit::kZ80Version3, .mode = 4}));
    WriteFile(Path("page3.z80"), kit::Z80File({{.page = 3, .data = {1, 2, 3}}}, kit::kZ80Version2));
    WriteFile(Path("cut.z80"), kit::Z80File({{.page = 8, .data = Bytes(10, 0), .data_length = 20}},
                                            kit::kZ80Version2));
    WriteFile(Path("short.z80"), Bytes(20, 0));
    const Bytes z80 = kit::Z80File(demo);
    WriteFile(Path("cut-header.z80"), Bytes(z80.begin(), z80.begin() + 40));
    kit::PawGame unsigned_game = kit::DemoGame();
    unsigned_game.signature = 12;
    WriteFile(Path("nosig.sna"), kit::Sna(kit::Lay(unsigned_game)));
    // Noise that carries the signature: the colours fail first, the opcodes alone in odd.sna.
    kit::PawGame bad_colours = kit::DemoGame();
    bad_colours.colours.ink = 226;
    bad_colours.colours.border = 9;
    WriteFile(Path("noise.sna"), kit::Sna(kit::Lay(bad_colours)));
    WriteFile(Path("odd.sna"), kit::Sna(kit::Lay(OddGame())));
    ::mkdir(Path("folder.sna").c_str(), 0755);
  }

  std::string Path(const std::string& name) const { return dir_ / name; }
  // The arguments with every "@/" made the folder's path.
  std::vector<std::string> InDir(std::vector<std::string> arguments) const {
    for (std::string& argument : arguments) {
      for (std::size_t at; (at = argument.find("@/")) != std::string::npos;) {
        argument.replace(at, 1, dir_.path());
      }
    }
    return arguments;
  }

  kit::TempDir dir_;
};

struct Case {
  std::vector<std::string> arguments;
  int status;
  std::string out_starts;  // the start of standard output
  std::string err;         // all of standard error; "@/" for the folder
};

TEST_F(CommandLineTest, EachCaseGivesItsStatusAndMessage) {
  const std::string noise =
      "zarnel-export: @/noise.sna: not a PAW database: ink 226 (0 to 7), border 9 (0 to 7); "
      "--force writes it anyway\n";
  const std::vector<Case> cases = {
      // Usage mistakes: 64, the message and a hint, nothing on standard output.
      {{}, 64, "", "zarnel-export: no snapshot named\n" + std::string(kHint)},
      {{"@/demo.sna", "@/demo.sp"},
       64,
       "",
       "zarnel-export: one snapshot at a time: '@/demo.sna' and '@/demo.sp' were given "
       "(--format=jsonl, sqlite or site reads many)\n" +
           std::string(kHint)},
      {{"-r", "@/demo.sna"},
       64,
       "",
       "zarnel-export: option '-r' needs --format=jsonl, sqlite or site\n" + std::string(kHint)},
      {{"-f", "sqlite", "@/demo.sna"},
       64,
       "",
       "zarnel-export: --format=sqlite writes a file: name it with --output=FILE\n" +
           std::string(kHint)},
      {{"-f", "sqlite", "-o", "-", "@/demo.sna"},
       64,
       "",
       "zarnel-export: --format=sqlite writes a file: name it with --output=FILE\n" +
           std::string(kHint)},
      {{"-f", "site", "-r", "@/demo.sna"},
       64,
       "",
       "zarnel-export: --format=site writes a folder: name it with --output=DIR\n" +
           std::string(kHint)},
      {{"-f", "jsonl", "-j", "0", "@/demo.sna"},
       64,
       "",
       "zarnel-export: the number of jobs '0' is not 1 to 1024\n" + std::string(kHint)},
      {{"-f", "jsonl", "--jobs=4x", "@/demo.sna"},
       64,
       "",
       "zarnel-export: the number of jobs '4x' is not 1 to 1024\n" + std::string(kHint)},
      {{"--bogus", "@/demo.sna"},
       64,
       "",
       "zarnel-export: unknown option '--bogus'\n" + std::string(kHint)},
      {{"-x", "@/demo.sna"}, 64, "", "zarnel-export: unknown option '-x'\n" + std::string(kHint)},
      {{"-tx", "@/demo.sna"}, 64, "", "zarnel-export: unknown option '-x'\n" + std::string(kHint)},
      {{"@/demo.sna", "--format"},
       64,
       "",
       "zarnel-export: option '--format' needs a value\n" + std::string(kHint)},
      {{"@/demo.sna", "-o"},
       64,
       "",
       "zarnel-export: option '-o' needs a value\n" + std::string(kHint)},
      // An empty output name, as an unset variable gives it: only "-" is standard output.
      {{"-o", "", "@/demo.sna"},
       64,
       "",
       "zarnel-export: the output name is empty; '-' is standard output\n" + std::string(kHint)},
      {{"--output=", "@/demo.sna"},
       64,
       "",
       "zarnel-export: the output name is empty; '-' is standard output\n" + std::string(kHint)},
      {{"-o-", "--output", "", "@/demo.sna"},
       64,
       "",
       "zarnel-export: the output name is empty; '-' is standard output\n" + std::string(kHint)},
      {{"--format=xml", "@/demo.sna"},
       64,
       "",
       "zarnel-export: unknown format 'xml': json, dot, html, listing, po, jsonl, sqlite or "
       "site\n" +
           std::string(kHint)},
      {{"--tokens=yes", "@/demo.sna"},
       64,
       "",
       "zarnel-export: option '--tokens' takes no value\n" + std::string(kHint)},
      {{"--bogus", "--help"},
       64,
       "",
       "zarnel-export: unknown option '--bogus'\n" + std::string(kHint)},
      // --help and --version, first come first served.
      {{"--help", "--bogus"}, 0, "Usage: zarnel-export [OPTION]... SNAPSHOT\n", ""},
      {{"-h"}, 0, "Usage: zarnel-export", ""},
      {{"--version"}, 0, "zarnel-export (zarnel) 0.2 Beta\n", ""},
      // Each format, options in any order, long options abbreviated.
      {{"@/demo.sna"}, 0, "\nPAW Database : @/demo.sna\n\nExtracted by Zarnel 0.2 Beta\n", ""},
      {{"@/demo.sp", "-f", "json"}, 0, "{\"format\":\"zarnel-export\",\"version\":2,", ""},
      {{"--form", "dot", "@/Demo.Z80"}, 0, "digraph \"map\" {\n", ""},
      {{"-fhtml", "@/demo.sna"}, 0, "<!DOCTYPE html>\n<html lang=\"en\">\n", ""},
      {{"--format=listing", "--", "@/demo.sna"}, 0, "\nPAW Database : @/demo.sna\n", ""},
      // Snapshots that cannot be read: 66.
      {{"@/missing.sna"}, 66, "", "zarnel-export: @/missing.sna: No such file or directory\n"},
      // Names and values in messages are quoted as coreutils quotes them: one line each.
      {{"@/no\nsuch.sna"},
       66,
       "",
       "zarnel-export: '@/no'$'\\n''such.sna': No such file or directory\n"},
      {{"@/my game.sna"}, 66, "", "zarnel-export: '@/my game.sna': No such file or directory\n"},
      {{"--format=x\x1b[2Jy", "@/demo.sna"},
       64,
       "",
       "zarnel-export: unknown format 'x'$'\\033''[2Jy': json, dot, html, listing, po, jsonl, "
       "sqlite or site\n" +
           std::string(kHint)},
      {{"--bo\ngus", "@/demo.sna"},
       64,
       "",
       "zarnel-export: unknown option '--bo'$'\\n''gus'\n" + std::string(kHint)},
      {{"-\x01", "@/demo.sna"},
       64,
       "",
       "zarnel-export: unknown option '-'$'\\001'\n" + std::string(kHint)},
      {{"@/demo.sna", "it's.sna"},
       64,
       "",
       "zarnel-export: one snapshot at a time: '@/demo.sna' and \"it's.sna\" were given "
       "(--format=jsonl, sqlite or site reads many)\n" +
           std::string(kHint)},
      {{"@/demo.sna", "-o", "@/no\rsuch/out.txt"},
       73,
       "",
       "zarnel-export: '@/no'$'\\r''such/out.txt': cannot create: No such file or directory\n"},
      {{"@/folder.sna"}, 66, "", "zarnel-export: @/folder.sna: Is a directory\n"},
      // Not a 48K PAW snapshot, or one that ends too early: 65.
      {{"@/notes.txt"},
       65,
       "",
       "zarnel-export: @/notes.txt: not a snapshot or a tape of a format read: libspectrum cannot "
       "tell its format, and at 26 bytes it is no .SNA (49179) or .SP (49190)\n"},
      // A .Z80 told by its content, and the versions zarnel does not read, read through
      // libspectrum.
      {{"@/demo.z80.bak"}, 0, "\nPAW Database : @/demo.z80.bak\n", ""},
      {{"@/v55.z80"}, 0, "\nPAW Database : @/v55.z80\n", ""},
      {{"@/v1.z80"}, 0, "\nPAW Database : @/v1.z80\n", ""},
      // A version neither reads: what the file is, and how to convert it.
      {{"@/V0.Z80"},
       65,
       "",
       "zarnel-export: @/V0.Z80: a version 1 .Z80 file, which is not read (only versions 2 and 3 "
       "are); convert it with: snapconv @/V0.Z80 @/V0.SNA\n"},
      {{"@/v7.z80"},
       65,
       "",
       "zarnel-export: @/v7.z80: a .Z80 file of no known version: header length 7, not 23 "
       "(version 2) or 54 (version 3); convert it with: snapconv @/v7.z80 @/v7.sna\n"},
      {{"@/mode3.z80"},
       65,
       "",
       "zarnel-export: @/mode3.z80: byte 0x9437 is 0, not 16: not a PAW database (pages 5, 2 and 0 "
       "of a Spectrum 128K, as its processor sees them)\n"},
      {{"@/v3mode4.z80"},
       65,
       "",
       "zarnel-export: @/v3mode4.z80: byte 0x9437 is 0, not 16: not a PAW database (pages 5, 2 and "
       "0 of a Spectrum 128K, as its processor sees them)\n"},
      {{"@/page3.z80"},
       65,
       "",
       "zarnel-export: @/page3.z80: the .Z80 block at offset 55 holds page 3, not one of pages 4 "
       "to 8\n"},
      {{"@/cut.z80"},
       65,
       "",
       "zarnel-export: @/cut.z80: the .Z80 file ends too early, after 68 bytes, in the memory "
       "block "
       "at offset 55\n"},
      {{"@/short.z80"},
       65,
       "",
       "zarnel-export: @/short.z80: the .Z80 file ends too early, after 20 bytes, in its first "
       "header\n"},
      {{"@/cut-header.z80"},
       65,
       "",
       "zarnel-export: @/cut-header.z80: the .Z80 file ends too early, after 40 bytes, in its "
       "additional header at offset 32\n"},
      {{"@/nosig.sna"},
       65,
       "",
       "zarnel-export: @/nosig.sna: byte 0x9437 is 12, not 16: not a PAW database\n"},
      // A database that fails its checks is noise, in every format, unless --force is given.
      {{"@/noise.sna"}, 65, "", noise},
      {{"-f", "json", "@/odd.sna", "-o", "@/odd.json"},
       65,
       "",
       "zarnel-export: @/odd.sna: not a PAW database: process 0, entry 1: opcode 200 (0 to 107); "
       "--force writes it anyway\n"},
      {{"-fdot", "@/noise.sna"}, 65, "", noise},
      {{"-fhtml", "-o", "@/noise.html", "@/noise.sna"}, 65, "", noise},
      {{"--force", "@/noise.sna"}, 0, "\nPAW Database : @/noise.sna\n", ""},
      {{"-f", "json", "@/odd.sna", "--force"}, 0, "{\"format\":\"zarnel-export\",", ""},
      {{"--force=yes", "@/noise.sna"},
       64,
       "",
       "zarnel-export: option '--force' takes no value\n" + std::string(kHint)},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> arguments = InDir(c.arguments);
    std::string described;
    for (const std::string& argument : arguments)
      described.append(" ").append(QuoteIfNeeded(argument));
    SCOPED_TRACE("zarnel-export" + described);
    const Ran ran = RunInProcess(arguments);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.err, InDir({c.err})[0]);
    if (c.out_starts.empty()) {
      EXPECT_EQ(ran.out, "");
    } else {
      EXPECT_EQ(ran.out.substr(0, InDir({c.out_starts})[0].size()), InDir({c.out_starts})[0]);
    }
  }
}

// --output gets exactly what standard output would, in every format; "-" is standard output.
TEST_F(CommandLineTest, OutputGetsWhatStandardOutputWould) {
  for (const std::string format : {"listing", "json", "dot", "html"}) {
    SCOPED_TRACE(format);
    const Ran to_stdout = RunInProcess(InDir({"--format=" + format, "--tokens", "@/demo.sna"}));
    ASSERT_EQ(to_stdout.status, 0);
    const Ran to_file =
        RunInProcess(InDir({"-f", format, "-t", "@/demo.sna", "--output", "@/out." + format}));
    EXPECT_EQ(to_file.status, 0);
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(to_file.err, "");
    EXPECT_EQ(ReadFile(Path("out." + format)), to_stdout.out);
    const Ran dash = RunInProcess(InDir({"-f", format, "-t", "-o", "-", "@/demo.sna"}));
    EXPECT_EQ(dash.out, to_stdout.out);
  }
}

// A run that fails before it writes creates and truncates nothing; the snapshot itself is never
// written, under whatever name --output gives it.
TEST_F(CommandLineTest, FailureBeforeWritingLeavesEveryFileAlone) {
  WriteFile(Path("kept.txt"), std::string("kept"));
  for (const std::string snapshot :
       {"@/nosig.sna", "@/noise.sna", "@/odd.sna", "@/cut.z80", "@/missing.sna"}) {
    EXPECT_NE(RunInProcess(InDir({snapshot, "-o", "@/kept.txt"})).status, 0);
    EXPECT_NE(RunInProcess(InDir({snapshot, "-o", "@/new.txt"})).status, 0);
  }
  EXPECT_EQ(RunInProcess(InDir({"--bogus", "@/demo.sna", "-o", "@/kept.txt"})).status, 64);
  EXPECT_EQ(ReadFile(Path("kept.txt")), "kept");
  EXPECT_FALSE(kit::FileExists(Path("new.txt")));

  const std::string snapshot = ReadFile(Path("demo.sna"));
  ASSERT_EQ(::link(Path("demo.sna").c_str(), Path("linked.sna").c_str()), 0);
  for (const std::string output : {"@/demo.sna", "@/./demo.sna", "@/linked.sna"}) {
    const Ran ran = RunInProcess(InDir({"-f", "json", "@/demo.sna", "-o", output}));
    EXPECT_EQ(ran.status, 73);
    EXPECT_EQ(ran.err, InDir({"zarnel-export: " + output +
                              ": is the snapshot itself; it is left untouched\n"})[0]);
  }
  EXPECT_EQ(ReadFile(Path("demo.sna")), snapshot);
}

// Standard output appended to the snapshot, under any of its names, is refused before anything
// is written, as "cat GAME.SNA >>GAME.SNA" is: the snapshot stays whole.
TEST_F(CommandLineTest, StandardOutputThatIsTheSnapshotGives73) {
  ASSERT_EQ(::link(Path("demo.sna").c_str(), Path("linked.sna").c_str()), 0);
  const struct {
    std::string standard_output;
    std::vector<std::string> arguments;
  } cases[] = {
      {"demo.sna", {"demo.sna"}},
      {"linked.sna", {"-f", "json", "demo.sna"}},
      {"demo.sna", {"-f", "dot", "-o", "-", "./demo.sna"}},
      {"Demo.Z80", {"Demo.Z80"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard_output);
    const std::string snapshot = ReadFile(Path(c.standard_output));
    kit::RunOptions appended;
    appended.stdout_path = Path(c.standard_output);
    appended.stdout_append = true;
    const kit::RunResult ran = RunExportProgram(dir_.path(), c.arguments, appended);
    EXPECT_EQ(ran.status, 73);
    EXPECT_EQ(ran.err,
              "zarnel-export: standard output: is the snapshot itself; it is left untouched\n");
    EXPECT_TRUE(ReadFile(Path(c.standard_output)) == snapshot) << "the snapshot was written";
  }
}

TEST_F(CommandLineTest, OutputThatCannotBeCreatedGives73) {
  const Ran ran = RunInProcess(InDir({"@/demo.sna", "-o", "@/no/such/folder/out.txt"}));
  EXPECT_EQ(ran.status, 73);
  EXPECT_EQ(ran.err, InDir({"zarnel-export: @/no/such/folder/out.txt: cannot create: No such file "
                            "or directory\n"})[0]);
  EXPECT_EQ(ran.out, "");
}

// A stream whose every write fails, as on a full disk.
class FullOut final : public Out {
 private:
  int Drain(std::string_view) override { return ENOSPC; }
};

TEST_F(CommandLineTest, FailedWriteGives74) {
  for (const std::string format : {"listing", "json", "dot", "html"}) {
    SCOPED_TRACE(format);
    const Ran ran = RunInProcess(InDir({"-f", format, "@/demo.sna", "-o", "/dev/full"}));
    EXPECT_EQ(ran.status, 74);
    EXPECT_EQ(ran.err, "zarnel-export: /dev/full: write failed: No space left on device\n");

    FullOut out;
    MemoryOut err;
    const std::vector<std::string> arguments = InDir({"-f", format, "@/demo.sna"});
    EXPECT_EQ(RunExport(arguments, out, err), 74);
    EXPECT_EQ(err.Contents(),
              "zarnel-export: standard output: write failed: No space left on device\n");
  }
  FullOut out;
  MemoryOut err;
  EXPECT_EQ(RunExport(std::vector<std::string>{"--help"}, out, err), 74);
}

// Both programs open the snapshot once and read it through that one open file, so that a FIFO
// whose writer has gone by the time the name could be opened again is read as it comes, as a
// file would be.
TEST_F(CommandLineTest, FifoIsReadThroughTheOneOpen) {
  using Runner = kit::RunResult (*)(const std::string&, const std::vector<std::string>&,
                                    const kit::RunOptions&);
  const struct {
    Runner run;
    std::vector<std::string> arguments;
  } programs[] = {{kit::RunZarnel, {"-IGAME.Z80"}}, {RunExportProgram, {"GAME.Z80"}}};
  const Bytes z80 = kit::Z80File(kit::Lay(kit::DemoGame()));
  const std::string fifo = Path("GAME.Z80");
  kit::RunOptions watched;
  watched.alarm_seconds = 10;  // a run that waits for a second writer hangs for ever
  for (const auto& program : programs) {
    SCOPED_TRACE(program.arguments[0]);
    WriteFile(fifo, z80);
    const kit::RunResult from_file = program.run(dir_.path(), program.arguments, watched);
    ASSERT_EQ(from_file.status, 0);
    ASSERT_EQ(::unlink(fifo.c_str()), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      // Once the run waits in its open, the writer's open returns at once, and the writer is
      // gone before the run could open the name again.
      ::usleep(300'000);
      const int fd = ::open(fifo.c_str(), O_WRONLY);
      const bool written =
          fd >= 0 && ::write(fd, z80.data(), z80.size()) == static_cast<ssize_t>(z80.size());
      ::_exit(written && ::close(fd) == 0 ? 0 : 1);
    }
    const kit::RunResult from_fifo = program.run(dir_.path(), program.arguments, watched);
    ::kill(writer, SIGKILL);  // still waiting for a reader when the run failed to open the name
    ::waitpid(writer, nullptr, 0);
    EXPECT_EQ(from_fifo.status, 0) << "-1: the run hung, and the watchdog ended it";
    EXPECT_TRUE(from_fifo.out == from_file.out) << "the output differs from the file's";
    EXPECT_EQ(from_fifo.err, from_file.err);
    ::unlink(fifo.c_str());
  }
}

// The program itself: main hands the arguments and the standard streams to the run.
TEST_F(CommandLineTest, ProgramRunsAsItsRunDoes) {
  const kit::RunResult mistake = RunExportProgram(dir_.path(), {"-q", "demo.sna"});
  EXPECT_EQ(mistake.status, 64);
  EXPECT_EQ(mistake.err, "zarnel-export: unknown option '-q'\n" + std::string(kHint));
  EXPECT_EQ(mistake.out, "");

  const kit::RunResult listing = RunExportProgram(dir_.path(), {Path("demo.sna")});
  EXPECT_EQ(listing.status, 0);
  EXPECT_EQ(listing.out, RunInProcess({Path("demo.sna")}).out);

  kit::RunOptions to_full;
  to_full.stdout_path = "/dev/full";
  const kit::RunResult full = RunExportProgram(dir_.path(), {"demo.sna"}, to_full);
  EXPECT_EQ(full.status, 74);
  EXPECT_EQ(full.err, "zarnel-export: standard output: write failed: No space left on device\n");

  // With standard output closed, the output file still gets the document, and only it.
  kit::RunOptions stdout_closed;
  stdout_closed.stdout_closed = true;
  const kit::RunResult closed = RunExportProgram(
      dir_.path(), {"-fjson", "-o" + Path("out.json"), Path("demo.sna")}, stdout_closed);
  EXPECT_EQ(closed.status, 0);
  EXPECT_EQ(ReadFile(Path("out.json")), RunInProcess({"-fjson", Path("demo.sna")}).out);
}

}  // namespace
}  // namespace zarnel::exporter::test
