#include "export/map/dot.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <string>
#include <vector>

#include "database/references.h"
#include "database/text_forms.h"
#include "export/map/map_layout.h"
#include "export/map/map_words.h"

namespace zarnel::exporter {

namespace {

constexpr std::size_t kDescriptionShown = 32;  // characters of a description in its node
constexpr std::size_t kNameShown = 24;         // characters of an object's name

// Printable ASCII as the inside of a DOT string: the quote and the backslash escaped.
void Escaped(Out& out, std::string_view text) {
  for (const char c : text) {
    if (c == '"' || c == '\\') out.Char('\\');
    out.Char(c);
  }
}

// A DOT string of one line.
void Quoted(Out& out, std::string_view text) {
  out.Char('"');
  Escaped(out, text);
  out.Char('"');
}

// A DOT string of lines, centred.
void QuotedLines(Out& out, const std::vector<std::string>& lines) {
  out.Char('"');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i != 0) out.Text("\\n");
    Escaped(out, lines[i]);
  }
  out.Char('"');
}

// The size of a cell of the grid, in points: room for a node of 32 characters and the words
// at the ends of its lines.
constexpr int kCellWidth = 330;
constexpr int kCellHeight = 100;
// The sizes of a node, for the tip of an arrow: see TipOnTheEdge. An arrowhead is 10 long.
constexpr double kNodeWidth = 54;
constexpr double kNodeHeight = 36;
constexpr double kCharacterWidth = 5.5;
constexpr double kLineHeight = 12;
constexpr double kArrowLength = 10;
// Where the words of a bent line go: how far along the curve, and how far above it.
constexpr double kLabelPlace = 0.2;
constexpr int kLabelRise = 6;
// A stub: its line's length, how far apart the stubs of one side stand, how far up and down
// stubs stand from the middle of their box, and the size of a character of its 9-point label.
constexpr int kStubLength = 12;
constexpr int kStubSpacing = 14;
constexpr int kStubAside = 40;
constexpr double kStubCharacterWidth = 5;
// Around a level's cluster: room beyond its boxes for the stubs, and above for its name.
constexpr int kClusterMargin = 12;
constexpr int kClusterLabel = 22;
constexpr int kLevelGap = 80;  // between the nodes of a level and those of the next

struct Point {
  int x;
  int y;
};

struct HalfSize {
  double width;
  double height;
};

class Map {
 public:
  Map(const Database& database, Out& out)
      : database_(database),
        out_(out),
        references_(GatherReferences(database)),
        layout_(LayOutMap(database, references_)),
        labels_(Labels()),
        stub_labels_(StubLabels()),
        levels_(Levels()) {
    for (const MapStub& stub : layout_.stubs) led_to_.set(static_cast<std::size_t>(stub.to));
  }
  void Write(std::string_view snapshot_name);

 private:
  // Each level's columns from its least x, the levels side by side from the highest; the rows
  // of every level alike, so that a cell stands level with the same cell of the others.
  Point At(Cell cell) const {
    const Point local = OnItsLevel(cell);
    return {LevelOf(cell.level).left + local.x, local.y};
  }
  // Where a cell stands in its level's columns.
  Point OnItsLevel(Cell cell) const {
    const MapLevel& level = layout_.levels[static_cast<std::size_t>(LevelIndex(cell.level))];
    return {(cell.x - level.low.x) * kCellWidth, (cell.y - layout_.low.y) * kCellHeight};
  }
  int LevelIndex(int level) const {
    // Every level from the lowest to the highest holds a cell: a level is reached only from the
    // levels beside it.
    return level - layout_.low.level;
  }
  Point At(int location) const { return At(layout_.CellOf(location)); }
  void Position(Point point) {
    out_.Text("pos=\"").Number(point.x).Char(',').Number(point.y).Text("!\"");
  }
  void WriteLevel(const MapLevel& level, std::string_view indent);
  void WriteLocation(std::int32_t location, std::string_view indent);
  void WriteMissing(const MapLayout::Missing& missing, std::string_view indent);
  void WriteStub(const MapStub& stub, std::string_view indent);
  void WriteStubLine(const MapStub& stub);
  void WriteLine(const MapLine& line);
  void WriteBend(const MapLine& line);
  void WriteWords(const std::vector<int>& words);
  void WriteMove(const Move& move);
  std::vector<std::vector<std::string>> Labels() const;
  std::vector<std::string> StubLabels() const;
  // The label of one of the layout's stubs.
  const std::string& LabelOf(const MapStub& stub) const {
    return stub_labels_[static_cast<std::size_t>(&stub - layout_.stubs.data())];
  }
  HalfSize HalfSizeOf(int number) const;
  Point TipOnTheEdge(int location, Point to, double dx, double dy) const;
  // Where a stub's line leaves its box, where it ends, and where its label stands, from the
  // centre of its box.
  struct StubPlace {
    Point start;
    Point end;
    Point label;
    int label_width;
  };
  StubPlace PlaceOf(const MapStub& stub, const std::string& label, Point centre) const;
  // The ID of a stub's node: its location, its side and its place there ("3 up 0").
  void StubId(const MapStub& stub);

