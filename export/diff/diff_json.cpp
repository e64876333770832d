/*
 * Streams each difference into one JSON document as it arrives, keeping no list of them. The
 * constructor leaves the outer object and its "changes" array open, the reporting methods each add
 * one object to that array, and Finish closes both, so it has to come once and last. A reporting
 * method does nothing if the output has failed; otherwise it calls Open, adds a heading and the
 * item's own members, and ends the object. Except for header values, the side that is absent
 * decides the change name.
 */
#include "export/diff/diff_json.h"

#include "database/condact_kinds.h"
#include "database/text_forms.h"
#include "database/vocabulary.h"
#include "export/diff/headings.h"

namespace zarnel::exporter::diff {

namespace {

constexpr int kDocumentVersion = 1;

// Without a default case a compiler can warn about an Edit that has no name here; the empty string
// is left for a value outside the listed ones.
std::string_view EditName(Edit edit) {
  switch (edit) {
    case Edit::kSame:
      return "same";
    case Edit::kRemoved:
      return "removed";
    case Edit::kAdded:
      return "added";
  }
  return "";
}

// "added" when only the new side has it, "removed" when only the old one does, else changed.
template <class Value>
std::string_view ChangeName(const std::optional<Value>& old_value,
                            const std::optional<Value>& new_value, std::string_view changed) {
  // Only presence counts, never the values: 4 and 5 give the caller's word, and so would 4 and 4.
  // The old side is tested first, so two empty sides would come out as "added".
  if (!old_value.has_value()) return "added";
  if (!new_value.has_value()) return "removed";
  return changed;
}

// Gives each kind of text its own section, which lets the single method TextDiffers serve them
// all.
std::string_view SectionOf(TextKind kind) {
  switch (kind) {
    case TextKind::kMessage:
      return "messages";
    case TextKind::kSystemMessage:
      return "system_messages";
    case TextKind::kLocation:
      return "locations";
    case TextKind::kObjectName:
      return "object_names";
    case TextKind::kToken:
      return "tokens";
  }
  return "";
}

}  // namespace

// {"format":"zarnel-export-diff","version":1,"old":{...},"new":{...},"changes":[
JsonDifferences::JsonDifferences(const SnapshotName& old_name, const SnapshotName& new_name,
                                 Out& out)
    : out_(out), json_(out) {
  json_.StartObject();
  Text("format", "zarnel-export-diff");
  Member("version", kDocumentVersion);
  Snapshot("old", old_name);
  Snapshot("new", new_name);
  json_.Key("changes");
  json_.StartArray();
}

// ...],"differences":3}
bool JsonDifferences::Finish(std::int64_t differences) {
  // The array has to end first, because the count is a member of the outer object, beside
  // "changes" and not inside it.
  json_.EndArray();
  json_.Key("differences");
  json_.Int64(differences);
  json_.EndObject();
  const bool taken = json_.Finish();
  // The line end goes straight to out_, past the JSON writer, so it must follow json_.Finish() to
  // land after the document.
  out_.Char('\n');
  return taken;
}

// "old":{"name":"GAME.SNA","kind":"sna"}: the name as typed, or, when it is not valid UTF-8,
// with every byte outside 32 to 126 as {value}.
void JsonDifferences::Snapshot(std::string_view key, const SnapshotName& name) {
  json_.Key(key);
  json_.StartObject();
  // A name the JSON writer would not take is swapped for its printable form here, so that an odd
  // file name alone does not make Finish return false.
  const std::string printable =
      JsonWriter::Takes(name.name) ? std::string(name.name) : Printable(name.name);
  Text("name", printable);
  Text("kind", name.container);
  json_.EndObject();
}

// {"section":"messages","change":"changed","heading":"message 12", ...
void JsonDifferences::Open(std::string_view section, std::string_view change) {
  // The object stays open on return: the caller adds its members and must call EndObject itself,
  // or the next change would start inside this one.
  json_.StartObject();
  Text("section", section);
  Text("change", change);
}

void JsonDifferences::Member(std::string_view key, int value) {
  json_.Key(key);
  json_.Int(value);
}

void JsonDifferences::Text(std::string_view key, std::string_view value) {
  json_.Key(key);
  json_.String(value);
}

// The key is written in either case, so an absent side shows as null and not as a missing member:
// a word added with number 51 has "old":null,"new":51.
void JsonDifferences::Maybe(std::string_view key, std::optional<int> value) {
  json_.Key(key);
  if (value.has_value()) {
    json_.Int(*value);
  } else {
    json_.Null();
  }
}

void JsonDifferences::Maybe(std::string_view key, const std::optional<std::string_view>& value) {
  json_.Key(key);
  if (value.has_value()) {
    json_.String(*value);
  } else {
    json_.Null();
  }
}

// The JSON type follows the type held: 3 goes out as a number, "carried" as a string. The last
// branch assumes a string, and std::get throws on anything else, so a further alternative in
// ObjectValue needs a branch of its own before it.
void JsonDifferences::Maybe(std::string_view key, const std::optional<ObjectValue>& value) {
  json_.Key(key);
  if (!value.has_value()) {
    json_.Null();
  } else if (const int* number = std::get_if<int>(&*value)) {
    json_.Int(*number);
  } else if (const bool* yes = std::get_if<bool>(&*value)) {
    json_.Bool(*yes);
  } else {
    json_.String(std::get<std::string>(*value));
  }
}

// {"section":"header","change":"changed","heading":"header","name":"ink","old":4,"new":5}
void JsonDifferences::HeaderValue(std::string_view name, int old_value, int new_value) {
  // Tested before Open, so that a change is either skipped whole or given its closing brace. The
  // comparison may still make a few calls after a failure, which is why each reporting method
  // tests again.
  if (out_.Failed()) return;
  // Both values are plain ints, so a header value cannot be missing on one side and the change
  // word is fixed.
  Open("header", "changed");
  Text("heading", kHeaderHeading);
  Text("name", name);
  Member("old", old_value);
  Member("new", new_value);
  json_.EndObject();
}

// {"section":"vocabulary","change":"renumbered","heading":"word LAMP noun","word":"LAMP",
// "type":"noun","old":50,"new":51}
void JsonDifferences::WordNumber(std::string_view word, int type, std::optional<int> old_number,
                                 std::optional<int> new_number) {
  if (out_.Failed()) return;
  Open("vocabulary", ChangeName(old_number, new_number, "renumbered"));
  Text("heading", WordHeading(word, type));
  Text("word", word);
  Text("type", PlainTypeName(type));
  Maybe("old", old_number);
  Maybe("new", new_number);
  json_.EndObject();
}

// {"section":"messages","change":"changed","heading":"message 12","number":12,"old":"...",
// "new":"...","words":[{"edit":"same","text":"The"},...]}
void JsonDifferences::TextDiffers(TextKind kind, int number, const TextChange& change) {
  if (out_.Failed()) return;
  // The whole texts decide the change word; the pieces only show where the words differ.
  Open(SectionOf(kind), ChangeName(change.old_text, change.new_text, "changed"));
  Text("heading", TextHeading(kind, number));
  Member("number", number);
  Maybe("old", change.old_text);
  Maybe("new", change.new_text);
  json_.Key("words");
  json_.StartArray();
  // Pieces of both sides share one array in order. Joining "same" and "removed" gives the old
  // text, "same" and "added" the new one. With no pieces the array is still written, empty.
  for (const Piece& piece : change.pieces) {
    json_.StartObject();
    Text("edit", EditName(piece.edit));
    Text("text", piece.text);
    json_.EndObject();
  }
  json_.EndArray();
  json_.EndObject();
}

// {"section":"connections","change":"redirected","heading":"exits of location 3",
// "location":3,"direction":"NORTH","old":4,"new":5}
void JsonDifferences::ExitDiffers(int location, std::string_view direction,
                                  std::optional<int> old_to, std::optional<int> new_to) {
  if (out_.Failed()) return;
  // A destination that moves from 4 to 5 is "redirected"; an exit found on one side only is
  // "added" or "removed".
  Open("connections", ChangeName(old_to, new_to, "redirected"));
  Text("heading", ExitsHeading(location));
  Member("location", location);
  Text("direction", direction);
  Maybe("old", old_to);
  Maybe("new", new_to);
  json_.EndObject();
}

// {"section":"objects","change":"changed","heading":"object 2","number":2,
// "field":"initially_at","old":3,"new":"carried"}
void JsonDifferences::ObjectDiffers(int number, std::string_view field,
                                    const std::optional<ObjectValue>& old_value,
                                    const std::optional<ObjectValue>& new_value) {
  if (out_.Failed()) return;
  // The word speaks of this one field, not of the object: "added" means that the field has a value
  // on the new side only.
  Open("objects", ChangeName(old_value, new_value, "changed"));
  Text("heading", ObjectHeading(number));
  Member("number", number);
  Text("field", field);
  Maybe("old", old_value);
  Maybe("new", new_value);
  json_.EndObject();
}

// {"section":"processes","change":"changed","heading":"process 0 entry 37 OPEN DOOR",
// "process":0,"old_entry":36,"new_entry":37,"verb":"OPEN","noun":"DOOR","condacts":[...]}
void JsonDifferences::EntryDiffers(const EntryChange& change) {
  if (out_.Failed()) return;
  // Two indices mean the entry is on both sides, even at different places, as with 36 and 37
  // above. A missing index makes it "added" or "removed".
  Open("processes", ChangeName(change.old_index, change.new_index, "changed"));
  Text("heading", EntryHeading(change));
  Member("process", change.process);
  Maybe("old_entry", change.old_index);
  Maybe("new_entry", change.new_index);
  Text("verb", change.verb);
  Text("noun", change.noun);
  json_.Key("condacts");
  json_.StartArray();
  // Steps marked as the same are written too, so the changed condacts keep their surroundings.
  for (const CondactStep& step : change.condacts) Condact(step);
  json_.EndArray();
  json_.EndObject();
}

// {"edit":"added","opcode":38,"name":"MESSAGE","parameters":[13]}; the name is null for an
// opcode without a record.
void JsonDifferences::Condact(const CondactStep& step) {
  json_.StartObject();
  Text("edit", EditName(step.edit));
  Member("opcode", step.line.opcode);
  json_.Key("name");
  if (step.line.record == nullptr) {
    json_.Null();
  } else {
    json_.String(step.line.record->name);
  }
  json_.Key("parameters");
  json_.StartArray();
  // Only the first count slots are read; a count of 0 leaves an empty array.
  for (int k = 0; k < step.line.count; ++k) {
    json_.Int(step.line.parameters[static_cast<std::size_t>(k)]);
  }
  json_.EndArray();
  json_.EndObject();
}

}  // namespace zarnel::exporter::diff
