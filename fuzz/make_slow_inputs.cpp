// Writes the slowest snapshots known, for measuring how long a run can take:
//   make_slow_inputs DIR
// Each is a .SNA file whose database is made to make the listing as long as the image allows.
// They are not part of the corpus: the longest of them would keep a run busy for hours.
//
//   SLOWPRO1.SNA  one process table whose every entry, from 0x9D9D to the top of the memory,
//                 points at the same condact list, which also runs to the top: about 6,300
//                 entries of 25,000 condact lines each.
//   SLOWPRO.SNA   the same with 255 process tables, all of them that one table.
//   SLOWMSG.SNA   255 messages, all one text of 27,000 codes of one token of 255 characters
//                 that each need an escape: the Messages section alone.
//   SLOWTXT.SNA   the same text for all 255 entries of all four text tables.
//   SLOWCON.SNA   255 locations, all with the same list of 13,000 exits, whose words are in
//                 none of the 2,000 entries of the vocabulary.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"

namespace zarnel::kit {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kLoaded = 0x5C00;  // the first address a raw snapshot fills
constexpr std::int32_t kCounts = 0x9444;  // Numobj, Numloc, Nummsg, Numsys, Numpro
constexpr std::int32_t kOffabreviaturasAddress = 0x944C;
constexpr std::int32_t kTableAddresses = 0xFFD9;  // Offpro to Offxobj, 10 words
constexpr std::int32_t kNowhere = 0x5B00;         // never loaded: every byte there reads 0

void Fill(Spectrum& image, std::int32_t first, std::int32_t last, int byte) {
  for (std::int32_t address = first; address <= last; ++address) Poke(image, address, byte);
}

void Counts(Spectrum& image, int objects, int locations, int messages, int system, int processes) {
  const int counts[] = {objects, locations, messages, system, processes};
  for (int i = 0; i < 5; ++i) Poke(image, kCounts + i, counts[i]);
  Poke(image, 0x9437, 16);
}

// Offpro, Offobj, Offloc, Offmsg, Offsys, Offcon, Offvoc, Offlobj, Offwobj, Offxobj.
void Tables(Spectrum& image, std::initializer_list<int> addresses) {
  std::int32_t at = kTableAddresses;
  for (int address : addresses) {
    Dpoke(image, at, address);
    at += 2;
  }
}

// The byte 0x9D is not an end mark of anything: an entry and a condact list never end on it,
// 0x9D9D points back into it, and as an opcode (157) it has no record and no parameters.
Spectrum SlowProcesses(int processes) {
  Spectrum image;
  Fill(image, kLoaded, 0xFFFF, 0x9D);
  Counts(image, 0, 0, 0, 0, processes);
  Dpoke(image, kOffabreviaturasAddress, 0x9D9D);
  return image;
}

// The token of code 164: 255 characters of value 1, each written as {1}. The text: code 164
// again and again, from just above its pointer table to 0xFFF0.
Spectrum SlowTexts(int objects, int locations, int messages, int system) {
  Spectrum image;
  Fill(image, kLoaded, kLoaded + 253, 0x01);
  Poke(image, kLoaded + 254, 0x81);
  Dpoke(image, kOffabreviaturasAddress, kLoaded);
  const std::int32_t pointers = 0x9450;
  const std::int32_t text = pointers + 2 * 255;
  for (int k = 0; k < 255; ++k) Dpoke(image, pointers + 2 * k, text);
  Fill(image, text, 0xFFEF, 255 - 164);
  Counts(image, objects, locations, messages, system, 0);
  Tables(image, {kNowhere, pointers, pointers, pointers, pointers, kNowhere, kNowhere, kNowhere,
                 kNowhere, kNowhere});
  return image;
}

// Vocabulary entries "AAAAA" of number 0, type 6, then exits (1..254, 0), all of them misses.
Spectrum SlowConnections() {
  Spectrum image;
  const std::int32_t vocabulary = kLoaded;
  const std::int32_t entries = 2000;  // up to 0x92B0, below the counts
  for (std::int32_t e = 0; e < entries; ++e) {
    for (int i = 0; i < 5; ++i) Poke(image, vocabulary + 7 * e + i, 255 - 'A');
    Poke(image, vocabulary + 7 * e + 5, 0);
    Poke(image, vocabulary + 7 * e + 6, 6);
  }
  const std::int32_t pointers = 0x9450;
  for (int k = 0; k < 255; ++k) Dpoke(image, pointers + 2 * k, pointers + 2 * 255);
  std::int32_t pair = pointers + 2 * 255;
  for (int n = 0; n < 13000; ++n, pair += 2) {
    Poke(image, pair, 1 + n % 254);
    Poke(image, pair + 1, 0);
  }
  Poke(image, pair, 255);
  Counts(image, 0, 255, 0, 0, 0);
  Tables(image, {kNowhere, kNowhere, kNowhere, kNowhere, kNowhere, pointers, vocabulary, kNowhere,
                 kNowhere, kNowhere});
  return image;
}

void Write(const fs::path& path, const Spectrum& image) {
  WriteFile(path.string(), Sna(image));
  std::printf("%s\n", path.c_str());
}

}  // namespace
}  // namespace zarnel::kit

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_slow_inputs DIR\n", stderr);
    return 64;
  }
  try {
    using namespace zarnel::kit;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    Write(dir / "SLOWPRO1.SNA", SlowProcesses(1));
    Write(dir / "SLOWPRO.SNA", SlowProcesses(255));
    Write(dir / "SLOWMSG.SNA", SlowTexts(0, 0, 255, 0));
    Write(dir / "SLOWTXT.SNA", SlowTexts(255, 255, 255, 255));
    Write(dir / "SLOWCON.SNA", SlowConnections());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_slow_inputs: %s\n", e.what());
    return 1;
  }
  return 0;
}
