// Writes the tape archive of the benchmark and its twin of snapshots:
//   make_bench_tapes DIR COUNT tapes|snapshots
//
// COUNT demo-sized games in folders of 100 beneath DIR, the same every time, each the demo game
// with a message of its own. As tapes, each is a loader, a screen and the game's CODE block:
// every even file a .TAP, every odd one a .TZX, and every tenth a .TZX whose game is a
// headerless turbo block. As snapshots, each is the same game as a .SNA.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/demo/demo_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/tape_files.h"

namespace {

constexpr const char* kUsage = "usage: make_bench_tapes DIR COUNT tapes|snapshots\n";

std::string Numbered(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d", n);
  return text;
}

void WriteTape(const std::string& stem, int i, const zarnel::Spectrum& image) {
  using namespace zarnel::kit;
  const std::vector<Bytes> blocks = GameTape(image);
  if (i % 2 == 0) {
    WriteFile(stem + ".tap", Tap(blocks));
    return;
  }
  std::vector<TzxBlock> tzx;
  for (const Bytes& block : blocks) tzx.push_back(Standard(block));
  if (i % 10 == 9) {
    tzx.resize(tzx.size() - 2);
    tzx.push_back({kTzxTurbo, DataBlock(GameCode(image))});
  }
  WriteFile(stem + ".tzx", Tzx(tzx));
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc == 4 ? std::atoi(argv[2]) : 0;
  const std::string_view as = argc == 4 ? argv[3] : "";
  if (count <= 0 || (as != "tapes" && as != "snapshots")) {
    std::fputs(kUsage, stderr);
    return 64;
  }
  try {
    for (int i = 0; i < count; ++i) {
      const std::string folder = std::string(argv[1]) + "/" + Numbered(i / 100);
      std::filesystem::create_directories(folder);
      const std::string stem = folder + "/game-" + Numbered(i);
      zarnel::kit::PawGame demo = zarnel::kit::DemoGame();
      demo.messages.push_back("Tape game " + std::to_string(i) + ".");
      const zarnel::Spectrum image = zarnel::kit::Lay(demo);
      if (as == "tapes") {
        WriteTape(stem, i, image);
      } else {
        zarnel::kit::WriteFile(stem + ".sna", zarnel::kit::Sna(image));
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_bench_tapes: %s\n", e.what());
    return 1;
  }
  return 0;
}
