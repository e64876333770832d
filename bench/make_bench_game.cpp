// Writes a benchmark game as a .SNA snapshot: make_bench_game maximal|worst PATH
#include <cstdio>
#include <exception>
#include <string_view>

#include "bench/bench_games.h"
#include "tests/kit/snapshot_files.h"

int main(int argc, char** argv) {
  const std::string_view game = argc == 3 ? argv[1] : "";
  if (game != "maximal" && game != "worst") {
    std::fputs("usage: make_bench_game maximal|worst PATH\n", stderr);
    return 64;
  }
  try {
    const zarnel::Spectrum image = game == "maximal"
                                       ? zarnel::kit::Lay(zarnel::bench::MaximalGame())
                                       : zarnel::bench::WorstCaseImage();
    zarnel::kit::WriteFile(argv[2], zarnel::kit::Sna(image));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_bench_game: %s\n", e.what());
    return 1;
  }
  return 0;
}
