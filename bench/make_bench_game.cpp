// Writes a benchmark game as a .SNA snapshot:
//   make_bench_game demo|maximal|maximal-variant|worst|worst-texts PATH
// The maximal game's variant is the next release of it, for the diff: a message reworded, an
// entry inserted in the middle of the response table, an object moved.
#include <cstdio>
#include <exception>
#include <string_view>

#include "bench/bench_games.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/snapshot_files.h"

namespace {

constexpr const char* kUsage =
    "usage: make_bench_game demo|maximal|maximal-variant|worst|worst-texts PATH\n";

zarnel::kit::PawGame MaximalVariant() {
  zarnel::kit::PawGame game = zarnel::bench::MaximalGame();
  game.messages[100] = "The door is firmly locked.";
  zarnel::kit::Process& responses = game.processes[0];
  responses.insert(responses.begin() + static_cast<std::ptrdiff_t>(responses.size() / 2),
                   responses.front());
  game.objects[3].initially_at = 254;
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view game = argc == 3 ? argv[1] : "";
  if (game != "demo" && game != "maximal" && game != "maximal-variant" && game != "worst" &&
      game != "worst-texts") {
    std::fputs(kUsage, stderr);
    return 64;
  }
  try {
    const zarnel::Spectrum image = game == "demo" ? zarnel::kit::Lay(zarnel::kit::DemoGame())
                                   : game == "maximal"
                                       ? zarnel::kit::Lay(zarnel::bench::MaximalGame())
                                   : game == "maximal-variant" ? zarnel::kit::Lay(MaximalVariant())
                                   : game == "worst"           ? zarnel::bench::WorstCaseImage()
                                                               : zarnel::bench::WorstTextsImage();
    zarnel::kit::WriteFile(argv[2], zarnel::kit::Sna(image));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_bench_game: %s\n", e.what());
    return 1;
  }
  return 0;
}
