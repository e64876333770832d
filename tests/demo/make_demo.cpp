// Writes the demo game as a .SNA snapshot: make_demo PATH
#include <cstdio>
#include <exception>

#include "tests/demo/demo_game.h"
#include "tests/kit/snapshot_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_demo PATH\n", stderr);
    return 64;
  }
  try {
    zarnel::kit::WriteFile(argv[1], zarnel::kit::Sna(zarnel::kit::Lay(zarnel::kit::DemoGame())));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