  // The extent of the nodes of a level, in points.
  struct Bounds {
    double left = 1e9;
    double bottom = 1e9;
    double right = -1e9;
    double top = -1e9;
    void TakeIn(double x, double y, double half_width, double half_height) {
      left = std::min(left, x - half_width);
      right = std::max(right, x + half_width);
      bottom = std::min(bottom, y - half_height);
      top = std::max(top, y + half_height);
    }
  };
  struct Level {
    int left;       // where its least x stands
    Bounds bounds;  // of its nodes, about its least x standing at 0
  };
  const Level& LevelOf(int level) const {
    return levels_[static_cast<std::size_t>(LevelIndex(level))];
  }
  Bounds BoundsOf(const MapLevel& level) const;
  std::vector<Level> Levels() const;
  void WriteClusterBounds(const MapLevel& level);

  const Database& database_;
  Out& out_;
  const References references_;
  const MapLayout layout_;
  // The lines of each location's label: its number and description, and the objects that start
  // there.
  const std::vector<std::vector<std::string>> labels_;
  // Each stub's label, in the order of the layout's stubs.
  const std::vector<std::string> stub_labels_;
  // By level, from the lowest; the levels side by side from the highest, left to right.
  const std::vector<Level> levels_;
  std::bitset<256> led_to_;  // the numbers a stub leads to
};

// The nodes of a level: its locations' and missing numbers' boxes and its stubs' labels.
Map::Bounds Map::BoundsOf(const MapLevel& level) const {
  Bounds bounds;
  const auto take_in_box = [&](int number, Cell cell) {
    const Point centre = OnItsLevel(cell);
    const HalfSize half = HalfSizeOf(number);
    bounds.TakeIn(centre.x, centre.y, half.width, half.height);
  };
  for (std::int32_t location = 0; location < database_.header().Numloc; ++location) {
    const Cell cell = layout_.CellOf(location);
    if (cell.level == level.level) take_in_box(location, cell);
  }
  for (const MapLayout::Missing& missing : layout_.missing) {
    if (missing.cell.level == level.level) take_in_box(missing.number, missing.cell);
  }
  for (const MapStub& stub : layout_.stubs) {
    const Cell cell = layout_.CellOf(stub.from);
    if (cell.level != level.level) continue;
    const StubPlace place = PlaceOf(stub, LabelOf(stub), OnItsLevel(cell));
    bounds.TakeIn(place.label.x, place.label.y, place.label_width / 2.0, kLineHeight / 2);
  }
  return bounds;
}

std::vector<Map::Level> Map::Levels() const {
  std::vector<Level> levels(layout_.levels.size());
  double right = 0;  // of the level before
  for (auto level = layout_.levels.rbegin(); level != layout_.levels.rend(); ++level) {
    const Bounds bounds = BoundsOf(*level);
    const bool first = level == layout_.levels.rbegin();
    const int left = first ? 0 : static_cast<int>(std::lround(right - bounds.left)) + kLevelGap;
    levels[static_cast<std::size_t>(LevelIndex(level->level))] = {left, bounds};
    right = left + bounds.right;
  }
  return levels;
}

