// Writes the seed corpora of the fuzz harnesses from the test kit: make_seeds CORPUS_DIR
//
// corpus/listing/ gets the demo game as .SNA and .SP files, and images of small and damaged
// databases. An image is written as the top of the memory, from its first byte that is not 0 up
// to 0xFFFF, which the listing harness lays back where it came from. corpus/z80/ gets .Z80
// files of the demo game and of the loader's edge cases.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "snapshot/spectrum.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/tape_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::kit {
namespace {

namespace fs = std::filesystem;

// The addresses of the tables: the token table near the counts, the rest at the top.
constexpr std::int32_t kOffabreviaturasAddress = 0x944C;
constexpr std::int32_t kFirstTableAddress = 0xFFD9;  // Offpro, then every other table
constexpr std::int32_t kLastTableAddress = 0xFFEB;   // Offxobj

// The image from its first byte that is not 0 (at or above 0x5C00) up to 0xFFFF.
Bytes Top(const Spectrum& image) {
  const auto& ram = image.Ram();
  const auto loaded = ram.begin() + (0x5C00 - kImageFirst);
  return Bytes(std::find_if(loaded, ram.end(), [](std::uint8_t byte) { return byte != 0; }),
               ram.end());
}

void Fill(Spectrum& image, std::int32_t first, std::int32_t last, int byte) {
  for (std::int32_t address = first; address <= last; ++address) Poke(image, address, byte);
}

// Every table address of the header set to one value.
Spectrum AllTablesAt(Spectrum image, int address) {
  Dpoke(image, kOffabreviaturasAddress, address);
  for (std::int32_t at = kFirstTableAddress; at <= kLastTableAddress; at += 2) {
    Dpoke(image, at, address);
  }
  return image;
}

// A small game of one of each, whose every list then loses its end mark and runs on into
// bytes that go on to the top of the memory.
Spectrum ListsToTheTop() {
  PawGame game;
  game.vocabulary = {{"LAMP", 3, kNoun}};
  game.messages = {"A message."};
  game.system_messages = {"A system message."};
  game.locations = {{"A room.", {{3, 0}}}};
  game.objects = {{"a lamp", 3}};
  game.processes = {{{3, 3, {38, 0}}}};
  game.tokens = {"the "};
  Spectrum image = Lay(game);
  const std::int32_t top = 0xF000;
  Fill(image, top, 0xFFD8, 0x01);  // ends no list: not 0, not 255, not 0xE0, bit 7 clear
  Dpoke(image, kOffabreviaturasAddress, 0xFFEE);  // a token table with no last byte
  Dpoke(image, 0xFFE5, top);                      // vocabulary
  Dpoke(image, 0xFFDF, top);                      // messages: every pointer reads 0x0101
  const std::int32_t texts = top + 0x100;
  for (std::int32_t i = 0; i < 8; ++i) Dpoke(image, texts + 2 * i, texts + 0x10);
  Dpoke(image, 0xFFE1, texts);        // system messages: texts without an end mark
  Dpoke(image, 0xFFE3, top + 0x200);  // connections: pairs to the top of the filler
  Dpoke(image, top + 0x200, 0xFFC0);
  const std::int32_t process = 0xFF00;
  Dpoke(image, 0xFFD9, process);
  Dpoke(image, process, 0xFF80);     // process 0 at 0xFF80: entries to the top
  Dpoke(image, 0xFF80 + 2, 0xFFD0);  // its first entry's condacts run into the table addresses
  return image;
}

// Tokens that leave the image, a token of 300 characters, and texts that use both.
Spectrum OddTokens() {
  PawGame game;
  std::vector<std::string> tokens(92, "ab");
  tokens[1] = std::string(300, 'x');
  tokens[2] = std::string(1, '\x07');
  game.tokens = tokens;
  const std::string all_codes = [] {
    std::string codes;
    for (int code = 164; code <= 255; ++code) codes += Token(code);
    return codes;
  }();
  game.messages = {all_codes, Token(165) + "\x07\"^" + Token(166)};
  return Lay(game);
}

// An empty game whose every count is 255.
Spectrum FullCounts() {
  PawGame game;
  game.numloc = game.numobj = game.nummsg = game.numsys = game.numpro = 255;
  return Lay(game);
}

void Write(const fs::path& path, const Bytes& bytes) {
  WriteFile(path.string(), bytes);
  std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

void WriteListingSeeds(const fs::path& dir) {
  const Spectrum demo = Lay(DemoGame());
  Write(dir / "seed-demo.sna", Sna(demo));
  Write(dir / "seed-demo.sp", Sp(demo, 0xFF));
  Write(dir / "seed-empty", Top(Lay(PawGame{})));
  Write(dir / "seed-full-counts", Top(FullCounts()));
  Write(dir / "seed-tables-below-image", Top(AllTablesAt(demo, 0x3FFE)));
  Write(dir / "seed-tables-at-0xffff", Top(AllTablesAt(demo, 0xFFFF)));
  Write(dir / "seed-lists-to-the-top", Top(ListsToTheTop()));
  Write(dir / "seed-odd-tokens", Top(OddTokens()));
}

Bytes Cut(Bytes file, std::size_t size) {
  file.resize(std::min(file.size(), size));
  return file;
}

Z80Block Block(int page, Bytes data) {
  Z80Block block;
  block.page = page;
  block.data = std::move(data);
  return block;
}

Z80Options Options(int header_length, int mode, Z80Storage storage, std::vector<int> pages) {
  Z80Options options;
  options.header_length = header_length;
  options.mode = mode;
  options.storage = storage;
  options.pages = std::move(pages);
  return options;
}

// The blocks of the decoder's edge cases, one file each.
void WriteBlockSeeds(const fs::path& dir) {
  Bytes runs_past_the_page;
  for (int i = 0; i < 70; ++i)
    runs_past_the_page.insert(runs_past_the_page.end(), {0xED, 0xED, 0xFF, 0x41});
  Z80Block past_the_end = Block(8, {0x49, 0x4A});
  past_the_end.data_length = 100;
  const std::pair<const char*, std::vector<Z80Block>> cases[] = {
      {"codes",
       {Block(8, {0xED, 0xED, 0x00, 0x41, 0xED, 0xED, 0x05, 0x00, 0xED, 0x00, 0xED, 0xED, 0x02,
                  0xED, 0x42})}},
      {"run-of-237", {Block(4, {0xED, 0xED, 0xED, 0x05})}},
      {"lone-ed-at-the-end", {Block(8, {0x41, 0xED})}},
      {"cut-run", {Block(8, {0xED, 0xED, 0x05}), Block(5, {0x43})}},
      {"empty-block", {Block(8, {}), Block(4, {0x44})}},
      {"runs-past-0xffff", {Block(5, runs_past_the_page)}},
      {"pages-6-and-7", {Block(6, {0x01, 0x02}), Block(7, {}), Block(8, {0x45})}},
      {"refused-page", {Block(8, {0x46}), Block(3, {0x47}), Block(4, {0x48})}},
      {"data-length-past-the-end", {past_the_end}},
  };
  for (const auto& [name, blocks] : cases) {
    Write(dir / (std::string("seed-") + name + ".z80"), Z80File(blocks, kZ80Version3));
  }
}

void WriteZ80Seeds(const fs::path& dir) {
  const Spectrum demo = Lay(DemoGame());
  const Bytes v2 = Z80File(demo);
  const Z80Storage packed = Z80Storage::kCompressed;
  Write(dir / "seed-demo-v2.z80", v2);
  Write(dir / "seed-demo-v3-mode-3.z80",
        Z80File(demo, Options(kZ80Version3, 3, packed, {5, 6, 8, 7, 4})));
  Write(dir / "seed-demo-v3-plain.z80",
        Z80File(demo, Options(kZ80Version3, 0, Z80Storage::kPlain, {8, 4, 5})));
  Write(dir / "seed-v2-mode-3.z80", Z80File(demo, Options(kZ80Version2, 3, packed, {8})));
  Write(dir / "seed-header-length-55.z80", Z80File({}, 55));
  Write(dir / "seed-headers-only.z80", Z80File({}, kZ80Version2));
  Write(dir / "seed-cut-in-the-fields.z80", Cut(v2, 33));
  Write(dir / "seed-cut-in-a-block-header.z80", Cut(v2, 32 + kZ80Version2 + 2));
  Write(dir / "seed-cut-in-a-block.z80", Cut(v2, v2.size() - 1));
  WriteBlockSeeds(dir);
}

// Tapes for the export harness, which reads its input as a tape too: whole ones, and damaged
// ones: a block cut off by the end of the file, bad checksums, a block length past the end, a
// block laid past 0xFFFF.
void WriteTapeSeeds(const fs::path& dir) {
  const Spectrum demo = Lay(DemoGame());
  const std::vector<Bytes> blocks = GameTape(demo);
  const Bytes tap = Tap(blocks);
  Write(dir / "seed-demo.tap", tap);
  std::vector<TzxBlock> turbo = {{kTzxText, {'t', 'u', 'r', 'b', 'o'}},
                                 Standard(blocks[0]),
                                 Standard(blocks[1]),
                                 {kTzxPureTone, {}},
                                 {kTzxPulses, {}},
                                 {kTzxTurbo, DataBlock(GameCode(demo))},
                                 {kTzxDirectRecording, {0xF0, 0x0F}},
                                 {kTzxPause, {}}};
  Write(dir / "seed-demo-turbo.tzx", Tzx(turbo));
  Write(dir / "seed-cut-block.tap", Cut(tap, tap.size() - 100));
  std::vector<Bytes> bad = blocks;
  for (Bytes& block : bad) block.back() ^= 0x5A;
  Write(dir / "seed-bad-checksums.tap", Tap(bad));
  Bytes past = Tzx({Standard(blocks[4]), Standard(blocks[5])});
  past[10 + 3] = 0xFF;  // the first block's length, far past the end
  past[10 + 4] = 0xFF;
  Write(dir / "seed-length-past-the-end.tzx", past);
  const Bytes code(GameCode(demo).begin(), GameCode(demo).begin() + 0x300);
  Write(dir / "seed-laid-past-0xffff.tap",
        Tap({HeaderBlock(kCodeHeader, "wraps", 0x300, 0xFF00), DataBlock(code)}));
}

}  // namespace
}  // namespace zarnel::kit

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_seeds CORPUS_DIR\n", stderr);
    return 64;
  }
  try {
    const std::filesystem::path corpus = argv[1];
    std::filesystem::create_directories(corpus / "listing");
    std::filesystem::create_directories(corpus / "z80");
    zarnel::kit::WriteListingSeeds(corpus / "listing");
    zarnel::kit::WriteZ80Seeds(corpus / "z80");
    std::filesystem::create_directories(corpus / "export");
    zarnel::kit::WriteTapeSeeds(corpus / "export");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
