/*
 * Writes the collection as one HTML page, a table of games and then a table of files, sending it
 * to out as it goes. The tables link to each other: a game's row has the id "g-" with its
 * fingerprint, a file's row "f-" with its index in files(). Fixed markup goes through Markup and
 * text from the run through Escaped, so that a path or message cannot become markup. The page's
 * script relies on the class names, the data-sort values and the single heading row written here.
 */
#include "export/site/index_page.h"

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "database/text_forms.h"
#include "export/html/html_writer.h"
#include "export/site/index_assets.h"
#include "export/site/manifest.h"
#include "listing/listing.h"

namespace zarnel::exporter::site {

namespace {

using html::Html;
using html::MarkupView;

// The number flag sets the class "number" on the heading, which makes the script compare that
// column's keys as numbers and not as text. Titles are markup and go out unescaped.
struct Column {
  MarkupView title;
  bool number;
};

// WriteGameRow has to write its cells in this order: the title, the six counts, the number of
// files, then containers, files and fingerprint, eleven in all.
constexpr std::array<Column, 11> kGameColumns = {{{"Title", false},
                                                  {"Locations", true},
                                                  {"Objects", true},
                                                  {"Messages", true},
                                                  {"System messages", true},
                                                  {"Processes", true},
                                                  {"Words", true},
                                                  {"Copies", true},
                                                  {"Containers", false},
                                                  {"Files", false},
                                                  {"Fingerprint", false}}};

// WriteFileRow follows this order. Each of its branches has to fill all nine columns, with empty
// cells where there is nothing to show, or later cells slip under the wrong heading.
constexpr std::array<Column, 9> kFileColumns = {{{"Path", false},
                                                 {"Size", true},
                                                 {"CRC32", false},
                                                 {"MD5", false},
                                                 {"SHA-1", false},
                                                 {"Status", false},
                                                 {"Checks", false},
                                                 {"Plausible", false},
                                                 {"Game", false}}};

// Leaves the tbody open for the rows; the caller closes it together with the table.
template <std::size_t kCount>
void WriteHeadings(Html& html, const std::array<Column, kCount>& columns) {
  html.Markup("<thead><tr>");
  for (const Column& column : columns) {
    html.Markup(column.number ? MarkupView("<th class=\"number\">") : MarkupView("<th>"));
    html.Markup(column.title);
    html.Markup("</th>");
  }
  html.Markup("</tr></thead>\n<tbody>\n");
}

void NumberCell(Html& html, std::int64_t n) {
  html.Markup("<td class=\"number\">").Number(n).Markup("</td>");
}

// An empty value still gets its cell, so the row keeps its number of columns.
void CodeCell(Html& html, std::string_view hex) {
  if (hex.empty()) {
    html.Markup("<td></td>");
    return;
  }
  html.Markup("<td><code>").Escaped(hex).Markup("</code></td>");
}

void WritePath(Html& html, const FileRow& file) {
  html.Markup("<span class=\"path\">").Escaped(Printable(file.path)).Markup("</span>");
}

// The title a game's row and its files' rows show: location 0's start, or a note of its lack.
void WriteTitle(Html& html, const GameRow& game) {
  if (game.title.empty()) {
    html.Markup("<span class=\"none\">(no title)</span>");
  } else {
    html.Escaped(game.title);
  }
}

// The title, as a link to the game's page where the site has one.
void WriteGameLink(Html& html, const GameRow& game) {
  // Without a page the title stands as plain text, since a link would lead nowhere.
  if (!game.page) {
    WriteTitle(html, game);
    return;
  }
  html.Markup("<a href=\"").Escaped(GamePagePath(game.fingerprint)).Markup("\">");
  WriteTitle(html, game);
  html.Markup("</a>");
}

// The containers of the game's files, each once, in alphabetical order: "SNA, SP, Z80".
std::string Containers(const Collection& collection, const GameRow& game) {
  // The set both sorts and drops repeats: files in "z80", "sna" and "sna" give "SNA, Z80". Names
  // are put in upper case before they go in, so spellings that differ only in case count as one.
  std::set<std::string> containers;
  for (const std::size_t f : game.files) {
    containers.insert(ContainerName(collection.files()[f].container));
  }
  std::string shown;
  for (const std::string& container : containers) {
    if (!shown.empty()) shown += ", ";
    shown += container;
  }
  return shown;
}

void WriteGameRow(Html& html, const Collection& collection, const GameRow& game) {
  html.Markup("<tr id=\"g-").Escaped(game.fingerprint).Markup("\"><td>");
  WriteGameLink(html, game);
  html.Markup("</td>");
  for (const std::int32_t count : {game.locations, game.objects, game.messages,
                                   game.system_messages, game.processes, game.words}) {
    NumberCell(html, count);
  }
  // Copies counts the files that hold the game, so the same bytes under two paths count twice.
  NumberCell(html, static_cast<std::int64_t>(game.files.size()));
  html.Markup("<td>").Escaped(Containers(collection, game)).Markup("</td><td><ul class=\"files\">");
  for (const std::size_t f : game.files) {
    // f is the position in files(), the same number WriteFileRow puts in the row's id: file 12 is
    // linked as "#f-12".
    html.Markup("<li><a href=\"#f-").Number(static_cast<std::int64_t>(f)).Markup("\">");
    WritePath(html, collection.files()[f]);
    html.Markup("</a></li>");
  }
  html.Markup("</ul></td>");
  CodeCell(html, game.fingerprint);
  html.Markup("</tr>\n");
}

// The switch has no default, so a compiler can warn when a new status is not handled; kError
// leaves it for the return at the end, which gives the function a value on every path.
std::string_view StatusShown(archive::RecordStatus status) {
  switch (status) {
    case archive::RecordStatus::kGame:
      return "game";
    case archive::RecordStatus::kNotAGame:
      return "not a game";
    case archive::RecordStatus::kError:
      break;
  }
  return "error";
}

void WriteStatusCell(Html& html, const FileRow& file) {
  html.Markup("<td class=\"status\">").Escaped(StatusShown(file.status));
  if (!file.message.empty()) {
    html.Markup("<div class=\"why\">").Escaped(Printable(file.message)).Markup("</div>");
  }
  html.Markup("</td>");
}

// How many checks held, with the first failure of each that did not.
void WriteChecksCell(Html& html, const FileRow& file) {
  if (file.status != archive::RecordStatus::kGame) {
    html.Markup("<td></td>");
    return;
  }
  html.Markup("<td class=\"checks\" data-sort=\"")
      .Number(static_cast<std::int64_t>(file.checks_held));
  html.Markup("\">").Number(static_cast<std::int64_t>(file.checks_held)).Markup(" of ");
  html.Number(static_cast<std::int64_t>(file.checks));
  // The failures are part of the cell's text, so the filter box also finds files by them.
  if (!file.failures.empty()) {
    html.Markup("<div class=\"why\">").Escaped(Printable(file.failures)).Markup("</div>");
  }
  html.Markup("</td>");
}

void WriteFileRow(Html& html, const Collection& collection, std::size_t f) {
  const FileRow& file = collection.files()[f];
  html.Markup("<tr id=\"f-").Number(static_cast<std::int64_t>(f)).Markup("\"><td>");
  WritePath(html, file);
  html.Markup("</td>");
  if (file.read) {
    NumberCell(html, file.size);
    CodeCell(html, file.crc32);
    CodeCell(html, file.md5);
    CodeCell(html, file.sha1);
  } else {
    // Four cells stand in for the size and the three hashes. The key -1 sorts a file that was not
    // read below an empty one, whose size is 0.
    html.Markup("<td data-sort=\"-1\"></td><td></td><td></td><td></td>");
  }
  WriteStatusCell(html, file);
  WriteChecksCell(html, file);
  // Plausible is taken over only from a game's record, so for other files the cell stays empty and
  // does not say "no".
  if (file.status != archive::RecordStatus::kGame) {
    html.Markup("<td></td>");
  } else {
    html.Markup(file.plausible ? MarkupView("<td>yes</td>")
                               : MarkupView("<td class=\"no\">no</td>"));
  }
  html.Markup("<td class=\"game\">");
  // A file can have the status of a game and still no game row, when its fingerprint is empty.
  // kNoGame is the largest std::size_t, so using it as an index would run past the vector.
  if (file.game != kNoGame) WriteGameLink(html, collection.games()[file.game]);
  html.Markup("</td>");
  html.Markup("</tr>\n");
}

// "1 game", "3 files".
void WriteCount(Html& html, std::size_t count, MarkupView one, MarkupView many) {
  // Zero takes the plural form: "0 games".
  html.Number(static_cast<std::int64_t>(count)).Markup(" ").Markup(count == 1 ? one : many);
}

void WriteHead(Html& html, const Collection& collection) {
  html.Markup("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
  html.Markup("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  html.Markup("<meta name=\"generator\" content=\"zarnel-export ").Escaped(kVersion);
  html.Markup("\">\n<title>");
  WriteCount(html, collection.games().size(), "game", "games");
  html.Markup(" in ");
  WriteCount(html, collection.files().size(), "file", "files");
  // The style goes in as markup because browsers do not decode character references inside a style
  // element.
  html.Markup(" - zarnel-export</title>\n<style>").Markup(kIndexStyle);
  html.Markup("</style>\n</head>\n<body>\n<header><h1>");
  WriteCount(html, collection.games().size(), "game", "games");
  html.Markup(" in ");
  WriteCount(html, collection.files().size(), "file", "files");
  html.Markup("</h1>\n<nav><a href=\"#games\">Games</a><a href=\"#files\">Files</a></nav>");
  html.Markup("</header>\n<main>\n");
}

void WriteGames(Html& html, const Collection& collection) {
  html.Markup("<section id=\"games\">\n<h2>Games</h2>\n");
  if (collection.games().empty()) {
    html.Markup("<p class=\"none\">No file holds a game.</p>\n</section>\n");
    return;
  }
  html.Markup("<table class=\"sortable\">\n");
  WriteHeadings(html, kGameColumns);
  for (const GameRow& game : collection.games()) {
    WriteGameRow(html, collection, game);
    // Stops at the first failed write, as a large collection would otherwise be formatted for
    // nothing. The table is then left unclosed.
    if (html.Failed()) return;
  }
  html.Markup("</tbody>\n</table>\n</section>\n");
}

void WriteFiles(Html& html, const Collection& collection) {
  html.Markup("<section id=\"files\">\n<h2>Files</h2>\n");
  if (collection.files().empty()) {
    html.Markup("<p class=\"none\">No file was read.</p>\n</section>\n");
    return;
  }
  html.Markup("<table class=\"sortable\">\n");
  WriteHeadings(html, kFileColumns);
  // Counts by index because the index itself goes into the row's id.
  for (std::size_t f = 0; f < collection.files().size(); ++f) {
    WriteFileRow(html, collection, f);
    if (html.Failed()) return;
  }
  html.Markup("</tbody>\n</table>\n</section>\n");
}

}  // namespace

void WriteIndex(const Collection& collection, Out& out) {
  Html html(out);
  WriteHead(html, collection);
  WriteGames(html, collection);
  WriteFiles(html, collection);
  // The script runs as soon as it is parsed, so it has to come after both tables; placed in the
  // head, it would find none to sort or filter.
  html.Markup("</main>\n<script>").Markup(kIndexScript).Markup("</script>\n</body>\n</html>\n");
}

}  // namespace zarnel::exporter::site
