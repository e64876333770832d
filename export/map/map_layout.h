// The map of a game laid out as a player draws it on squared paper: location 0 first, north
// up and east to the right, each location one step from the one it is reached from, the
// diagonals on the diagonals. The DOT map and the HTML edition's map are drawn from it.
//
// Up, down, in, out and exits whose word is no direction do not move a location on the grid:
// their locations go to the free cell nearest the one they are reached from, and their exits
// are drawn as labelled lines. A location whose cell is taken goes to the nearest free cell,
// and its exit is drawn bent. Parts of the map that nothing connects are laid out each on its
// own and placed side by side, left to right, tops aligned.
#pragma once

#include <string_view>
#include <vector>

#include "database/database.h"
#include "database/references.h"

namespace zarnel::exporter {

enum class Direction {
  kNorth,
  kSouth,
  kEast,
  kWest,
  kNortheast,
  kNorthwest,
  kSoutheast,
  kSouthwest,
  kUp,
  kDown,
  kIn,
  kOut,
  kNoDirection,
};

// The direction that the word number of an exit stands for: the first verb or noun of that
// number whose text (its trailing blanks aside) is a direction word in English or Spanish (N,
// NORTH, NORTE, ...); where none is, 2 to 11 stand for north, south, east, west, northeast,
// northwest, southeast, southwest, up and down, as the authoring system numbers them.
Direction DirectionOf(const Vocabulary& vocabulary, int word);

// A cell of the grid; y grows to the north.
struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The step on the grid of a direction; none (0, 0) for up, down, in, out and no direction.
Cell StepOf(Direction direction);

// One line of the map: every exit between two locations, both ways, or the exits from one
// location to a number the game has no location for.
struct MapLine {
  int from;
  int to;
  std::vector<int> words;       // the word numbers of the exits from `from` to `to`, at least one
  std::vector<int> words_back;  // of the exits from `to` back to `from`; none for an arrow
  Cell step;                    // the way the line leaves `from`: its first direction's step
  bool bent = false;            // `to` is not where that step leads
  bool missing = false;         // `to` is not a location of the game
};

struct MapLayout {
  std::vector<Cell> locations;  // for each location, 0 to Numloc - 1
  struct Missing {
    int number;  // a number exits lead to that is no location
    Cell cell;
  };
  std::vector<Missing> missing;  // ascending
  std::vector<MapLine> lines;    // by `from`, then `to`
  std::vector<Move> moves;       // the moves between two locations of the game
  Cell low;                      // the least x and y of every cell
  Cell high;                     // the greatest

  // The cell of a location, or of a number in missing; low for any other number.
  Cell CellOf(int number) const;
};

MapLayout LayOutMap(const Database& database, const References& references);

}  // namespace zarnel::exporter
