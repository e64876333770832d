// The locations, each with its exits and the objects that start there, and the objects.
#include "database/objects.h"
#include "database/shown_words.h"
#include "export/html/page.h"

namespace zarnel::exporter::html {

namespace {

// Each literal becomes a MarkupView before the choice is made; a bare conditional over literals of
// different lengths would yield a const char*.
MarkupView YesOrNo(bool yes) {
  return yes ? MarkupView("yes") : MarkupView("no");
}

}  // namespace

void Page::WriteLocations() {
  html_.Markup("<section id=\"locations\">\n<h2>Locations</h2>\n");
  // A failed output ends the loop early, as there is no use in formatting the remaining locations.
  for (int location = 0; location < header_.Numloc && !html_.Failed(); ++location) {
    WriteLocation(location);
  }
  html_.Markup("</section>\n");
}

void Page::WriteLocation(int location) {
  html_.Markup("<article id=\"l").Number(location).Markup("\">\n<h3>Location ");
  html_.Number(location).Markup("</h3>\n<p class=\"text\">");
  shown_.Write(html_, database_.Locations().At(location));
  html_.Markup("</p>\n");
  WriteExits(location);
  html_.Markup("<h4>Objects here at the start</h4>\n");
  // Tracks whether the paragraph is open: the first object writes <p>, later ones a comma, and the
  // line after the loop either closes the paragraph or, with no object found, writes a complete
  // "none" paragraph.
  bool any = false;
  for (int object = 0; object < header_.Numobj; ++object) {
    const int at = database_.Object(object).initially_at;
    // An equal number is not enough: initially_at also holds values such as worn or carried, which
    // are not places, so NamesALocation must accept it too.
    if (at != location || !NamesALocation(at)) continue;
    html_.Markup(any ? MarkupView(", ") : MarkupView("<p>"));
    Link(ParameterKind::kObject, object, MarkupText().Number(object));
    html_.Markup(" ").Markup(object_titles_[static_cast<std::size_t>(object)]);
    any = true;
  }
  html_.Markup(any ? MarkupView("</p>\n") : MarkupView("<p class=\"none\">none</p>\n"));
  html_.Markup("<h4>Used by</h4>\n");
  // With no third argument the list takes in conditions and actions alike.
  WriteUsedBy(ParameterKind::kLocation, location);
  html_.Markup("</article>\n");
}

// "NORTH → 6", each a link to the location it leads to; a location the game does not have is
// named, not linked.
void Page::WriteExits(int location) {
  html_.Markup("<h4>Exits</h4>\n");
  const Exits exits = database_.ExitsOf(location);
  if (exits.empty()) {
    html_.Markup("<p class=\"none\">none</p>\n");
    return;
  }
  html_.Markup("<ul class=\"links\">\n");
  for (const Exit exit : exits) {
    if (html_.Failed()) break;
    const Word word = ExitWord(database_.vocabulary(), exit.word);
    // An exit whose word is not found shows the word's number instead: word 1 leading to location
    // 6 then reads "1 → 6". The arrow and destination are added to the same markup, so the link
    // covers all of it.
    MarkupText shown = word.empty() ? MarkupText().Number(exit.word) : WordMarkup(word);
    shown.Add(" &rarr; ").Number(exit.destination);
    html_.Markup("<li>");
    Link(ParameterKind::kLocation, exit.destination, shown);
    // Locations are numbered from 0, so with a Numloc of 30 the last one is 29 and an exit to 30
    // gets this remark.
    if (exit.destination >= header_.Numloc) html_.Markup(" (no such location)");
    html_.Markup("</li>\n");
  }
  html_.Markup("</ul>\n");
}

void Page::WriteObjects() {
  html_.Markup("<section id=\"objects\">\n<h2>Objects</h2>\n");
  for (int object = 0; object < header_.Numobj && !html_.Failed(); ++object) WriteObject(object);
  html_.Markup("</section>\n");
}

// The id written here, such as o5 for object 5, is what links to the object point at.
void Page::WriteObject(int object) {
  const ObjectRecord record = database_.Object(object);
  const Vocabulary& vocabulary = database_.vocabulary();
  html_.Markup("<article id=\"o").Number(object).Markup("\">\n<h3>Object ").Number(object);
  html_.Markup("</h3>\n<p class=\"text\">");
  shown_.Write(html_, database_.ObjectNames().At(object));
  html_.Markup("</p>\n<dl>\n<dt>Noun</dt><dd class=\"word\">");
  // Shows one word of the object in one of three ways. kNoWord is tested before the failed lookup,
  // so an object without an adjective reads "none" and not "no such word". A noun 50 that is LAMP
  // reads "LAMP (50)", and a noun 50 not in the vocabulary reads "50 (no such word)".
  const auto word = [&](int number, int type) {
    const Word found = vocabulary.Palabra(number, type);
    if (number == kNoWord) {
      html_.Markup("none");
    } else if (found.empty()) {
      html_.Number(number).Markup(" (no such word)");
    } else {
      // The opening and the closing tag both depend on this one target, so they stay paired;
      // without a target the word is plain text.
      const MarkupText target = Target(WordKindOf(type), number);
      if (!target.empty()) html_.Markup("<a href=\"").Markup(target).Markup("\">");
      html_.Markup(WordMarkup(found)).Markup(" (").Number(number).Markup(")");
      if (!target.empty()) html_.Markup("</a>");
    }
  };
  word(record.noun, kNoun);
  html_.Markup("</dd>\n<dt>Adjective</dt><dd class=\"word\">");
  word(record.adjective, kAdjective);
  html_.Markup("</dd>\n<dt>Initially at</dt><dd>");
  WriteInitiallyAt(record.initially_at);
  html_.Markup("</dd>\n<dt>Weight</dt><dd>").Number(record.weight());
  html_.Markup("</dd>\n<dt>Container</dt><dd>").Markup(YesOrNo(record.container()));
  html_.Markup("</dd>\n<dt>Wearable</dt><dd>").Markup(YesOrNo(record.wearable()));
  html_.Markup("</dd>\n</dl>\n<h4>Entries keyed by its noun</h4>\n<p class=\"refs\">");
  // kNoWord stands for the absence of a noun, so it must not be looked up as one: entries whose
  // noun byte has that value would be listed as if they were about this object.
  if (record.noun == kNoWord) {
    html_.Markup("<span class=\"none\">none</span>");
  } else {
    WriteNounEntries(record.noun);
  }
  html_.Markup("</p>\n<h4>Used by</h4>\n");
  WriteUsedBy(ParameterKind::kObject, object);
  html_.Markup("</article>\n");
}

// The three special values are handled before the number is compared with Numloc, or they would be
// shown as locations. With a Numloc of 30, 4 becomes a link to location 4, while 30 is named as
// missing and not linked.
void Page::WriteInitiallyAt(int at) {
  switch (at) {
    case kNotCreated:
      html_.Markup("not created");
      return;
    case kWorn:
      html_.Markup("worn");
      return;
    case kCarried:
      html_.Markup("carried");
      return;
    default:
      break;
  }
  if (at < header_.Numloc) {
    html_.Markup("location ");
    Link(ParameterKind::kLocation, at, MarkupText().Number(at));
  } else {
    html_.Markup("location ").Number(at).Markup(" (no such location)");
  }
}

}  // namespace zarnel::exporter::html
