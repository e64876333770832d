/*
 * Writes each difference as lines in the style of a unified diff, '-' for the old side and '+' for
 * the new. Every reporting method calls Heading before it writes a line, and Heading keeps the
 * state they share: opened_ lets the two name lines out once, ahead of the first difference, and
 * heading_ lets neighbouring differences of one item stand under one heading.
 */
#include "export/diff/diff_text.h"

#include "export/diff/headings.h"
#include "listing/processes.h"

namespace zarnel::exporter::diff {

namespace {

// A value's name in words: "system messages" for system_messages.
std::string Spoken(std::string_view name) {
  std::string spoken(name);
  for (char& c : spoken) {
    if (c == '_') c = ' ';
  }
  return spoken;
}

void WriteValue(Out& out, const ObjectValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    out.Number(*number);
  } else if (const bool* yes = std::get_if<bool>(&value)) {
    out.Text(*yes ? "yes" : "no");
  } else {
    out.Text(std::get<std::string>(value));
  }
}

}  // namespace

void TextDifferences::Heading(const std::string& heading) {
  if (!opened_) {
    out_.Text("--- ").Line(old_name_);
    out_.Text("+++ ").Line(new_name_);
    opened_ = true;
  }
  // Only the last heading is remembered: two fields of object 2 in a row share one "@@" line, but
  // the heading is repeated if another item came between them.
  if (heading == heading_) return;
  heading_ = heading;
  out_.Text("@@ ").Text(heading).Line(" @@");
}

void TextDifferences::HeaderValue(std::string_view name, int old_value, int new_value) {
  Heading(std::string(kHeaderHeading));
  const std::string spoken = Spoken(name);
  out_.Char('-').Text(spoken).Char(' ').Number(old_value).Line();
  out_.Char('+').Text(spoken).Char(' ').Number(new_value).Line();
}

void TextDifferences::WordNumber(std::string_view word, int type, std::optional<int> old_number,
                                 std::optional<int> new_number) {
  Heading(WordHeading(word, type));
  // 50 and 51 give "-number 50" and "+number 51"; an added word has the second line alone.
  if (old_number.has_value()) out_.Text("-number ").Number(*old_number).Line();
  if (new_number.has_value()) out_.Text("+number ").Number(*new_number).Line();
}

// The text of one side, its words that the other side lacks marked: [-removed-] on the old
// line, {+added+} on the new one.
void TextDifferences::TextLine(char edit, std::string_view prefix, const TextChange& change) {
  const std::optional<std::string_view>& text = edit == '-' ? change.old_text : change.new_text;
  // An absent text gives no line, while a text that is present but empty still gives its sign and
  // prefix.
  if (!text.has_value()) return;
  out_.Char(edit).Text(prefix);
  // Without pieces there are no words to mark, so the text goes out whole.
  if (change.pieces.empty()) {
    out_.Line(*text);
    return;
  }
  const Edit own = edit == '-' ? Edit::kRemoved : Edit::kAdded;
  const std::string_view open = edit == '-' ? "[-" : "{+";
  const std::string_view close = edit == '-' ? "-]" : "+}";
  bool marked = false;
  for (const Piece& piece : change.pieces) {
    // The other side's pieces are dropped before the marks are considered, so they do not split a
    // marked run.
    if (piece.edit != Edit::kSame && piece.edit != own) continue;
    const bool mark = piece.edit == own;
    // Marks are written only where the state flips, so neighbouring pieces share a pair: same "a
    // ", removed "red ", removed "door" give "a [-red door-]".
    if (mark != marked) out_.Text(mark ? open : close);
    marked = mark;
    out_.Text(piece.text);
  }
  // A text that ends in a marked piece has no later flip to close it.
  if (marked) out_.Text(close);
  out_.Line();
}

void TextDifferences::TextDiffers(TextKind kind, int number, const TextChange& change) {
  Heading(TextHeading(kind, number));
  const std::string_view prefix = kind == TextKind::kObjectName ? "name " : "";
  TextLine('-', prefix, change);
  TextLine('+', prefix, change);
}

// The exit's word and its destination, as the listing's connections show them.
void TextDifferences::ExitDiffers(int location, std::string_view direction,
                                  std::optional<int> old_to, std::optional<int> new_to) {
  Heading(ExitsHeading(location));
  if (old_to.has_value()) out_.Char('-').Text(direction).Char(' ').Number(*old_to).Line();
  if (new_to.has_value()) out_.Char('+').Text(direction).Char(' ').Number(*new_to).Line();
}

void TextDifferences::ObjectDiffers(int number, std::string_view field,
                                    const std::optional<ObjectValue>& old_value,
                                    const std::optional<ObjectValue>& new_value) {
  Heading(ObjectHeading(number));
  const std::string spoken = Spoken(field);
  // The two sides may hold different types: "-initially at 3" can stand above "+initially at
  // carried".
  if (old_value.has_value()) {
    out_.Char('-').Text(spoken).Char(' ');
    WriteValue(out_, *old_value);
    out_.Line();
  }
  if (new_value.has_value()) {
    out_.Char('+').Text(spoken).Char(' ');
    WriteValue(out_, *new_value);
    out_.Line();
  }
}

// Under its heading, each condact as the listing writes it, marked as shared, removed or added.
void TextDifferences::EntryDiffers(const EntryChange& change) {
  heading_.clear();  // two entries are never one item
  // With heading_ empty the early return in Heading is not taken, so a second entry with the same
  // heading text still gets its own "@@" line.
  Heading(EntryHeading(change));
  for (const CondactStep& step : change.condacts) {
    out_.Char(step.edit == Edit::kSame ? ' ' : step.edit == Edit::kRemoved ? '-' : '+');
    WriteCondactLine(out_, step.line);
  }
}

}  // namespace zarnel::exporter::diff
