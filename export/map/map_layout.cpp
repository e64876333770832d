#include "export/map/map_layout.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

namespace zarnel::exporter {

namespace {

constexpr int kNumbers = 256;

struct DirectionWord {
  std::string_view text;
  Direction direction;
};

constexpr DirectionWord kDirectionWords[] = {
    {"N", Direction::kNorth},         {"NORTH", Direction::kNorth},
    {"NORTE", Direction::kNorth},     {"S", Direction::kSouth},
    {"SOUTH", Direction::kSouth},     {"SUR", Direction::kSouth},
    {"E", Direction::kEast},          {"EAST", Direction::kEast},
    {"ESTE", Direction::kEast},       {"W", Direction::kWest},
    {"WEST", Direction::kWest},       {"O", Direction::kWest},
    {"OESTE", Direction::kWest},      {"NE", Direction::kNortheast},
    {"NORES", Direction::kNortheast}, {"NW", Direction::kNorthwest},
    {"NO", Direction::kNorthwest},    {"NOROE", Direction::kNorthwest},
    {"SE", Direction::kSoutheast},    {"SURES", Direction::kSoutheast},
    {"SW", Direction::kSouthwest},    {"SO", Direction::kSouthwest},
    {"SUROE", Direction::kSouthwest}, {"U", Direction::kUp},
    {"UP", Direction::kUp},           {"ARRIB", Direction::kUp},
    {"SUBIR", Direction::kUp},        {"D", Direction::kDown},
    {"DOWN", Direction::kDown},       {"ABAJO", Direction::kDown},
    {"BAJAR", Direction::kDown},      {"IN", Direction::kIn},
    {"ENTER", Direction::kIn},        {"ENTRA", Direction::kIn},
    {"OUT", Direction::kOut},         {"EXIT", Direction::kOut},
    {"SALIR", Direction::kOut},
};

// The authoring system's own numbering of the directions, from word 2 up.
constexpr Direction kNumbered[] = {
    Direction::kNorth,     Direction::kSouth,     Direction::kEast,      Direction::kWest,
    Direction::kNortheast, Direction::kNorthwest, Direction::kSoutheast, Direction::kSouthwest,
    Direction::kUp,        Direction::kDown};
constexpr int kFirstNumbered = 2;

std::optional<Direction> DirectionOfText(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  for (const DirectionWord& word : kDirectionWords) {
    if (word.text == text) return word.direction;
  }
  return std::nullopt;
}

// The direction of every word number.
std::array<Direction, kNumbers> DirectionsOf(const Vocabulary& vocabulary) {
  std::array<std::optional<Direction>, kNumbers> recognised;
  for (const VocabularyEntry entry : vocabulary.Listed()) {
    if (entry.type != kVerb && entry.type != kNoun) continue;
    std::optional<Direction>& direction = recognised[static_cast<std::size_t>(entry.number)];
    if (!direction) direction = DirectionOfText(entry.word.text());
  }
  std::array<Direction, kNumbers> directions;
  for (int word = 0; word < kNumbers; ++word) {
    const std::optional<Direction>& by_text = recognised[static_cast<std::size_t>(word)];
    const int numbered = word - kFirstNumbered;
    Direction& direction = directions[static_cast<std::size_t>(word)];
    if (by_text) {
      direction = *by_text;
    } else if (numbered >= 0 && numbered < std::ssize(kNumbered)) {
      direction = kNumbered[numbered];
    } else {
      direction = Direction::kNoDirection;
    }
  }
  return directions;
}

Cell operator+(Cell a, Cell b) {
  return {a.x + b.x, a.y + b.y, a.level + b.level};
}
Cell Opposite(Cell step) {
  return {-step.x, -step.y, -step.level};
}
bool IsStep(Cell step) {
  return step.x != 0 || step.y != 0 || step.level != 0;
}
// Widens the bounds low and high to take in cell.
void Widen(Cell& low, Cell& high, Cell cell) {
  low = {std::min(low.x, cell.x), std::min(low.y, cell.y), std::min(low.level, cell.level)};
  high = {std::max(high.x, cell.x), std::max(high.y, cell.y), std::max(high.level, cell.level)};
}

// How an exit's word is drawn: compass words on the lines of a level, the others as stubs.
enum class Way { kCompass, kUp, kDown, kOther };

Way WayOf(Direction direction) {
  switch (direction) {
    case Direction::kUp:
      return Way::kUp;
    case Direction::kDown:
      return Way::kDown;
    case Direction::kIn:
    case Direction::kOut:
    case Direction::kNoDirection:
      return Way::kOther;
    default:
      return Way::kCompass;
  }
}

// The side of its box that a stub leaves from: up the top, down the bottom, the others the left.
int SideOf(StubKind kind) {
  switch (kind) {
    case StubKind::kUp:
      return 0;
    case StubKind::kDown:
      return 1;
    default:
      return 2;
  }
}

// The cells taken, and the free cell nearest to a cell.
class Grid {
 public:
  bool Free(Cell cell) const { return !taken_.contains({cell.x, cell.y, cell.level}); }
  void Take(Cell cell) { taken_.insert({cell.x, cell.y, cell.level}); }
  // The cell itself when it is free, else the free cell of its level nearest to it: ring by
  // ring, the nearest of a ring first, north before south and west before east among equals.
  Cell NearestFree(Cell cell) const {
    if (Free(cell)) return cell;
    for (int ring = 1;; ++ring) {
      std::optional<Cell> best;
      int best_distance = 0;
      for (int dy = ring; dy >= -ring; --dy) {
        for (int dx = -ring; dx <= ring; ++dx) {
          if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
          const Cell candidate = cell + Cell{dx, dy};
          const int distance = dx * dx + dy * dy;
          if (!Free(candidate) || (best && distance >= best_distance)) continue;
          best = candidate;
          best_distance = distance;
        }
      }
      if (best) return *best;
    }
  }