void Map::Write(std::string_view snapshot_name) {
  out_.Line("digraph \"map\" {");
  out_.Text("  graph [label=");
  Quoted(out_, Printable(snapshot_name));
  out_.Line(", labelloc=t, outputorder=edgesfirst];");
  out_.Line("  node [shape=box, style=filled, fillcolor=white, fontsize=10];");
  out_.Line("  edge [fontsize=9];");
  if (layout_.levels.size() == 1) {
    WriteLevel(layout_.levels[0], "  ");
  } else {
    // A cluster for each level, from the highest.
    for (auto level = layout_.levels.rbegin(); level != layout_.levels.rend(); ++level) {
      if (out_.Failed()) break;
      out_.Text("  subgraph \"cluster_level_").Number(level->level).Line("\" {");
      out_.Text("    graph [label=");
      Quoted(out_, LevelName(level->level, kEntitySigns));
      WriteClusterBounds(*level);
      out_.Line("];");
      WriteLevel(*level, "    ");
      out_.Line("  }");
    }
  }
  for (const MapLine& line : layout_.lines) {
    if (out_.Failed()) break;
    WriteLine(line);
  }
  for (const MapStub& stub : layout_.stubs) {
    if (out_.Failed()) break;
    WriteStubLine(stub);
  }
  for (const Move& move : layout_.moves) {
    if (out_.Failed()) break;
    WriteMove(move);
  }
  out_.Line("}");
}

std::vector<std::string> Map::StubLabels() const {
  std::vector<std::string> labels;
  labels.reserve(layout_.stubs.size());
  for (const MapStub& stub : layout_.stubs) {
    labels.push_back(StubLabel(database_.vocabulary(), stub, kEntitySigns));
  }
  return labels;
}

std::vector<std::vector<std::string>> Map::Labels() const {
  const std::vector<std::vector<int>> objects = ObjectsStartingAt(database_);
  std::vector<std::vector<std::string>> labels;
  for (std::int32_t location = 0; location < database_.header().Numloc; ++location) {
    std::vector<std::string> label = {
        std::to_string(location) + ": " +
        TextStart(database_.Locations().At(location), database_.tokens(), kDescriptionShown)};
    for (const int object : objects[static_cast<std::size_t>(location)]) {
      label.push_back(
          TextStart(database_.ObjectNames().At(object), database_.tokens(), kNameShown));
    }
    labels.push_back(std::move(label));
  }
  return labels;
}

// The nodes of a level: its locations, the numbers that are no location, and the stubs of its
// locations.
void Map::WriteLevel(const MapLevel& level, std::string_view indent) {
  const std::int32_t numloc = database_.header().Numloc;
  for (std::int32_t location = 0; location < numloc && !out_.Failed(); ++location) {
    if (layout_.CellOf(location).level == level.level) WriteLocation(location, indent);
  }
  for (const MapLayout::Missing& missing : layout_.missing) {
    if (missing.cell.level == level.level) WriteMissing(missing, indent);
  }
  for (const MapStub& stub : layout_.stubs) {
    if (out_.Failed()) break;
    if (layout_.CellOf(stub.from).level == level.level) WriteStub(stub, indent);
  }
}

// A stub leads to a node with an id, so that a drawing's stub is a link to it.
void Map::WriteLocation(std::int32_t location, std::string_view indent) {
  out_.Text(indent).Char('"').Number(location).Text("\" [label=");
  QuotedLines(out_, labels_[static_cast<std::size_t>(location)]);
  out_.Text(", ");
  Position(At(location));
  if (led_to_[static_cast<std::size_t>(location)]) out_.Text(", id=\"l").Number(location).Char('"');
  out_.Line("];");
}

// A dashed node for a location number that exits lead to and the game does not have.
void Map::WriteMissing(const MapLayout::Missing& missing, std::string_view indent) {
  out_.Text(indent).Char('"').Number(missing.number).Text("\" [label=\"").Number(missing.number);
  out_.Text(": no such location\", style=\"dashed,filled\", ");
  Position(At(missing.cell));
  if (led_to_[static_cast<std::size_t>(missing.number)]) {
    out_.Text(", id=\"l").Number(missing.number).Char('"');
  }
  out_.Line("];");
}

// The bounds of a level's cluster, in points: its nodes, and its name on top.
void Map::WriteClusterBounds(const MapLevel& level) {
  const Level& placed = LevelOf(level.level);
  const auto round = [](double value) { return static_cast<int>(std::lround(value)); };
  out_.Text(", bb=\"").Number(placed.left + round(placed.bounds.left) - kClusterMargin);
  out_.Char(',').Number(round(placed.bounds.bottom) - kClusterMargin).Char(',');
  out_.Number(placed.left + round(placed.bounds.right) + kClusterMargin).Char(',');
  out_.Number(round(placed.bounds.top) + kClusterMargin + kClusterLabel).Char('"');
}

