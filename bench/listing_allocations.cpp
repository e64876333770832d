// Counts the heap allocations of a whole listing, and the most heap it holds at once, for the
// demo game, the maximal game and the crafted worst cases: the listing is written as the
// program writes it, into two streams (the listing and the progress lines), from a database
// read from the image. Every operator new of this program is counted.
//
//   listing_allocations
//
// Prints one line per game: its name, the allocations of a run, the peak of the heap during the
// run in bytes, and the listing's size. Each game is listed three times; the counts must be the
// same every time, or the program says so and exits with status 1.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_games.h"
#include "database/database.h"
#include "snapshot/spectrum.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/paw_game.h"

namespace {

// What the heap has been asked for since the last Reset.
struct HeapCount {
  std::uint64_t allocations = 0;
  std::size_t live = 0;  // bytes
  std::size_t peak = 0;
  void Reset() {
    allocations = 0;
    peak = live;
  }
};
HeapCount heap;

// Each block keeps its size in front of it, so that a delete knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  void* block = std::malloc(kHeader + size);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  ++heap.allocations;
  heap.live += size;
  if (heap.live > heap.peak) heap.peak = heap.live;
  return static_cast<char*>(block) + kHeader;
}

void Free(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  heap.live -= *static_cast<std::size_t*>(block);
  std::free(block);
}

struct Game {
  const char* name;
  zarnel::Spectrum image;
};

struct Counted {
  std::uint64_t allocations;
  std::size_t peak;
  std::uint64_t listing_bytes;
  bool operator==(const Counted&) const = default;
};

Counted ListOnce(const zarnel::Spectrum& image) {
  const std::size_t before = heap.live;
  heap.Reset();
  std::uint64_t listing_bytes = 0;
  {
    const zarnel::Database database(image);
    listing_bytes = zarnel::bench::ListToNowhere(database);
  }
  return {heap.allocations, heap.peak - before, listing_bytes};
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* pointer) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer) noexcept {
  Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  Free(pointer);
}

int main() {
  std::vector<Game> games;
  try {
    games.push_back({"demo", zarnel::kit::Lay(zarnel::kit::DemoGame())});
    games.push_back({"maximal", zarnel::kit::Lay(zarnel::bench::MaximalGame())});
    games.push_back({"worst", zarnel::bench::WorstCaseImage()});
    games.push_back({"worst-texts", zarnel::bench::WorstTextsImage()});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "listing_allocations: cannot lay out a game: %s\n", e.what());
    return 1;
  }
  int status = 0;
  std::printf("%-12s %12s %16s %14s\n", "game", "allocations", "peak heap bytes", "listing bytes");
  for (const Game& game : games) {
    const Counted first = ListOnce(game.image);
    for (int run = 1; run < 3; ++run) {
      if (!(ListOnce(game.image) == first)) {
        std::fprintf(stderr, "listing_allocations: %s: runs differ\n", game.name);
        status = 1;
      }
    }
    std::printf("%-12s %12llu %16zu %14llu\n", game.name,
                static_cast<unsigned long long>(first.allocations), first.peak,
                static_cast<unsigned long long>(first.listing_bytes));
  }
  return status;
}