 private:
  std::set<std::tuple<int, int, int>> taken_;
};

// The words of the exits from one location to one number, each once, in the order of the list.
struct ExitWords {
  std::vector<int> words;
  std::bitset<kNumbers> seen;
  void Add(int word) {
    if (seen[static_cast<std::size_t>(word)]) return;
    seen.set(static_cast<std::size_t>(word));
    words.push_back(word);
  }
};

class Layout {
 public:
  Layout(const Database& database, const References& references)
      : database_(database),
        references_(references),
        numloc_(database.header().Numloc),
        directions_(DirectionsOf(database.vocabulary())),
        links_(static_cast<std::size_t>(numloc_)),
        cells_(static_cast<std::size_t>(numloc_)) {}
  MapLayout Run();

 private:
  // How location a is linked to b, for placing b from a.
  struct Link {
    bool linked = false;
    Cell step;           // none for a link that does not move on the grid
    bool moved = false;  // a move of the game's logic, not an exit
  };
  Link& LinkOf(int a, int b) {
    return links_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
  }
  void Gather();
  void LayOutPart(int root, int& left);
  void PlaceFrom(int location, bool moves, Grid& grid, std::vector<int>& placed);
  void PlaceMissing(MapLayout& layout);
  void MakeLines(MapLayout& layout) const;
  void MakeStubs(MapLayout& layout) const;
  static void MakeLevels(MapLayout& layout);
  std::vector<int> LineWords(const MapLayout& layout, int from, int to,
                             const ExitWords& exits) const;
  Direction DirectionOfWord(int word) const { return directions_[static_cast<std::size_t>(word)]; }
  // The step of the first of the words that is a step; none if none is.
  Cell FirstStep(const std::vector<int>& words) const {
    for (const int word : words) {
      const Cell step = StepOf(DirectionOfWord(word));
      if (IsStep(step)) return step;
    }
    return {};
  }

