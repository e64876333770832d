// The map of a game laid out as a player draws it on sheets of squared paper, one sheet for each
// level: location 0 first, on level 0, north up and east to the right, each location one step
// from the one it is reached from, the diagonals on the diagonals. Up leads to the level above,
// to the same cell where it is free; down to the level below. The DOT map and the page's map are
// drawn from it.
//
// In, out and exits whose word is no direction do not move a location: it goes to the free cell
// nearest the one it is reached from, on the same level. A location whose cell is taken goes to
// the nearest free cell of its level, and its exit is drawn bent. Parts of the map that nothing
// connects are laid out each on its own and placed side by side, left to right, tops aligned,
// each part in the same columns on every level.
//
// A line joins two locations of one level that compass exits lead between. Every other exit
// (up, down, in, out, a word that is no direction, a compass exit to another level, an exit
// back to its own location) is a stub: a short labelled line at its box that names where it
// leads. So is a move between two levels.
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

// A cell of the lattice: a cell of a level's grid, y growing to the north, and the level, growing
// upwards.
struct Cell {
  int x = 0;
  int y = 0;
  int level = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The step of a direction: one cell of the grid for the eight compass directions, one level for
// up and down, none (0, 0, 0) for in, out and no direction.
Cell StepOf(Direction direction);

// One line of the map: the compass exits between two locations of one level, both ways, or from
// one location to a number the game has no location for.
struct MapLine {
  int from;
  int to;
  std::vector<int> words;       // the word numbers of the exits from `from` to `to`, at least one
  std::vector<int> words_back;  // of the exits from `to` back to `from`; none for an arrow
  Cell step;                    // the way the line leaves `from`: its first direction's step
  bool bent = false;            // `to` is not where that step leads
  bool missing = false;         // `to` is not a location of the game
};

enum class StubKind {
  kUp,    // exits whose words are up: drawn from the top of the box, "▲ 3"
  kDown,  // exits whose words are down: from the bottom of the box, "▼ 1"
  kWord,  // any other exits, labelled with their words: from the left of the box
  kMove,  // a move of the game's logic to another level, or to where it is: from the left too
};

// A stub of the map: exits from one location to one place, or one move, that no line can show.
struct MapStub {
  int from;
  int to;
  StubKind kind;
  std::vector<int>
      words;             // the word numbers of its exits, in the order of the list; none for a move
  Move move{};           // a move's entry words
  bool missing = false;  // `to` is not a location of the game
  int slot = 0;          // its place among the stubs of its box on the same side, 0 the nearest
};

// The cells of one level that hold a location or a missing number, and their bounds.
struct MapLevel {
  int level;
  Cell low;   // the least x and y
  Cell high;  // the greatest
};

struct MapLayout {
  std::vector<Cell> locations;  // for each location, 0 to Numloc - 1
  struct Missing {
    int number;  // a number exits lead to that is no location
    Cell cell;
  };
  std::vector<Missing> missing;  // ascending
  std::vector<MapLine> lines;    // by `from`, then `to`
  std::vector<MapStub> stubs;    // by `from`: its exits by `to`, then kind, then its moves
  std::vector<Move> moves;       // the moves between two locations of one level
  std::vector<MapLevel> levels;  // from the lowest up; level 0 is location 0's
  Cell low;                      // the least x and y of every cell, and the lowest level
  Cell high;                     // the greatest

  // The cell of a location, or of a number in missing; low for any other number.
  Cell CellOf(int number) const;
};

MapLayout LayOutMap(const Database& database, const References& references);

}  // namespace zarnel::exporter
