/*
 * Gives the export tests their inputs and their ways of running things. OddGame and LighthouseGame
 * describe games as kit::PawGame values, while the damaged images are poked straight into a
 * Spectrum at fixed addresses. JsonOf, DotOf and HtmlOf each put a Database over an image and
 * collect one writer's output in a MemoryOut; RunInProcess does the same for a whole run with
 * arguments. For outside tools, Chromium only builds a command line, and Shell runs one.
 */
#include "export/tests/support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "database/database.h"
#include "export/html/html.h"
#include "export/json/json.h"
#include "export/map/dot.h"
#include "export/run.h"
#include "output/memory_out.h"
#include "tests/kit/noise.h"
#include "tests/kit/opcodes.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::exporter::test {

namespace {

Spectrum WithSignature(Spectrum image) {
  kit::Poke(image, 0x9437, 16);
  return image;
}

// Noise everywhere, but for counts of 40 (3 processes) and two bytes 255 in every 16, so that
// lists end within a few pairs or condacts: pure noise makes process tables of hundreds of
// entries with a hundred condacts each, and maps of thousands of exits that take dot minutes.
Spectrum NoiseImage(std::uint32_t seed) {
  Spectrum image;
  kit::Noise noise(seed);
  std::size_t at = 0;
  // The fill covers the whole RAM, so the counts and the signature must be poked after it. The
  // 255s fall at offsets 0, 1, 16, 17 and so on, and draw nothing from the noise.
  for (std::uint8_t& byte : image.Ram()) byte = at++ % 16 < 2 ? 255 : noise.Next();
  const int counts[] = {40, 40, 40, 40, 3};  // objects, locations, messages, system messages,
                                             // processes
  for (std::int32_t i = 0; i < 5; ++i) kit::Poke(image, 0x9444 + i, counts[i]);
  return WithSignature(image);
}

}  // namespace

Ran RunInProcess(const std::vector<std::string>& arguments) {
  MemoryOut out;
  MemoryOut err;
  Ran ran;
  ran.status = RunExport(arguments, out, err);
  ran.out = out.Contents();
  ran.err = err.Contents();
  return ran;
}

kit::RunResult RunExportProgram(const std::string& dir, const std::vector<std::string>& arguments,
                                const kit::RunOptions& options) {
  return kit::RunProgram(ZARNEL_EXPORT_BINARY, dir, arguments, options);
}

std::string JsonOf(const Spectrum& image, std::string_view name) {
  const Database database(image);
  MemoryOut out;
  const bool complete = WriteJson(database, {name, SnapshotFormat::kSna}, out);
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value; after a
  // refusal the caller still gets what was written.
  EXPECT_TRUE(complete) << "the JSON writer refused a value";
  return out.Contents();
}

std::string DotOf(const Spectrum& image, std::string_view name) {
  const Database database(image);
  MemoryOut out;
  WriteDot(database, name, out);
  return out.Contents();
}

std::string HtmlOf(const Spectrum& image, std::string_view name) {
  const Database database(image);
  MemoryOut out;
  WriteHtml(database, name, out);
  return out.Contents();
}

