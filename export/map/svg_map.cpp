#include "export/map/svg_map.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "database/findings.h"
#include "export/map/map_layout.h"
#include "export/map/map_words.h"

namespace zarnel::exporter::html {

namespace {

// A column of the grid, and the box of a location in the middle of its cell, in pixels. A row is
// as high as the highest box of its level and the room between boxes.
constexpr int kCellWidth = 220;
constexpr int kRowGap = 56;
constexpr double kBoxWidth = 156;
constexpr double kLineHeight = 14;  // a line of text in a box
constexpr double kBoxPadding = 8;   // above the first line and below the last
constexpr int kMargin = 20;
constexpr std::size_t kDescriptionShown = 22;  // characters of a description in its box
constexpr std::size_t kNameShown = 22;         // of an object's name
constexpr std::size_t kObjectsShown = 4;       // names in a box; "and 3 more" after them
// A way's words stand this far along it from its start, and this far to its left.
constexpr double kWordsAlong = 12;
constexpr double kWordsBeside = 6;
// A stub: its line's length, how far apart the stubs of one side stand, and how far up and down
// stubs stand from the middle of their box.
constexpr double kStubLength = 12;
constexpr double kStubSpacing = 14;
constexpr double kStubAside = 30;

struct Point {
  double x;
  double y;
};

// The lines of a box: its number, the start of its description, and the objects that start
// there.
std::size_t LinesOf(const std::vector<int>& objects) {
  return 2 + std::min(objects.size(), kObjectsShown + 1);
}

double BoxHeight(std::size_t lines) {
  return 2 * kBoxPadding + kLineHeight * static_cast<double>(lines);
}

class SvgMap {
 public:
  SvgMap(Html& html, const Database& database, const References& references, const PageTexts& shown,
         const std::vector<MarkupText>& titles)
      : html_(html),
        database_(database),
        shown_(shown),
        titles_(titles),
        layout_(LayOutMap(database, references)),
        objects_(ObjectsStartingAt(database)),
        findings_(FindingsByLocation(database, references)) {}
  void Write();

 private:
  // The level drawn now: its bounds and the height of its rows.
  struct Drawn {
    const MapLevel* level = nullptr;
    int row_height = 0;
  };
  Point Centre(const Cell& cell) const {
    return {kMargin + (cell.x - drawn_.level->low.x + 0.5) * kCellWidth,
            kMargin + (drawn_.level->high.y - cell.y + 0.5) * drawn_.row_height};
  }
  Point CentreOf(int number) const { return Centre(layout_.CellOf(number)); }
  bool OnThisLevel(int number) const { return layout_.CellOf(number).level == drawn_.level->level; }
  // Half the height of the box of a location, or of a number that is no location.
  double HalfHeightOf(int number) const {
    if (number >= std::ssize(objects_)) return BoxHeight(2) / 2;
    return BoxHeight(LinesOf(objects_[static_cast<std::size_t>(number)])) / 2;
  }
  Point OnTheEdge(int number, Point toward) const;
  void Coordinates(Point point) {
    html_.Number(std::lround(point.x)).Markup(",").Number(std::lround(point.y));
  }
  void WriteLevel(const MapLevel& level, bool named);
  void Box(Point centre, double height, MarkupView css_class);
  void TextAt(Point at);
  void WriteBox(int location);
  void WriteMissing(const MapLayout::Missing& missing);
  void WriteLine(const MapLine& line);
  void WriteStub(const MapStub& stub);
  void WriteMove(const Move& move);
  void Label(Point at, std::string_view text, MarkupView css_class);
  void Words(Point start, Point toward, const std::vector<int>& words);
  static std::map<int, std::string> FindingsByLocation(const Database& database,
                                                       const References& references);

