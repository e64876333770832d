// Writes an archive for the archive-run benchmark: make_bench_archive DIR COUNT
//
// COUNT files in folders of 100 beneath DIR, the same every time: every tenth a text file that
// is no snapshot; of the others, each game three times, as a .SNA, a .SP and a .Z80 (so that
// files share fingerprints, as they do in archives); the games are the demo game with a message
// of their own, and every hundredth file the maximal game.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "bench/bench_games.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace {

constexpr const char* kUsage = "usage: make_bench_archive DIR COUNT\n";

std::string Numbered(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d", n);
  return text;
}

void WriteGame(const std::string& stem, int kind, const zarnel::Spectrum& image) {
  using namespace zarnel::kit;
  if (kind == 0) WriteFile(stem + ".sna", Sna(image));
  if (kind == 1) WriteFile(stem + ".sp", Sp(image));
  if (kind == 2) WriteFile(stem + ".z80", Z80File(image));
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc == 3 ? std::atoi(argv[2]) : 0;
  if (count <= 0) {
    std::fputs(kUsage, stderr);
    return 64;
  }
  try {
    const zarnel::Spectrum maximal = zarnel::kit::Lay(zarnel::bench::MaximalGame());
    zarnel::Spectrum game;
    bool made = false;
    for (int i = 0; i < count; ++i) {
      const std::string folder = std::string(argv[1]) + "/" + Numbered(i / 100);
      std::filesystem::create_directories(folder);
      const std::string stem = folder + "/file-" + Numbered(i);
      if (i % 10 == 9) {
        zarnel::kit::WriteFile(stem + ".txt", "Notes on file " + std::to_string(i) + ".\n");
      } else if (i % 100 == 0) {
        WriteGame(stem, i % 3, maximal);
      } else {
        if (i % 3 == 0 || !made) {
          zarnel::kit::PawGame demo = zarnel::kit::DemoGame();
          demo.messages.push_back("Archive game " + std::to_string(i) + ".");
          game = zarnel::kit::Lay(demo);
          made = true;
        }
        WriteGame(stem, i % 3, game);
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_bench_archive: %s\n", e.what());
    return 1;
  }
  return 0;
}
