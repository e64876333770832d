// The links of the page: "used by" lists, condact parameters, and what each kind of number
// names.
#include "database/condacts.h"
#include "database/text_forms.h"
#include "export/html/page.h"

namespace zarnel::exporter::html {

namespace {

// The letter that starts the id of each kind's items: l5, o3, f30, m12, s4, p0; words are
// w, their type, a hyphen and their number (w2-50).
MarkupView PrefixOf(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kLocation:
      return "l";
    case ParameterKind::kObject:
      return "o";
    case ParameterKind::kFlag:
      return "f";
    case ParameterKind::kMessage:
      return "m";
    case ParameterKind::kSystemMessage:
      return "s";
    case ParameterKind::kProcess:
      return "p";
    default:
      // Target gives words their id through WordId and turns away the kinds without items, so it
      // never needs a prefix for either.
      return "";
  }
}

// What the page calls an item of each kind that has items.
MarkupView ItemName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::kLocation:
      return "location";
    case ParameterKind::kObject:
      return "object";
    case ParameterKind::kMessage:
      return "message";
    case ParameterKind::kSystemMessage:
      return "system message";
    default:
      // Processes come here: WriteParameter asks for the names of five kinds only, and this is the
      // fifth.
      return "process";
  }
}

// A parameter's blanks: it is right-aligned in 3 columns after a blank.
MarkupView Blanks(int value) {
  // 7 gets three blanks, 42 two and 255 one, so each takes four characters.
  if (value < 10) return "   ";
  // Both arms name MarkupView because its constructor accepts a literal only at compile time; a
  // choice between bare literals would be a pointer known at run time.
  return value < 100 ? MarkupView("  ") : MarkupView(" ");
}

}  // namespace

// The type belongs in the id because a number identifies a word only within its type.
MarkupText WordId(int type, int number) {
  return MarkupText("w").Number(type).Add("-").Number(number);
}

// Gives the link to an item, or nothing when the page has no such item, which callers take as the
// sign to write no link. The number must not be negative, as only the upper bound is tested. With
// a Numloc of 20, location 19 gives #l19 and location 20 gives nothing.
MarkupText Page::Target(ParameterKind kind, int number) const {
  bool there = false;
  switch (kind) {
    case ParameterKind::kLocation:
      there = number < header_.Numloc;
      break;
    case ParameterKind::kObject:
      there = number < header_.Numobj;
      break;
    case ParameterKind::kFlag:  // the page has every flag that a condact names
      there = references_.Used(kind, number);
      break;
    case ParameterKind::kMessage:
      there = number < header_.Nummsg;
      break;
    case ParameterKind::kSystemMessage:
      there = number < header_.Numsys;
      break;
    case ParameterKind::kProcess:
      there = number < header_.Numpro;
      break;
    case ParameterKind::kNounWord:
    case ParameterKind::kAdjectiveWord:
    case ParameterKind::kAdverbWord:
    case ParameterKind::kPrepositionWord: {
      // Words return from inside the switch because their id carries the type too, which the
      // common ending does not write.
      const int type = WordTypeOf(kind);
      if (!listed_words_[static_cast<std::size_t>(type)][static_cast<std::size_t>(number)]) {
        return {};
      }
      return MarkupText("#").Add(WordId(type, number));
    }
    default:
      return {};
  }
  if (!there) return {};
  return MarkupText("#").Add(PrefixOf(kind)).Number(number);
}

// Call this only for an item that Target has found, as Link does: the title arrays are indexed
// here with no check of their own.
MarkupText Page::TitleOf(ParameterKind kind, int number) const {
  const auto n = static_cast<std::size_t>(number);
  switch (kind) {
    case ParameterKind::kLocation:
      return location_titles_[n];
    case ParameterKind::kObject:
      return object_titles_[n];
    case ParameterKind::kMessage:
      return message_titles_[n];
    case ParameterKind::kSystemMessage:
      return system_titles_[n];
    case ParameterKind::kFlag:
      return MarkupText("flag ").Number(number);
    case ParameterKind::kProcess:
      return MarkupText("process ").Number(number);
    default:
      // The word kinds come here. An attribute cannot hold tags, so the word is taken in its plain
      // form and escaped, where WriteNote can use WordMarkup.
      return MarkupText().Escaped(
          PlainReadingWord(database_.vocabulary().Palabra(number, WordTypeOf(kind))));
  }
}