kit::PawGame OddGame() {
  using kit::kAdjective, kit::kNoun, kit::kVerb, kit::Token;
  kit::PawGame game;
  game.tokens = {"the ", "x\x01y"};
  // Numbers 2 and 25 are nouns but not verbs, so the entries {2, 255} and {25, 2} below need the
  // fall-back to nouns; number 1 belongs to no word.
  game.vocabulary = {
      {"NORTH", 2, kNoun}, {"Q\"\\\x7f\x01", 20, kVerb}, {"\x80\xa4\xffZ", 30, kVerb},
      {"LAMP", 50, kNoun}, {"RED", 3, kAdjective},       {"TWFIV", 25, kNoun},
      {"WEIRD", 9, 7}};
  game.messages = {"Bell\x07 quote\" caret^ back\\ del\x7f hi\x80\xa3 cr\r",
                   Token(164) + "cat" + Token(165), ""};
  game.system_messages = {"Dark."};
  // An exit is a word number and a destination. The locations are 0 to 2, so {99, 7} misses both
  // the vocabulary and the locations.
  game.locations = {{"A hall.", {{2, 1}, {20, 2}, {99, 7}}}, {"A yard.", {}}, {"A pit.", {{2, 0}}}};
  game.objects = {{"a lamp", 50, 3, 1, 0x45},
                  {"a hat", 255, 255, 252, 0x80},
                  {"a box", 50, 3, 253, 0xFF},
                  {"a rag", 7, 7, 254, 0},
                  {"a cup", 0, 0, 255, 0}};
  using enum kit::Op;
  // In the second entry 200 comes after GOTO and its parameter 1, so it stands where an opcode is
  // read.
  game.processes = {
      {{20, 50, {AT, 0, MESSAGE, 1, DONE}},
       {2, 255, {GOTO, 1, 200}},
       {1, 1, {}},
       {30, 30, {}},
       {9, 9, {}},
       {25, 2, {}}},
      {{1, 1, {SWAP, 3, 4}}},
  };
  return game;
}

std::vector<std::pair<std::string, Spectrum>> DamagedImages() {
  std::vector<std::pair<std::string, Spectrum>> images;
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    images.emplace_back("noise-" + std::to_string(seed), NoiseImage(seed));
  }
  images.emplace_back("zeros", WithSignature(Spectrum()));
  Spectrum full = WithSignature(Spectrum());
  // The same five count bytes that NoiseImage sets.
  for (std::int32_t count = 0x9444; count <= 0x9448; ++count) kit::Poke(full, count, 255);
  images.emplace_back("counts-255", full);
  Spectrum top = NoiseImage(4);
  kit::Poke(top, 0x9448, 255);
  // Ten words, at 0xFFD9 to 0xFFEB, get the last address of memory, where not even one word fits;
  // 0xFFFE, poked below, is the last address where one does.
  for (std::int32_t table = 0xFFD9; table <= 0xFFEB; table += 2) kit::Dpoke(top, table, 0xFFFF);
  kit::Dpoke(top, 0x944C, 0xFFFE);
  images.emplace_back("tables-at-the-top", top);
  return images;
}

std::string Expanded(const std::string& text, const std::vector<std::string>& tokens) {
  std::string expanded;
  // Unsigned, as a signed char would make codes from 164 up negative and miss the test. Code 165
  // gives tokens[1]; a code past the last token makes at() throw.
  for (const unsigned char c : text) {
    if (c >= 164) {
      expanded += tokens.at(c - 164u);
    } else {
      expanded += static_cast<char>(c);
    }
  }
  return expanded;
}

kit::PawGame LighthouseGame() {
  kit::PawGame game;
  game.messages = {"The lamp goes out."};
  game.locations = {{"You stand in a tall observatory.", {}}};
  game.processes = {{}};
  return game;
}

// Unlike NoiseImage, this leaves the counts and the ends of lists to the noise.
Spectrum NoiseWithSignature(std::uint32_t seed) {
  Spectrum image;
  kit::Noise noise(seed);
  for (std::uint8_t& byte : image.Ram()) byte = noise.Next();
  kit::Poke(image, 0x9437, 16);
  return image;
}

bool OnPath(const std::string& program) {
  return !kit::FindProgram(program).empty();
}

std::string Chromium(const std::string& profile) {
  std::string command =
      "chromium --headless --disable-gpu --disable-quic --no-first-run "
      "--disable-background-networking --disable-component-update --disable-sync "
      "--user-data-dir='" +
      profile + "'";
  if (geteuid() == 0) command += " --no-sandbox";
  return command;
}

int Shell(const std::string& command, const std::string& log) {
  const int status = std::system((command + " >'" + log + "' 2>&1").c_str());
  // std::system gives a wait status, not an exit code: an exit with 3 must be unpacked from it. A
  // shell ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zarnel::exporter::test
