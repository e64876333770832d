#include "export/map/svg_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "export/map/map_layout.h"
#include "export/map/map_words.h"

namespace zarnel::exporter::html {

namespace {

// A cell of the grid, and the box of a location in the middle of it, in pixels.
constexpr int kCellWidth = 220;
constexpr int kCellHeight = 100;
constexpr double kBoxWidth = 156;
constexpr double kBoxHeight = 44;
constexpr int kMargin = 20;
constexpr std::size_t kDescriptionShown = 22;  // characters of a description in its box
// A way's words stand this far along it from its start, and this far to its left.
constexpr double kWordsAlong = 12;
constexpr double kWordsBeside = 6;

struct Point {
  double x;
  double y;
};

class SvgMap {
 public:
  SvgMap(Html& html, const Database& database, const References& references, const PageTexts& shown,
         const std::vector<MarkupText>& titles)
      : html_(html),
        database_(database),
        shown_(shown),
        titles_(titles),
        layout_(LayOutMap(database, references)) {}
  void Write();

 private:
  Point Centre(const Cell& cell) const {
    return {kMargin + (cell.x - layout_.low.x + 0.5) * kCellWidth,
            kMargin + (layout_.high.y - cell.y + 0.5) * kCellHeight};
  }
  Point CentreOf(int location) const { return Centre(layout_.CellOf(location)); }
  void Coordinates(Point point) {
    html_.Number(std::lround(point.x)).Markup(",").Number(std::lround(point.y));
  }
  void Box(Point centre);
  void TextAt(Point at);
  void WriteBox(int location);
  void WriteMissing(const MapLayout::Missing& missing);
  void WriteLine(const MapLine& line);
  void WriteMove(const Move& move);
  void Label(Point at, std::string_view text, MarkupView css_class);
  void Words(Point start, Point toward, const std::vector<int>& words);