// The shown markup is written on both paths, so a number without an item loses its link but keeps
// its text.
void Page::Link(ParameterKind kind, int number, MarkupView shown) {
  const MarkupText target = Target(kind, number);
  if (target.empty()) {
    html_.Markup(shown);
    return;
  }
  html_.Markup("<a href=\"").Markup(target).Markup("\" title=\"").Markup(TitleOf(kind, number));
  html_.Markup("\">").Markup(shown).Markup("</a>");
}

void Page::WriteParameter(ParameterKind kind, int value) {
  // The blanks go out before the anchor opens, which keeps the padding out of the link; the note
  // goes inside and is part of it.
  html_.Markup(Blanks(value));
  const MarkupText target = Target(kind, value);
  if (target.empty()) {
    html_.Number(value);
    // Only these kinds are checked against a count in the header, so only they can be called
    // missing. With a Numobj of 10, object 12 is followed by "(no such object)", while an unlisted
    // word stays a bare number.
    if (kind == ParameterKind::kLocation || kind == ParameterKind::kObject ||
        kind == ParameterKind::kMessage || kind == ParameterKind::kSystemMessage ||
        kind == ParameterKind::kProcess) {
      html_.Markup(" <span class=\"none\">(no such ").Markup(ItemName(kind)).Markup(")</span>");
    }
    return;
  }
  html_.Markup("<a href=\"").Markup(target).Markup("\">").Number(value);
  WriteNote(kind, value);
  html_.Markup("</a>");
}

// WriteParameter calls this only after Target has found the item, which keeps the indexes below
// within the header's counts. Each note starts with the blank that parts it from the number.
void Page::WriteNote(ParameterKind kind, int number) {
  const auto n = static_cast<std::size_t>(number);
  switch (kind) {
    case ParameterKind::kLocation:
      html_.Markup(" ").Markup(location_notes_[n]);
      return;
    case ParameterKind::kObject:
      html_.Markup(" ").Markup(object_notes_[n]);
      return;
    case ParameterKind::kMessage:
      html_.Markup(" ").Markup(message_notes_[n]);
      return;
    case ParameterKind::kSystemMessage:
      html_.Markup(" ").Markup(system_notes_[n]);
      return;
    case ParameterKind::kNounWord:
    case ParameterKind::kAdjectiveWord:
    case ParameterKind::kAdverbWord:
    case ParameterKind::kPrepositionWord:
      html_.Markup(" <span class=\"word\">");
      html_.Markup(WordMarkup(database_.vocabulary().Palabra(number, WordTypeOf(kind))));
      html_.Markup("</span>");
      return;
    default:
      // Flags and processes have no note, so their link shows the number alone.
      return;
  }
}

// One line for each process: <li><a href="#p0e37">P0 E37 OPEN DOOR · MESSAGE (action)</a>, ...
void Page::WriteUsedBy(ParameterKind kind, int number, std::optional<CondactClass> only) {
  // The process of the last use written, or -1 while none has been, which also tells whether the
  // list is open. Uses must come grouped by process, or one process would get several lines.
  int process = -1;
  for (const Use& use : references_.UsesOf(kind, number)) {
    if (html_.Failed()) return;
    // Skipped before any markup is written, so that a list with no use of the wanted class ends as
    // "none" and not as an empty list.
    if (only && use.condact_class != *only) continue;
    if (process < 0) html_.Markup("<ul class=\"uses\">\n");
    // Compares with the previous use, so it must run before process is updated. Uses in processes
    // 0, 0 and 1 open a line, add a comma, then close that line and open another.
    html_.Markup(use.process == process ? MarkupView(", ")
                 : process < 0          ? MarkupView("<li>")
                                        : MarkupView("</li>\n<li>"));
    process = use.process;
    const Condact& condact = *CondactOf(use.opcode);
    html_.Markup("<a href=\"#p").Number(use.process).Markup("e").Number(use.entry);
    html_.Markup("\">P").Number(use.process).Markup(" E").Number(use.entry).Markup(" ");
    WriteEntryWords(use.process, use.entry);
    html_.Markup(" \u00B7 ").Escaped(condact.name);
    html_.Markup(" (").Escaped(ClassName(use.condact_class));
    // The position is told only where there are two parameters to confuse; it counts from 0.
    if (condact.parameters == 2) {
      html_.Markup(use.parameter == 0 ? MarkupView(", first parameter")
                                      : MarkupView(", second parameter"));
    }
    html_.Markup(")</a>");
  }
  html_.Markup(process < 0 ? MarkupView("<p class=\"none\">none</p>\n")
                           : MarkupView("</li>\n</ul>\n"));
}

}  // namespace zarnel::exporter::html