  const Database& database_;
  const References& references_;
  const int numloc_;
  const std::array<Direction, kNumbers> directions_;
  std::vector<std::array<Link, kNumbers>> links_;
  std::map<std::pair<int, int>, ExitWords> exits_;  // by (from, to)
  std::vector<std::optional<Cell>> cells_;
};

void Layout::Gather() {
  for (int location = 0; location < numloc_; ++location) {
    for (const Exit exit : database_.ExitsOf(location)) {
      exits_[{location, exit.destination}].Add(exit.word);
      if (exit.destination >= numloc_) continue;
      Link& link = LinkOf(location, exit.destination);
      if (!link.linked) link = {true, StepOf(directions_[static_cast<std::size_t>(exit.word)])};
    }
  }
  // A location is placed from another that leads to it as well, the opposite way.
  for (const auto& [ends, words] : exits_) {
    const auto [from, to] = ends;
    if (to >= numloc_) continue;
    Link& back = LinkOf(to, from);
    if (!back.linked) back = {true, Opposite(LinkOf(from, to).step)};
  }
  for (const Move& move : references_.moves()) {
    if (move.from >= numloc_ || move.to >= numloc_) continue;
    if (!LinkOf(move.from, move.to).linked) LinkOf(move.from, move.to) = {true, {}, true};
    if (!LinkOf(move.to, move.from).linked) LinkOf(move.to, move.from) = {true, {}, true};
  }
}

// The locations that location's exits link it to and that are not yet placed: first those a
// step away, each on its step or the free cell nearest to it, then the others beside it. With
// moves, the locations only a move links it to, beside it.
void Layout::PlaceFrom(int location, bool moves, Grid& grid, std::vector<int>& placed) {
  const Cell here = *cells_[static_cast<std::size_t>(location)];
  for (const bool stepping : {true, false}) {
    for (int other = 0; other < numloc_; ++other) {
      const Link& link = LinkOf(location, other);
      std::optional<Cell>& cell = cells_[static_cast<std::size_t>(other)];
      if (!link.linked || cell || link.moved != moves || IsStep(link.step) != stepping) continue;
      cell = grid.NearestFree(here + link.step);
      grid.Take(*cell);
      placed.push_back(other);
    }
  }
}

// The part of the map that root is linked to, from root at (0, 0); then moved to start at
// column left, its top on row 0.
void Layout::LayOutPart(int root, int& left) {
  Grid grid;
  std::vector<int> placed = {root};
  cells_[static_cast<std::size_t>(root)] = Cell{};
  grid.Take({});
  // The exits first; a location only a move leads to is placed once no exit leads further.
  for (std::size_t by_exits = 0, by_moves = 0; by_moves < placed.size();) {
    while (by_exits < placed.size()) PlaceFrom(placed[by_exits++], false, grid, placed);
    PlaceFrom(placed[by_moves++], true, grid, placed);
  }
  Cell low = *cells_[static_cast<std::size_t>(root)];
  Cell high = low;
  for (const int location : placed) Widen(low, high, *cells_[static_cast<std::size_t>(location)]);
  const Cell shift = {left - low.x, -high.y, 0};
  for (const int location : placed) {
    std::optional<Cell>& cell = cells_[static_cast<std::size_t>(location)];
    cell = *cell + shift;
  }
  left += high.x - low.x + 2;
}

// Each number that is no location goes beside the first location with an exit to it, on the
// exit's step (up and down too) where that cell is free.
void Layout::PlaceMissing(MapLayout& layout) {
  Grid grid;
  for (const Cell cell : layout.locations) grid.Take(cell);
  std::bitset<kNumbers> placed;
  std::vector<MapLayout::Missing> missing;
  for (const auto& [ends, words] : exits_) {
    const auto [from, to] = ends;
    if (to < numloc_ || placed[static_cast<std::size_t>(to)]) continue;
    placed.set(static_cast<std::size_t>(to));
    const Cell cell =
        grid.NearestFree(layout.locations[static_cast<std::size_t>(from)] + FirstStep(words.words));
    grid.Take(cell);
    missing.push_back({to, cell});
  }
  std::sort(
      missing.begin(), missing.end(),
      [](const MapLayout::Missing& a, const MapLayout::Missing& b) { return a.number < b.number; });
  layout.missing = std::move(missing);
}

// The compass words of the exits from one location to another, where a line can show them: to
// a number on the same level that is not the location itself.
std::vector<int> Layout::LineWords(const MapLayout& layout, int from, int to,
                                   const ExitWords& exits) const {
  if (to == from || layout.CellOf(to).level != layout.CellOf(from).level) return {};
  std::vector<int> words;
  for (const int word : exits.words) {
    if (WayOf(DirectionOfWord(word)) == Way::kCompass) words.push_back(word);
  }
  return words;
}

void Layout::MakeLines(MapLayout& layout) const {
  for (const auto& [ends, exits] : exits_) {
    const auto [from, to] = ends;
    std::vector<int> words = LineWords(layout, from, to, exits);
    if (words.empty()) continue;
    MapLine line{from, to, std::move(words), {}, {}};
    line.step = FirstStep(line.words);
    line.missing = to >= numloc_;
    if (!line.missing) {
      const auto back = exits_.find({to, from});
      if (back != exits_.end()) {
        std::vector<int> words_back = LineWords(layout, to, from, back->second);
        // The line of a pair is made from its lower end.
        if (!words_back.empty() && to < from) continue;
        line.words_back = std::move(words_back);
      }
      const Cell here = layout.locations[static_cast<std::size_t>(from)];
      line.bent = layout.locations[static_cast<std::size_t>(to)] != here + line.step;
    }
    layout.lines.push_back(std::move(line));
  }
}

// The exits that no line shows, a stub for each kind of way from one location to one place, and
// the moves that no line on one level can show.
void Layout::MakeStubs(MapLayout& layout) const {
  for (const auto& [ends, exits] : exits_) {
    const auto [from, to] = ends;
    const bool on_a_line = !LineWords(layout, from, to, exits).empty();
    std::array<MapStub, 3> stubs = {MapStub{from, to, StubKind::kUp, {}},
                                    MapStub{from, to, StubKind::kDown, {}},
                                    MapStub{from, to, StubKind::kWord, {}}};
    for (const int word : exits.words) {
      switch (WayOf(DirectionOfWord(word))) {
        case Way::kCompass:
          if (!on_a_line) stubs[2].words.push_back(word);
          break;
        case Way::kUp:
          stubs[0].words.push_back(word);
          break;
        case Way::kDown:
          stubs[1].words.push_back(word);
          break;
        case Way::kOther:
          stubs[2].words.push_back(word);
          break;
      }
    }
    for (MapStub& stub : stubs) {
      if (stub.words.empty()) continue;
      stub.missing = to >= numloc_;
      layout.stubs.push_back(std::move(stub));
    }
  }
  for (const Move& move : references_.moves()) {
    if (move.from >= numloc_ || move.to >= numloc_) continue;
    if (move.from == move.to || layout.CellOf(move.from).level != layout.CellOf(move.to).level) {
      layout.stubs.push_back({move.from, move.to, StubKind::kMove, {}, move});
    } else {
      layout.moves.push_back(move);
    }
  }
  std::stable_sort(layout.stubs.begin(), layout.stubs.end(),
                   [](const MapStub& a, const MapStub& b) { return a.from < b.from; });
  std::array<int, 3> slots{};
  for (std::size_t k = 0; k < layout.stubs.size(); ++k) {
    MapStub& stub = layout.stubs[k];
    if (k == 0 || layout.stubs[k - 1].from != stub.from) slots = {};
    stub.slot = slots[static_cast<std::size_t>(SideOf(stub.kind))]++;
  }
}

// The levels that hold a cell, from the lowest up, each with its bounds.
void Layout::MakeLevels(MapLayout& layout) {
  std::map<int, MapLevel> levels;
  const auto take_in = [&levels](Cell cell) {
    const auto [level, added] = levels.try_emplace(cell.level, MapLevel{cell.level, cell, cell});
    if (!added) Widen(level->second.low, level->second.high, cell);
  };
  for (const Cell cell : layout.locations) take_in(cell);
  for (const MapLayout::Missing& missing : layout.missing) take_in(missing.cell);
  for (const auto& [number, level] : levels) layout.levels.push_back(level);
}

MapLayout Layout::Run() {
  Gather();
  int left = 0;
  for (int location = 0; location < numloc_; ++location) {
    if (!cells_[static_cast<std::size_t>(location)]) LayOutPart(location, left);
  }
  MapLayout layout;
  for (const std::optional<Cell>& cell : cells_) layout.locations.push_back(*cell);
  PlaceMissing(layout);
  MakeLines(layout);
  MakeStubs(layout);
  MakeLevels(layout);
  // A game without locations has no exits, and so no missing numbers: its bounds stay (0, 0).
  if (!layout.locations.empty()) layout.low = layout.high = layout.locations[0];
  for (const Cell cell : layout.locations) Widen(layout.low, layout.high, cell);
  for (const MapLayout::Missing& missing : layout.missing) {
    Widen(layout.low, layout.high, missing.cell);
  }
  return layout;
}

}  // namespace

Cell MapLayout::CellOf(int number) const {
  if (number >= 0 && number < std::ssize(locations)) {
    return locations[static_cast<std::size_t>(number)];
  }
  const auto one = std::lower_bound(
      missing.begin(), missing.end(), number,
      [](const Missing& a_missing, int a_number) { return a_missing.number < a_number; });
  return one != missing.end() && one->number == number ? one->cell : low;
}

Direction DirectionOf(const Vocabulary& vocabulary, int word) {
  if (word < 0 || word >= kNumbers) return Direction::kNoDirection;
  return DirectionsOf(vocabulary)[static_cast<std::size_t>(word)];
}

Cell StepOf(Direction direction) {
  switch (direction) {
    case Direction::kNorth:
      return {0, 1};
    case Direction::kSouth:
      return {0, -1};
    case Direction::kEast:
      return {1, 0};
    case Direction::kWest:
      return {-1, 0};
    case Direction::kNortheast:
      return {1, 1};
    case Direction::kNorthwest:
      return {-1, 1};
    case Direction::kSoutheast:
      return {1, -1};
    case Direction::kSouthwest:
      return {-1, -1};
    case Direction::kUp:
      return {0, 0, 1};
    case Direction::kDown:
      return {0, 0, -1};
    default:
      return {};
  }
}

MapLayout LayOutMap(const Database& database, const References& references) {
  return Layout(database, references).Run();
}

}  // namespace zarnel::exporter
