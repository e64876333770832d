#include "export/map/dot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/objects.h"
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

struct Point {
  int x;
  int y;
};

class Map {
 public:
  Map(const Database& database, Out& out)
      : database_(database),
        out_(out),
        references_(GatherReferences(database)),
        layout_(LayOutMap(database, references_)),
        labels_(Labels()) {}
  void Write(std::string_view snapshot_name);

 private:
  Point At(Cell cell) const {
    return {(cell.x - layout_.low.x) * kCellWidth, (cell.y - layout_.low.y) * kCellHeight};
  }
  Point At(int location) const { return At(layout_.CellOf(location)); }
  void Position(Point point) {
    out_.Text("pos=\"").Number(point.x).Char(',').Number(point.y).Text("!\"");
  }
  void WriteLocation(std::int32_t location);
  void WriteMissing(const MapLayout::Missing& missing);
  void WriteLine(const MapLine& line);
  void WriteBend(const MapLine& line);
  void WriteWords(const std::vector<int>& words);
  void WriteMove(const Move& move);
  std::vector<std::vector<std::string>> Labels() const;
  std::vector<std::vector<std::int32_t>> ObjectsByLocation() const;
  Point TipOnTheEdge(int location, Point to, double dx, double dy) const;

  const Database& database_;
  Out& out_;
  const References references_;
  const MapLayout layout_;
  // The lines of each location's label: its number and description, and the objects that start
  // there.
  const std::vector<std::vector<std::string>> labels_;
};

void Map::Write(std::string_view snapshot_name) {
  out_.Line("digraph \"map\" {");
  out_.Text("  graph [label=");
  Quoted(out_, Printable(snapshot_name));
  out_.Line(", labelloc=t, outputorder=edgesfirst];");
  out_.Line("  node [shape=box, style=filled, fillcolor=white, fontsize=10];");
  out_.Line("  edge [fontsize=9];");
  const std::int32_t numloc = database_.header().Numloc;
  for (std::int32_t location = 0; location < numloc && !out_.Failed(); ++location) {
    WriteLocation(location);
  }
  for (const MapLayout::Missing& missing : layout_.missing) WriteMissing(missing);
  for (const MapLine& line : layout_.lines) {
    if (out_.Failed()) break;
    WriteLine(line);
  }
  for (const Move& move : layout_.moves) {
    if (out_.Failed()) break;
    WriteMove(move);
  }
  out_.Line("}");
}

// For each location, the objects that start there.
std::vector<std::vector<std::int32_t>> Map::ObjectsByLocation() const {
  std::vector<std::vector<std::int32_t>> objects(
      static_cast<std::size_t>(database_.header().Numloc));
  for (std::int32_t object = 0; object < database_.header().Numobj; ++object) {
    // In a game of 253 locations or more, the codes of an object not created, worn or carried
    // are location numbers too, but no object starts at them.
    const int at = database_.Object(object).initially_at;
    if (NamesALocation(at) && at < database_.header().Numloc) {
      objects[static_cast<std::size_t>(at)].push_back(object);
    }
  }
  return objects;
}

std::vector<std::vector<std::string>> Map::Labels() const {
  const std::vector<std::vector<std::int32_t>> objects = ObjectsByLocation();
  std::vector<std::vector<std::string>> labels;
  for (std::int32_t location = 0; location < database_.header().Numloc; ++location) {
    std::vector<std::string> label = {
        std::to_string(location) + ": " +
        TextStart(database_.Locations().At(location), database_.tokens(), kDescriptionShown)};
    for (const std::int32_t object : objects[static_cast<std::size_t>(location)]) {
      label.push_back(
          TextStart(database_.ObjectNames().At(object), database_.tokens(), kNameShown));
    }
    labels.push_back(std::move(label));
  }
  return labels;
}

void Map::WriteLocation(std::int32_t location) {
  out_.Text("  \"").Number(location).Text("\" [label=");
  QuotedLines(out_, labels_[static_cast<std::size_t>(location)]);
  out_.Text(", ");
  Position(At(location));
  out_.Line("];");
}

// A dashed node for a location number that exits lead to and the game does not have.
void Map::WriteMissing(const MapLayout::Missing& missing) {
  out_.Text("  \"").Number(missing.number).Text("\" [label=\"").Number(missing.number);
  out_.Text(": no such location\", style=\"dashed,filled\", ");
  Position(At(missing.cell));
  out_.Line("];");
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
Point Map::TipOnTheEdge(int location, Point to, double dx, double dy) const {
  std::size_t lines = 1;
  std::size_t longest = std::string_view("255: no such location").size();
  if (location < database_.header().Numloc) {
    const std::vector<std::string>& label = labels_[static_cast<std::size_t>(location)];
    lines = label.size();
    longest = 0;
    for (const std::string& line : label) longest = std::max(longest, line.size());
  }
  const double half_width =
      std::max(kNodeWidth, kCharacterWidth * static_cast<double>(longest) + 16) / 2;
  const double half_height =
      std::max(kNodeHeight, kLineHeight * static_cast<double>(lines) + 8) / 2;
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