void Map::StubId(const MapStub& stub) {
  static constexpr std::array<std::string_view, 3> kSides = {" up ", " down ", " way "};
  const std::size_t side = stub.kind == StubKind::kUp ? 0 : stub.kind == StubKind::kDown ? 1 : 2;
  out_.Char('"').Number(stub.from).Text(kSides[side]).Number(stub.slot).Char('"');
}

// Up stubs rise from the top of the box right of its middle, down stubs fall from the bottom
// left of it, the others go left from its left side; the stubs of one side one beyond the other.
// An entity is one character of the label.
Map::StubPlace Map::PlaceOf(const MapStub& stub, const std::string& label, Point centre) const {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < label.size(); ++at, ++characters) {
    if (label.compare(at, 2, "&#") == 0) at = label.find(';', at);
  }
  const int width =
      static_cast<int>(std::lround(kStubCharacterWidth * static_cast<double>(characters)));
  const HalfSize half = HalfSizeOf(stub.from);
  const int along = kStubLength + stub.slot * kStubSpacing;
  const auto round = [](double value) { return static_cast<int>(std::lround(value)); };
  switch (stub.kind) {
    case StubKind::kUp: {
      const Point start = {centre.x + kStubAside, centre.y + round(half.height)};
      const Point end = {start.x, start.y + along};
      return {start, end, {end.x, end.y + 6}, width};
    }
    case StubKind::kDown: {
      const Point start = {centre.x - kStubAside, centre.y - round(half.height)};
      const Point end = {start.x, start.y - along};
      return {start, end, {end.x, end.y - 6}, width};
    }
    default: {
      const Point start = {centre.x - round(half.width), centre.y + 6 - stub.slot * kStubSpacing};
      const Point end = {start.x - kStubLength, start.y};
      return {start, end, {end.x - width / 2 - 2, end.y}, width};
    }
  }
}

// A stub's label: a node of its text alone, beyond the end of its line, a link to where it
// leads.
void Map::WriteStub(const MapStub& stub, std::string_view indent) {
  const std::string& label = LabelOf(stub);
  out_.Text(indent);
  StubId(stub);
  out_.Text(" [shape=plaintext, style=\"\", width=0, height=0, margin=0, fontsize=9, label=");
  Quoted(out_, label);
  out_.Text(", URL=\"#l").Number(stub.to).Text("\", ");
  Position(PlaceOf(stub, label, At(stub.from)).label);
  out_.Line("];");
}

// A stub's line, straight from its box to its label: dashed to a number that is no location,
// dotted for a move.
void Map::WriteStubLine(const MapStub& stub) {
  const StubPlace place = PlaceOf(stub, LabelOf(stub), At(stub.from));
  const Point start = place.start;
  const Point end = place.end;
  out_.Text("  \"").Number(stub.from).Text("\" -> ");
  StubId(stub);
  out_.Text(" [dir=none");
  if (stub.missing) out_.Text(", style=dashed");
  if (stub.kind == StubKind::kMove) out_.Text(", style=dotted");
  out_.Text(", pos=\"");
  const char* separator = "";
  for (const Point point : {start, start, end, end}) {
    out_.Text(separator).Number(point.x).Char(',').Number(point.y);
    separator = " ";
  }
  out_.Line("\"];");
}

// The words of exits, as each exit shows its word, with a slash between.
void Map::WriteWords(const std::vector<int>& words) {
  Quoted(out_, ExitWordsShown(database_.vocabulary(), words));
}

// A pair of ways is one line with the words at each end; a way without its way back an arrow;
// a way to a missing location dashed.
void Map::WriteLine(const MapLine& line) {
  out_.Text("  \"").Number(line.from).Text("\" -> \"").Number(line.to).Text("\" [");
  if (!line.words_back.empty()) {
    out_.Text("dir=none, headlabel=");
    WriteWords(line.words_back);
    out_.Text(", ");
  }
  out_.Text("taillabel=");
  WriteWords(line.words);
  if (line.missing) out_.Text(", style=dashed");
  if (line.bent) WriteBend(line);
  out_.Line("];");
}

// Where a line that comes into a location's node along (dx, dy), a unit vector, meets the
// edge of the node, as Graphviz sizes a box of 10-point text: at least 54 by 36 points, about
// 5.5 points a character and 12 a line, and 8 more each way.
HalfSize Map::HalfSizeOf(int number) const {
  std::size_t lines = 1;
  std::size_t longest = std::string_view("255: no such location").size();
  if (number < database_.header().Numloc) {
    const std::vector<std::string>& label = labels_[static_cast<std::size_t>(number)];
    lines = label.size();
    longest = 0;
    for (const std::string& line : label) longest = std::max(longest, line.size());
  }
  return {std::max(kNodeWidth, kCharacterWidth * static_cast<double>(longest) + 16) / 2,
          std::max(kNodeHeight, kLineHeight * static_cast<double>(lines) + 8) / 2};
}

