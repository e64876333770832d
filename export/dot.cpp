#include "export/dot.h"

#include <array>
#include <string>
#include <vector>

#include "database/objects.h"
#include "database/shown_words.h"
#include "export/text_forms.h"

namespace zarnel::exporter {

namespace {

constexpr std::size_t kDescriptionShown = 32;  // characters of a description in its node
constexpr std::size_t kNameShown = 24;         // characters of an object's name
constexpr int kDestinations = 256;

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

// The start of a text, at most limit characters as the export writes a text (and DEL as {127}),
// with "..." when there is more. Whole escapes only. The decoding stops at the first character
// that does not fit: a text may expand to millions.
std::string Start(const Text& text, const Tokens& tokens, std::size_t limit) {
  std::string start;
  bool cut = false;
  Decode(text, tokens, [&](int value) {
    const std::string_view shown = value == 127 ? std::string_view("{127}") : kTextValues[value];
    cut = start.size() + shown.size() > limit;
    if (!cut) start.append(shown);
    return !cut;
  });
  if (cut) start.append("...");
  return start;
}

class Map {
 public:
  Map(const Database& database, Out& out) : database_(database), out_(out) {}
  void Write(std::string_view snapshot_name);

 private:
  void WriteLocation(std::int32_t location, const std::vector<std::int32_t>& objects);
  void WriteExits(std::int32_t location);
  void WriteMissing();
  std::vector<std::vector<std::int32_t>> ObjectsByLocation() const;

  const Database& database_;
  Out& out_;
  std::array<bool, kDestinations> missing_{};  // destinations that are no location
};

void Map::Write(std::string_view snapshot_name) {
  out_.Line("digraph \"map\" {");
  out_.Text("  graph [label=");
  Quoted(out_, Printable(snapshot_name));
  out_.Line(", labelloc=t];");
  out_.Line("  node [shape=box];");
  const std::vector<std::vector<std::int32_t>> objects = ObjectsByLocation();
  const std::int32_t numloc = database_.header().Numloc;
  for (std::int32_t location = 0; location < numloc && !out_.Failed(); ++location) {
    WriteLocation(location, objects[static_cast<std::size_t>(location)]);
  }
  for (std::int32_t location = 0; location < numloc && !out_.Failed(); ++location) {
    WriteExits(location);
  }
  WriteMissing();
  out_.Line("}");
}

// For each location, the objects that start there.
std::vector<std::vector<std::int32_t>> Map::ObjectsByLocation() const {
  std::vector<std::vector<std::int32_t>> objects(
      static_cast<std::size_t>(database_.header().Numloc));
  for (std::int32_t object = 0; object < database_.header().Numobj; ++object) {
    // 252 to 254 say that an object is not created, worn or carried: in a game of 253 locations
    // or more they are location numbers too, but no object starts at them.
    const int at = database_.Object(object).initially_at;
    if (at < kNotCreated && at < database_.header().Numloc) {
      objects[static_cast<std::size_t>(at)].push_back(object);
    }
  }
  return objects;
}

void Map::WriteLocation(std::int32_t location, const std::vector<std::int32_t>& objects) {
  std::vector<std::string> label = {
      std::to_string(location) + ": " +
      Start(database_.Locations().At(location), database_.tokens(), kDescriptionShown)};
  for (const std::int32_t object : objects) {
    label.push_back(Start(database_.ObjectNames().At(object), database_.tokens(), kNameShown));
  }
  out_.Text("  \"").Number(location).Text("\" [label=");
  QuotedLines(out_, label);
  out_.Line("];");
}

void Map::WriteExits(std::int32_t location) {
  for (const Exit exit : database_.ExitsOf(location)) {
    const Word word = ExitWord(database_.vocabulary(), exit.word);
    out_.Text("  \"").Number(location).Text("\" -> \"").Number(exit.destination);
    out_.Text("\" [label=");
    if (word.empty()) {
      Quoted(out_, std::to_string(exit.word));
    } else {
      const WordText text(word);
      Quoted(out_, text.view());
    }
    out_.Line("];");
    if (exit.destination >= database_.header().Numloc) missing_[exit.destination] = true;
  }
}

// A dashed node for each location number an exit leads to that the game does not have.
void Map::WriteMissing() {
  for (int destination = 0; destination < kDestinations; ++destination) {
    if (!missing_[static_cast<std::size_t>(destination)]) continue;
    out_.Text("  \"").Number(destination).Text("\" [label=\"").Number(destination);
    out_.Line(": no such location\", style=dashed];");
  }
}

}  // namespace

void WriteDot(const Database& database, std::string_view snapshot_name, Out& out) {
  Map(database, out).Write(snapshot_name);
}

}  // namespace zarnel::exporter
