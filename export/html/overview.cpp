// The head of the page, the bar of links, and the overview: the snapshot's name, the counts
// and the colours the game starts with.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "database/findings.h"
#include "database/text_forms.h"
#include "export/html/page.h"
#include "export/html/style.h"
#include "listing/listing.h"

namespace zarnel::exporter::html {

namespace {

// The Spectrum's eight colours, at normal brightness and bright.
constexpr std::array<MarkupView, 8> kColourNames = {"black", "blue", "red",    "magenta",
                                                    "green", "cyan", "yellow", "white"};
constexpr std::array<MarkupView, 8> kNormal = {"#000000", "#0000d7", "#d70000", "#d700d7",
                                               "#00d700", "#00d7d7", "#d7d700", "#d7d7d7"};
constexpr std::array<MarkupView, 8> kBright = {"#000000", "#0000ff", "#ff0000", "#ff00ff",
                                               "#00ff00", "#00ffff", "#ffff00", "#ffffff"};
constexpr int kColours = 8;

bool IsColour(int value) {
  return value >= 0 && value < kColours;
}

// How the screen shows the game's colours: ink and paper in the palette that bright picks,
// swapped by inverse, the border never bright. A value that is no colour shows as black ink
// on white paper, a white border.
struct Screen {
  explicit Screen(const Colours& colours) {
    const auto& palette = colours.bright == 1 ? kBright : kNormal;
    ink = IsColour(colours.ink) ? palette[static_cast<std::size_t>(colours.ink)] : kNormal[0];
    paper = IsColour(colours.paper) ? palette[static_cast<std::size_t>(colours.paper)] : kBright[7];
    border =
        IsColour(colours.border) ? kNormal[static_cast<std::size_t>(colours.border)] : kNormal[7];
    if (colours.inverse == 1) std::swap(ink, paper);
  }
  MarkupView ink = "", paper = "", border = "";
};

// What the number of a finding names, and what the finding is called.
ParameterKind FindingAbout(FindingKind kind) {
  switch (kind) {
    case FindingKind::kUnusedMessage:
      return ParameterKind::kMessage;
    case FindingKind::kObjectAtMissingLocation:
      return ParameterKind::kObject;
    case FindingKind::kUnreachableLocation:
    case FindingKind::kExitToMissingLocation:
      break;
  }
  return ParameterKind::kLocation;
}

// What the findings of a kind are called, as their line starts.
MarkupView FindingsTitle(FindingKind kind) {
  switch (kind) {
    case FindingKind::kUnreachableLocation:
      return "Unreachable locations";
    case FindingKind::kUnusedMessage:
      return "Unused messages";
    case FindingKind::kExitToMissingLocation:
      return "Locations with an exit to a missing location";
    case FindingKind::kObjectAtMissingLocation:
      return "Objects at a missing location";
  }
  return "";
}

struct Section {
  MarkupView id;
  MarkupView title;
};
constexpr std::array<Section, 10> kSections = {{{"overview", "Overview"},
                                                {"map", "Map"},
                                                {"locations", "Locations"},
                                                {"objects", "Objects"},
                                                {"messages", "Messages"},
                                                {"system-messages", "System messages"},
                                                {"flags", "Flags"},
                                                {"processes", "Processes"},
                                                {"vocabulary", "Vocabulary"},
                                                {"tokens", "Tokens"}}};

}  // namespace

void Page::WriteHead(std::string_view name) {
  const std::string title = Printable(name);
  html_.Markup("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
  html_.Markup("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  html_.Markup("<meta name=\"generator\" content=\"zarnel-export ").Escaped(kVersion);
  html_.Markup("\">\n<title>").Escaped(title).Markup(" - zarnel-export</title>\n<style>");
  html_.Markup(kStyle);
  // Flash swaps the ink and the paper the screen shows.
  const Screen screen(header_.colours);
  html_.Markup("@keyframes flash { 50% { color: ").Markup(screen.paper);
  html_.Markup("; background: ").Markup(screen.ink).Markup("; } }\n</style>\n</head>\n<body>\n");
  html_.Markup("<header><h1>").Escaped(title).Markup("</h1>\n<nav>");
  for (const Section& section : kSections) {
    html_.Markup("<a href=\"#").Markup(section.id).Markup("\">").Markup(section.title);
    html_.Markup("</a>");
  }
  html_.Markup("</nav></header>\n<main>\n");
}

void Page::WriteOverview(std::string_view name) {
  html_.Markup("<section id=\"overview\">\n<h2>Overview</h2>\n<dl>\n");
  html_.Markup("<dt>Snapshot</dt><dd>").Escaped(Printable(name)).Markup("</dd>\n");
  const struct {
    MarkupView section, title;
    std::int32_t count;
  } counts[] = {{"locations", "Locations", header_.Numloc},
                {"objects", "Objects", header_.Numobj},
                {"messages", "Messages", header_.Nummsg},
                {"system-messages", "System messages", header_.Numsys},
                {"processes", "Processes", header_.Numpro}};
  for (const auto& count : counts) {
    html_.Markup("<dt><a href=\"#").Markup(count.section).Markup("\">").Markup(count.title);
    html_.Markup("</a></dt><dd>").Number(count.count).Markup("</dd>\n");
  }
  html_.Markup("</dl>\n");
  WriteColours();
  WriteFindings();
  html_.Markup("</section>\n");
}

void Page::WriteColours() {
  const Colours& colours = header_.colours;
  const Screen screen(colours);
  html_.Markup("<h3>Colours</h3>\n<div class=\"screen-border\" style=\"background: ");
  html_.Markup(screen.border).Markup("\"><div class=\"screen");
  if (colours.flash == 1) html_.Markup(" flash");
  html_.Markup("\" style=\"color: ").Markup(screen.ink).Markup("; background: ");
  html_.Markup(screen.paper).Markup("\">");
  // The start of the first location's description, as the game might open.
  if (!location_titles_.empty()) html_.Markup(location_titles_[0]);
  html_.Markup("</div></div>\n<table>\n");
  const struct {
    MarkupView name;
    int value;
    bool is_colour;
  } values[] = {{"ink", colours.ink, true},          {"paper", colours.paper, true},
                {"flash", colours.flash, false},     {"bright", colours.bright, false},
                {"inverse", colours.inverse, false}, {"border", colours.border, true}};
  for (const auto& value : values) {
    html_.Markup("<tr><th>").Markup(value.name).Markup("</th><td class=\"number\">");
    html_.Number(value.value).Markup("</td><td>");
    if (value.is_colour) {
      html_.Markup(IsColour(value.value) ? kColourNames[static_cast<std::size_t>(value.value)]
                                         : MarkupView("not a colour"));
    } else {
      html_.Markup(value.value == 0   ? MarkupView("off")
                   : value.value == 1 ? MarkupView("on")
                                      : MarkupView("neither on nor off"));
    }
    html_.Markup("</td></tr>\n");
  }
  html_.Markup("</table>\n");
}

// The findings of each kind on one line, each number a link to what it is about with the
// finding's sentence as its title: "Unreachable locations (24): 7, 19, 33". A number found
// twice (a location with exits to two missing locations) is one link with both sentences.
void Page::WriteFindings() {
  html_.Markup("<h3>Findings</h3>\n");
  const std::vector<Finding> findings = Findings(database_, references_);
  if (findings.empty()) {
    html_.Markup("<p class=\"none\">none</p>\n");
    return;
  }
  html_.Markup("<ul class=\"findings\">\n");
  for (auto group = findings.begin(); group != findings.end() && !html_.Failed();) {
    const FindingKind kind = group->kind;
    const auto end = std::find_if(group, findings.end(),
                                  [kind](const Finding& finding) { return finding.kind != kind; });
    std::vector<std::pair<int, std::string>> numbers;  // each number once, with its sentences
    for (auto finding = group; finding != end; ++finding) {
      if (!numbers.empty() && numbers.back().first == finding->number) {
        numbers.back().second.append("; ").append(finding->detail);
      } else {
        numbers.emplace_back(finding->number, finding->detail);
      }
    }
    html_.Markup("<li>").Markup(FindingsTitle(kind)).Markup(" (");
    html_.Number(static_cast<std::int64_t>(numbers.size())).Markup("): ");
    const ParameterKind about = FindingAbout(kind);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      if (i > 0) html_.Markup(", ");
      const MarkupText target = Target(about, numbers[i].first);
      if (target.empty()) {
        html_.Markup("<span title=\"");
      } else {
        html_.Markup("<a href=\"").Markup(target).Markup("\" title=\"");
      }
      html_.Escaped(numbers[i].second).Markup("\">").Number(numbers[i].first);
      html_.Markup(target.empty() ? MarkupView("</span>") : MarkupView("</a>"));
    }
    html_.Markup("</li>\n");
    group = end;
  }
  html_.Markup("</ul>\n");
}

}  // namespace zarnel::exporter::html