Point Map::TipOnTheEdge(int location, Point to, double dx, double dy) const {
  const auto [half_width, half_height] = HalfSizeOf(location);
  const double along = std::min(dx == 0 ? half_width * 1e6 : half_width / std::abs(dx),
                                dy == 0 ? half_height * 1e6 : half_height / std::abs(dy));
  return {to.x - static_cast<int>(std::lround(dx * along)),
          to.y - static_cast<int>(std::lround(dy * along))};
}

// Where the words of a bent line stand: the point at t (0 to 1) along its curve, a little above.
Point WordsAt(const std::array<Point, 4>& curve, double t) {
  const double u = 1 - t;
  const auto mix = [&](int a, int b, int c, int d) {
    return static_cast<int>(
        std::lround(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d));
  };
  const auto& [from, leave, enter, end] = curve;
  return {mix(from.x, leave.x, enter.x, end.x), mix(from.y, leave.y, enter.y, end.y) + kLabelRise};
}

// A bent line bows to the left of its way, so that it passes beside the nodes of the cells
// between its ends rather than under them: a curve from centre to centre, its ends under the nodes,
// which are drawn over the lines; an arrow's tip on the edge of its end's node.
void Map::WriteBend(const MapLine& line) {
  const Point from = At(line.from);
  const Point to = At(line.to);
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double length = std::max(1.0, std::hypot(dx, dy));
  // Across a column the line bows by most of a cell's width, across a row by most of its height.
  const double bow =
      0.7 * (std::abs(dy) / length * kCellWidth + std::abs(dx) / length * kCellHeight);
  const Point bowed = {static_cast<int>(std::lround(-dy / length * bow)),
                       static_cast<int>(std::lround(dx / length * bow))};
  const Point leave = {from.x + static_cast<int>(dx / 3) + bowed.x,
                       from.y + static_cast<int>(dy / 3) + bowed.y};
  const Point enter = {from.x + static_cast<int>(2 * dx / 3) + bowed.x,
                       from.y + static_cast<int>(2 * dy / 3) + bowed.y};
  Point end = to;
  out_.Text(", pos=\"");
  if (line.words_back.empty()) {
    // The last stretch comes in from the second control point.
    const double in_x = to.x - enter.x;
    const double in_y = to.y - enter.y;
    const double in_length = std::max(1.0, std::hypot(in_x, in_y));
    const Point tip = TipOnTheEdge(line.to, to, in_x / in_length, in_y / in_length);
    out_.Text("e,").Number(tip.x).Char(',').Number(tip.y).Char(' ');
    end = {tip.x - static_cast<int>(std::lround(in_x / in_length * kArrowLength)),
           tip.y - static_cast<int>(std::lround(in_y / in_length * kArrowLength))};
  }
  const char* separator = "";
  for (const Point point : {from, leave, enter, end}) {
    out_.Text(separator).Number(point.x).Char(',').Number(point.y);
    separator = " ";
  }
  out_.Char('"');
  // Graphviz places the words of a line it does not draw itself only where it is told: a fifth
  // of the way along the curve from each end, a little above it.
  const std::array<Point, 4> curve = {from, leave, enter, end};
  const Point tail = WordsAt(curve, kLabelPlace);
  out_.Text(", tail_lp=\"").Number(tail.x).Char(',').Number(tail.y).Char('"');
  if (!line.words_back.empty()) {
    const Point head = WordsAt(curve, 1 - kLabelPlace);
    out_.Text(", head_lp=\"").Number(head.x).Char(',').Number(head.y).Char('"');
  }
}

// A move the game makes by its logic: dotted, labelled with its entry's verb and noun.
void Map::WriteMove(const Move& move) {
  out_.Text("  \"").Number(move.from).Text("\" -> \"").Number(move.to);
  out_.Text("\" [style=dotted, label=");
  Quoted(out_, MoveWordsShown(database_.vocabulary(), move));
  out_.Line("];");
}

}  // namespace

void WriteDot(const Database& database, std::string_view snapshot_name, Out& out) {
  Map(database, out).Write(snapshot_name);
}

}  // namespace zarnel::exporter