  Html& html_;
  const Database& database_;
  const PageTexts& shown_;
  const std::vector<MarkupText>& titles_;
  const MapLayout layout_;
  const std::vector<std::vector<int>> objects_;
  // What the findings say of each location they name, as a title's lines.
  const std::map<int, std::string> findings_;
  Drawn drawn_;
};

std::map<int, std::string> SvgMap::FindingsByLocation(const Database& database,
                                                      const References& references) {
  std::map<int, std::string> said;
  for (const Finding& finding : Findings(database, references)) {
    if (finding.kind == FindingKind::kUnreachableLocation ||
        finding.kind == FindingKind::kExitToMissingLocation) {
      said[finding.number] += "\nFinding: " + finding.detail + ".";
    }
  }
  return said;
}

// Where the way from the centre of a box toward a point leaves the box: lines stop at the edges
// of the boxes, so that an arrow's head shows.
Point SvgMap::OnTheEdge(int number, Point toward) const {
  const Point centre = CentreOf(number);
  const double half_height = HalfHeightOf(number);
  const double dx = toward.x - centre.x;
  const double dy = toward.y - centre.y;
  const double along = std::min({dx == 0 ? 1.0 : kBoxWidth / 2 / std::abs(dx),
                                 dy == 0 ? 1.0 : half_height / std::abs(dy), 1.0});
  return {centre.x + dx * along, centre.y + dy * along};
}

void SvgMap::Write() {
  html_.Markup("<div class=\"map\">\n");
  // One level is the map; several are drawn one below the other from the highest, each named.
  for (auto level = layout_.levels.rbegin(); level != layout_.levels.rend(); ++level) {
    if (html_.Failed()) return;
    WriteLevel(*level, layout_.levels.size() > 1);
  }
  html_.Markup("</div>\n");
}

void SvgMap::WriteLevel(const MapLevel& level, bool named) {
  std::size_t lines = 2;
  const auto take_in = [&](int location) {
    if (layout_.CellOf(location).level != level.level) return;
    lines = std::max(lines, LinesOf(objects_[static_cast<std::size_t>(location)]));
  };
  for (int location = 0; location < database_.header().Numloc; ++location) take_in(location);
  drawn_ = {&level, static_cast<int>(BoxHeight(lines)) + kRowGap};
  const int width = 2 * kMargin + (level.high.x - level.low.x + 1) * kCellWidth;
  const int height = 2 * kMargin + (level.high.y - level.low.y + 1) * drawn_.row_height;
  const std::string name = LevelName(level.level, kUnicodeSigns);
  html_.Markup("<figure class=\"level\">");
  if (named) html_.Markup("<figcaption>").Escaped(name).Markup("</figcaption>");
  html_.Markup("\n<svg width=\"").Number(width).Markup("\" height=\"").Number(height);
  html_.Markup("\" viewBox=\"0 0 ").Number(width).Markup(" ").Number(height);
  html_.Markup("\" role=\"img\" aria-label=\"The map of the game");
  if (named) html_.Markup(", ").Escaped(name);
  html_.Markup("\">\n");
  if (&level == &layout_.levels.back()) {
    html_.Markup("<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" ");
    html_.Markup("markerWidth=\"8\" markerHeight=\"8\" orient=\"auto-start-reverse\">");
    html_.Markup("<path d=\"M0,0 L10,5 L0,10 z\"/></marker></defs>\n");
  }
  // The lines first, so that the boxes lie over their ends.
  for (const MapLine& line : layout_.lines) {
    if (html_.Failed()) return;
    if (OnThisLevel(line.from)) WriteLine(line);
  }
  for (const Move& move : layout_.moves) {
    if (html_.Failed()) return;
    if (OnThisLevel(move.from)) WriteMove(move);
  }
  for (int location = 0; location < database_.header().Numloc && !html_.Failed(); ++location) {
    if (OnThisLevel(location)) WriteBox(location);
  }
  for (const MapLayout::Missing& missing : layout_.missing) {
    if (missing.cell.level == level.level) WriteMissing(missing);
  }
  // The stubs last: a long label may reach over the box beside.
  for (const MapStub& stub : layout_.stubs) {
    if (html_.Failed()) return;
    if (OnThisLevel(stub.from)) WriteStub(stub);
  }
  html_.Markup("</svg></figure>\n");
}

// A box with round corners about a centre.
void SvgMap::Box(Point centre, double height, MarkupView css_class) {
  html_.Markup("<rect x=\"").Number(std::lround(centre.x - kBoxWidth / 2));
  html_.Markup("\" y=\"").Number(std::lround(centre.y - height / 2)).Markup("\" width=\"");
  html_.Number(std::lround(kBoxWidth)).Markup("\" height=\"").Number(std::lround(height));
  if (!css_class.view().empty()) html_.Markup("\" class=\"").Markup(css_class);
  html_.Markup("\" rx=\"4\"/>");
}

// The start of a text element at a point, up to its last attribute: <text x="10" y="20".
void SvgMap::TextAt(Point at) {
  html_.Markup("<text x=\"").Number(std::lround(at.x)).Markup("\" y=\"");
  html_.Number(std::lround(at.y)).Markup("\"");
}

// A location named by a finding is dashed, and its title says why.
void SvgMap::WriteBox(int location) {
  const Point centre = CentreOf(location);
  const std::vector<int>& objects = objects_[static_cast<std::size_t>(location)];
  const double height = BoxHeight(LinesOf(objects));
  const auto finding = findings_.find(location);
  html_.Markup("<g id=\"map-l").Number(location).Markup("\"><a href=\"#l").Number(location);
  html_.Markup("\"><title>").Markup(titles_[static_cast<std::size_t>(location)]);
  if (finding != findings_.end()) html_.Escaped(finding->second);
  html_.Markup("</title>");
  Box(centre, height, finding != findings_.end() ? MarkupView("finding") : MarkupView(""));
  // The first line's baseline a little above the middle of the line's height.
  double baseline = centre.y - height / 2 + kBoxPadding + kLineHeight - 3;
  const auto line = [&](MarkupView css_class) {
    TextAt({centre.x, baseline});
    if (!css_class.view().empty()) html_.Markup(" class=\"").Markup(css_class).Markup("\"");
    html_.Markup(">");
    baseline += kLineHeight;
  };
  line("number");
  html_.Number(location).Markup("</text>");
  line("");
  html_.Markup(shown_.Title(database_.Locations().At(location), kDescriptionShown));
  html_.Markup("</text>");
  // The names, or as many as leave a line to say how many more there are.
  const std::size_t names = objects.size() <= kObjectsShown + 1 ? objects.size() : kObjectsShown;
  for (std::size_t k = 0; k < names; ++k) {
    line("object");
    html_.Markup(shown_.Title(database_.ObjectNames().At(objects[k]), kNameShown));
    html_.Markup("</text>");
  }
  if (names < objects.size()) {
    line("object");
    html_.Markup("and ").Number(static_cast<std::int64_t>(objects.size() - names));
    html_.Markup(" more</text>");
  }
  html_.Markup("</a></g>\n");
}

// A dashed box, linked to nothing, for a location number that exits lead to.
void SvgMap::WriteMissing(const MapLayout::Missing& missing) {
  const Point centre = Centre(missing.cell);
  html_.Markup("<g class=\"missing\" id=\"map-l").Number(missing.number).Markup("\">");
  Box(centre, BoxHeight(2), "");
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
        0.6 * (std::abs(dy) / length * kCellWidth + std::abs(dx) / length * drawn_.row_height);
    bend = {bend.x + dy / length * bow, bend.y - dx / length * bow};
  }
  const Point start = OnTheEdge(line.from, bend);
  const Point end = OnTheEdge(line.to, bend);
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

// Up stubs rise from the top of the box right of its middle, down stubs fall from the bottom left
// of it, the others go left from its left side; the stubs of one side one beyond the other. Each
// is a link to the box it leads to.
void SvgMap::WriteStub(const MapStub& stub) {
  const Point centre = CentreOf(stub.from);
  const double half_height = HalfHeightOf(stub.from);
  const double along = kStubLength + stub.slot * kStubSpacing;
  Point start, end, label;
  bool before = false;  // its label ends at its line
  switch (stub.kind) {
    case StubKind::kUp:
      start = {centre.x + kStubAside, centre.y - half_height};
      end = {start.x, start.y - along};
      label = {end.x, end.y - 3};
      break;
    case StubKind::kDown:
      start = {centre.x - kStubAside, centre.y + half_height};
      end = {start.x, start.y + along};
      label = {end.x, end.y + 10};
      break;
    default:
      start = {centre.x - kBoxWidth / 2, centre.y - 6 + stub.slot * kStubSpacing};
      end = {start.x - kStubLength, start.y};
      label = {end.x - 3, end.y + 3};
      before = true;
      break;
  }
  html_.Markup("<a href=\"#map-l").Number(stub.to).Markup("\"><path d=\"M");
  Coordinates(start);
  html_.Markup(" L");
  Coordinates(end);
  html_.Markup("\" class=\"");
  const bool move = stub.kind == StubKind::kMove;
  html_.Markup(move           ? MarkupView("stub move")
               : stub.missing ? MarkupView("stub missing")
                              : MarkupView("stub"));
  html_.Markup("\"/>");
  TextAt(label);
  html_.Markup(" class=\"").Markup(move ? MarkupView("move stub") : MarkupView("stub"));
  if (before) html_.Markup(" before");
  html_.Markup("\">").Escaped(StubLabel(database_.vocabulary(), stub, kUnicodeSigns));
  html_.Markup("</text></a>\n");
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
  const Point start = OnTheEdge(move.from, CentreOf(move.to));
  const Point end = OnTheEdge(move.to, CentreOf(move.from));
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