  Html& html_;
  const Database& database_;
  const PageTexts& shown_;
  const std::vector<MarkupText>& titles_;
  const MapLayout layout_;
};

// Where the way from the centre of a box toward a point leaves the box: lines stop at the edges
// of the boxes, so that an arrow's head shows.
Point OnTheEdge(Point centre, Point toward) {
  const double dx = toward.x - centre.x;
  const double dy = toward.y - centre.y;
  const double along = std::min({dx == 0 ? 1.0 : kBoxWidth / 2 / std::abs(dx),
                                 dy == 0 ? 1.0 : kBoxHeight / 2 / std::abs(dy), 1.0});
  return {centre.x + dx * along, centre.y + dy * along};
}

void SvgMap::Write() {
  const int width = 2 * kMargin + (layout_.high.x - layout_.low.x + 1) * kCellWidth;
  const int height = 2 * kMargin + (layout_.high.y - layout_.low.y + 1) * kCellHeight;
  html_.Markup("<div class=\"map\">\n<svg width=\"");
  html_.Number(width).Markup("\" height=\"").Number(height).Markup("\" viewBox=\"0 0 ");
  html_.Number(width).Markup(" ").Number(height);
  html_.Markup("\" role=\"img\" aria-label=\"The map of the game\">\n<defs><marker ");
  html_.Markup("id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"8\" ");
  html_.Markup("markerHeight=\"8\" orient=\"auto-start-reverse\"><path d=\"M0,0 L10,5 L0,10 z\"/>");
  html_.Markup("</marker></defs>\n");
  // The lines first, so that the boxes lie over their ends.
  for (const MapLine& line : layout_.lines) {
    if (html_.Failed()) return;
    WriteLine(line);
  }
  for (const Move& move : layout_.moves) {
    if (html_.Failed()) return;
    WriteMove(move);
  }
  for (int location = 0; location < database_.header().Numloc && !html_.Failed(); ++location) {
    WriteBox(location);
  }
  for (const MapLayout::Missing& missing : layout_.missing) WriteMissing(missing);
  html_.Markup("</svg>\n</div>\n");
}

// A box with round corners about the centre of a cell.
void SvgMap::Box(Point centre) {
  html_.Markup("<rect x=\"").Number(std::lround(centre.x - kBoxWidth / 2));
  html_.Markup("\" y=\"").Number(std::lround(centre.y - kBoxHeight / 2)).Markup("\" width=\"");
  html_.Number(std::lround(kBoxWidth)).Markup("\" height=\"").Number(std::lround(kBoxHeight));
  html_.Markup("\" rx=\"4\"/>");
}

// The start of a text element at a point, up to its last attribute: <text x="10" y="20".
void SvgMap::TextAt(Point at) {
  html_.Markup("<text x=\"").Number(std::lround(at.x)).Markup("\" y=\"");
  html_.Number(std::lround(at.y)).Markup("\"");
}

void SvgMap::WriteBox(int location) {
  const Point centre = CentreOf(location);
  const Text description = database_.Locations().At(location);
  html_.Markup("<a href=\"#l").Number(location).Markup("\"><title>");
  html_.Markup(titles_[static_cast<std::size_t>(location)]).Markup("</title>");
  Box(centre);
  TextAt({centre.x, centre.y - 5});
  html_.Markup(" class=\"number\">").Number(location).Markup("</text>");
  TextAt({centre.x, centre.y + 12});
  html_.Markup(">").Markup(shown_.Title(description, kDescriptionShown)).Markup("</text></a>\n");
}

// A dashed box, linked to nothing, for a location number that exits lead to.
void SvgMap::WriteMissing(const MapLayout::Missing& missing) {
  const Point centre = Centre(missing.cell);
  html_.Markup("<g class=\"missing\">");
  Box(centre);
  TextAt({centre.x, centre.y + 4});
  html_.Markup(">").Number(missing.number).Markup(": no such location</text></g>\n");
}

void SvgMap::Label(Point at, std::string_view text, MarkupView css_class) {
  TextAt(at);
  html_.Markup(" class=\"").Markup(css_class).Markup("\">").Escaped(text).Markup("</text>\n");
}

// A pair of ways is one line with the words at each end; a way without its way back an arrow;
// a way to a missing location dashed. A bent line bows to the left of its way, past the boxes
// of the cells between its ends.
void SvgMap::WriteLine(const MapLine& line) {
  const Point from = CentreOf(line.from);
  const Point to = CentreOf(line.to);
  Point bend = {(from.x + to.x) / 2, (from.y + to.y) / 2};
  if (line.bent) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::max(1.0, std::hypot(dx, dy));
    const double bow =
        0.6 * (std::abs(dy) / length * kCellWidth + std::abs(dx) / length * kCellHeight);
    bend = {bend.x + dy / length * bow, bend.y - dx / length * bow};
  }
  const Point start = OnTheEdge(from, bend);
  const Point end = OnTheEdge(to, bend);
  html_.Markup("<path d=\"M");
  Coordinates(start);
  html_.Markup(" Q");
  Coordinates(bend);
  html_.Markup(" ");
  Coordinates(end);
  html_.Markup("\" class=\"");
  html_.Markup(line.missing ? MarkupView("way missing") : MarkupView("way"));
  html_.Markup(line.words_back.empty() ? MarkupView("\" marker-end=\"url(#arrow)\"/>\n")
                                       : MarkupView("\"/>\n"));
  Words(start, bend, line.words);
  if (!line.words_back.empty()) Words(end, bend, line.words_back);
}

// The words of a way near its start, on its left, so that the words of the way back, which
// starts at the other end, stand on the other side of the line.
void SvgMap::Words(Point start, Point toward, const std::vector<int>& words) {
  const double dx = toward.x - start.x;
  const double dy = toward.y - start.y;
  const double length = std::max(1.0, std::hypot(dx, dy));
  const Point along = {dx / length, dy / length};
  const Point left = {along.y, -along.x};  // y grows down the page
  const Point at = {start.x + along.x * kWordsAlong + left.x * kWordsBeside,
                    start.y + along.y * kWordsAlong + left.y * kWordsBeside + 3};
  const MarkupView side = left.x < -0.5  ? MarkupView("word before")
                          : left.x > 0.5 ? MarkupView("word after")
                                         : MarkupView("word");
  Label(at, ExitWordsShown(database_.vocabulary(), words), side);
}

// A move the game makes by its logic: a dotted arrow, labelled with its entry's verb and noun.
void SvgMap::WriteMove(const Move& move) {
  const Point from = CentreOf(move.from);
  const Point to = CentreOf(move.to);
  const Point start = OnTheEdge(from, to);
  const Point end = OnTheEdge(to, from);
  html_.Markup("<path d=\"M");
  Coordinates(start);
  html_.Markup(" L");
  Coordinates(end);
  html_.Markup("\" class=\"move\" marker-end=\"url(#arrow)\"/>\n");
  Label({(start.x + end.x) / 2, (start.y + end.y) / 2 - 3},
        MoveWordsShown(database_.vocabulary(), move), "move");
}

}  // namespace

void WriteSvgMap(Html& html, const Database& database, const References& references,
                 const PageTexts& shown, const std::vector<MarkupText>& titles) {
  SvgMap(html, database, references, shown, titles).Write();
}

}  // namespace zarnel::exporter::html
