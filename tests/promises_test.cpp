// What a run promises whatever it is given, checked on the whole program: a failed run creates
// no listing, leaves an existing one as it was and never writes the snapshot; and a closed
// standard descriptor never lets the listing take its place.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/demo/demo_game.h"
#include "tests/kit/case_name.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/run_zarnel.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel {
namespace {

using kit::PrintTo;

using kit::Bytes;
using kit::RunResult;

// Every file of a directory, by name, with its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) {
    ADD_FAILURE() << "cannot read the directory " << dir;
    return files;
  }
  while (const dirent* entry = ::readdir(stream)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") files[name] = kit::ReadFile(dir + "/" + name);
  }
  ::closedir(stream);
  return files;
}

std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.first);
  return names;
}

Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

kit::Z80Block Block(int page, Bytes data) {
  kit::Z80Block block;
  block.page = page;
  block.data = std::move(data);
  return block;
}

struct Failure {
  const char* name;
  std::string snapshot;  // the name the snapshot is stored under
  Bytes bytes;
  std::vector<std::string> arguments;  // -OL.TXT is added to them
  int status;
};

std::vector<Failure> EveryFatalError() {
  const Spectrum demo = kit::Lay(kit::DemoGame());
  const Bytes sna = kit::Sna(demo);
  Bytes no_signature = sna;
  no_signature[27 + 0x9437 - 0x4000] = 15;
  const Bytes z80 = kit::Z80File(demo);
  const std::size_t blocks = 32 + kit::kZ80Version2;  // where the first block starts
  const Bytes refused =
      kit::Z80File({Block(8, {0x10}), Block(0, {0x10}), Block(4, {0x10})}, kit::kZ80Version3);
  kit::Z80Block short_plain = Block(8, Bytes(16383, 0x10));
  short_plain.data_length = kit::kZ80Plain;
  const Bytes short_plain_file = kit::Z80File({short_plain}, kit::kZ80Version3);
  return {
      {"usage text", "GAME.SNA", sna, {}, 0},
      {"1: not found", "GAME.SNA", sna, {"-IOTHER.SNA"}, 1},
      {"2: neither size nor .Z80", "GAME.SNA", Cut(sna, sna.size() - 1), {"-IGAME.SNA"}, 2},
      {"3: no signature", "GAME.SNA", no_signature, {"-IGAME.SNA"}, 3},
      {"5: header length 55", "GAME.Z80", kit::Z80File({}, 55), {"-IGAME.Z80"}, 5},
      {"5: a refused page after a loaded one", "GAME.Z80", refused, {"-IGAME.Z80"}, 5},
      {"6: version 2, mode 3",
       "GAME.Z80",
       kit::Z80File({}, kit::kZ80Version2, 3),
       {"-IGAME.Z80"},
       6},
      {"65: cut in the header length", "GAME.Z80", Cut(z80, 31), {"-IGAME.Z80"}, 65},
      {"65: cut before the mode", "GAME.Z80", Cut(z80, 34), {"-IGAME.Z80"}, 65},
      {"65: cut in the additional header", "GAME.Z80", Cut(z80, 40), {"-IGAME.Z80"}, 65},
      {"65: cut in a data length", "GAME.Z80", Cut(z80, blocks + 1), {"-IGAME.Z80"}, 65},
      {"65: cut before a page number", "GAME.Z80", Cut(z80, blocks + 2), {"-IGAME.Z80"}, 65},
      {"65: cut in a block's data", "GAME.Z80", Cut(z80, z80.size() - 1), {"-IGAME.Z80"}, 65},
      {"65: a plain block one byte short", "GAME.Z80", short_plain_file, {"-IGAME.Z80"}, 65},
  };
}

class FailedRun : public testing::TestWithParam<Failure> {};

