// Writes a benchmark game as a .SNA snapshot: make_bench_game demo|maximal|worst|worst-texts PATH
#include <cstdio>
#include <exception>
#include <string_view>

#include "bench/bench_games.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/snapshot_files.h"

namespace {

constexpr const char* kUsage = "usage: make_bench_game demo|maximal|worst|worst-texts PATH\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string_view game = argc == 3 ? argv[1] : "";
  if (game != "demo" && game != "maximal" && game != "worst" && game != "worst-texts") {
    std::fputs(kUsage, stderr);
    return 64;
  }
  try {
    const zarnel::Spectrum image = game == "demo" ? zarnel::kit::Lay(zarnel::kit::DemoGame())
                                   : game == "maximal"
                                       ? zarnel::kit::Lay(zarnel::bench::MaximalGame())
                                   : game == "worst" ? zarnel::bench::WorstCaseImage()
                                                     : zarnel::bench::WorstTextsImage();
    zarnel::kit::WriteFile(argv[2], zarnel::kit::Sna(image));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_bench_game: %s\n", e.what());
    return 1;
  }
  return 0;
}