// Each fatal error, and the usage text, with a listing named: run once where no listing exists
// and once over an older one. Every file of the directory, the snapshot too, must be as it was,
// and no file may have been added.
TEST_P(FailedRun, LeavesEveryFileAsItWasAndCreatesNone) {
  const Failure& failure = GetParam();
  const std::string older = "an older listing\n" + std::string(70000, 'x') + "\n";
  std::vector<std::string> arguments = failure.arguments;
  arguments.push_back("-OL.TXT");
  for (const bool listing_exists : {false, true}) {
    SCOPED_TRACE(listing_exists ? "over an older listing" : "no listing yet");
    kit::TempDir dir;
    kit::WriteFile(dir / failure.snapshot, failure.bytes);
    if (listing_exists) kit::WriteFile(dir / "L.TXT", older);
    const auto before = Files(dir.path());

    const RunResult result = kit::RunZarnel(dir.path(), arguments);
    EXPECT_EQ(result.status, failure.status) << result.out << result.err;
    EXPECT_EQ(result.out.find("Ok. Finished."), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("Analizando ["), std::string::npos) << result.out;
    const auto after = Files(dir.path());
    EXPECT_EQ(Names(after), Names(before));
    EXPECT_TRUE(after == before) << "a file was changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Promises, FailedRun, testing::ValuesIn(EveryFatalError()), kit::ByName);

struct Closed {
  const char* name;
  kit::RunOptions options;
  int status;
};

std::vector<Closed> EveryClosedDescriptor() {
  kit::RunOptions stdin_closed;
  stdin_closed.stdin_closed = true;
  kit::RunOptions stdout_closed;
  stdout_closed.stdout_closed = true;
  kit::RunOptions stderr_closed;       // and a standard output whose writes fail, so that
  stderr_closed.stderr_closed = true;  // there is a message for standard error
  stderr_closed.stdout_path = "/dev/full";
  kit::RunOptions all_closed = stdout_closed;
  all_closed.stdin_closed = all_closed.stderr_closed = true;
  return {
      {"standard input closed", stdin_closed, 0},
      {"standard output closed", stdout_closed, 74},
      {"standard error closed, standard output full", stderr_closed, 74},
      {"all three closed", all_closed, 74},
  };
}

class ClosedDescriptors : public testing::TestWithParam<Closed> {};

// Whichever standard descriptors the program starts without, the listing file gets exactly
// what a normal run writes into it: no progress line, no message. A run whose standard output
// cannot be written ends with 74, never as finished.
TEST_P(ClosedDescriptors, NeverBecomeTheListing) {
  const Closed& c = GetParam();
  kit::TempDir dir;
  const Bytes snapshot = kit::Sna(kit::Lay(kit::DemoGame()));
  kit::WriteFile(dir / "GAME.SNA", snapshot);
  for (const std::string abrevon : {"", "-A"}) {
    SCOPED_TRACE(abrevon);
    ASSERT_EQ(kit::RunZarnel(dir.path(), {"-IGAME.SNA", "-OREF.TXT", abrevon}).status, 0);
    const std::string expected = kit::ReadFile(dir / "REF.TXT");
    const RunResult result =
        kit::RunZarnel(dir.path(), {"-IGAME.SNA", "-OL.TXT", abrevon}, c.options);
    EXPECT_EQ(result.status, c.status) << result.err;
    if (c.status != 0) {
      EXPECT_EQ(result.out.find("Ok. Finished."), std::string::npos);
    }
    const std::string listing = kit::ReadFile(dir / "L.TXT");
    for (const char* alien : {"ZARNEL 0.2 Beta", "Analizando [", "Extracting vocabulary",
                              "Ok. Finished.", "zarnel: "}) {
      EXPECT_EQ(listing.find(alien), std::string::npos) << "the listing holds " << alien;
    }
    EXPECT_TRUE(listing == expected) << "the listing differs from a normal run's";
    EXPECT_EQ(kit::ReadFile(dir / "GAME.SNA"), std::string(snapshot.begin(), snapshot.end()));
  }
}

INSTANTIATE_TEST_SUITE_P(Promises, ClosedDescriptors, testing::ValuesIn(EveryClosedDescriptor()),
                         kit::ByName);

}  // namespace
}  // namespace zarnel
