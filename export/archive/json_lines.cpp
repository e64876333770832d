/*
 * Writes each archive record as one JSON object on a line of its own. RapidJSON builds the members
 * in a memory buffer, and a game's document goes straight to the output between two pieces of that
 * buffer. A value the writer refuses comes back as false through the chained calls, and the sink
 * turns that, or a failed write, into the failure the run reports.
 */
#include "export/archive/json_lines.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <string>
#include <string_view>

#include "export/json/json_writer.h"
#include "export/json/tape_blocks_json.h"
#include "output/exit_status.h"

namespace zarnel::exporter::archive {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

rapidjson::SizeType Size(std::string_view text) {
  return static_cast<rapidjson::SizeType>(text.size());
}

// A path or message as the document writes the snapshot's name.
bool Name(Writer& json, std::string_view text) {
  const std::string shown = JsonWriter::NameText(text);
  return json.String(shown.data(), Size(shown));
}

// Lengths are passed explicitly because a string_view need not end in a null byte. The value goes
// in as it is, without the conversion Name applies.
bool Member(Writer& json, std::string_view key, std::string_view value) {
  return json.Key(key.data(), Size(key)) && json.String(value.data(), Size(value));
}

// "size", "crc32", "md5" and "sha1", null when the file could not be read.
bool FileMembers(Writer& json, const FileFacts& file) {
  // The same four keys are written in both cases, so a reader finds them in each record.
  if (!file.read) {
    return json.Key("size") && json.Null() && json.Key("crc32") && json.Null() && json.Key("md5") &&
           json.Null() && json.Key("sha1") && json.Null();
  }
  return json.Key("size") && json.Int64(file.size) && Member(json, "crc32", file.crc32) &&
         Member(json, "md5", file.md5) && Member(json, "sha1", file.sha1);
}

// "container", null for a file of no format read, and a tape's "blocks".
bool ContainerMembers(Writer& json, const FileFacts& file) {
  const bool taken =
      json.Key("container") &&
      (file.container.empty() ? json.Null()
                              : json.String(file.container.data(), Size(file.container)));
  // A file without blocks gets no "blocks" key at all, unlike "container", which is then still
  // written.
  if (!taken || file.blocks.empty()) return taken;
  bool blocks_taken = true;
  const std::string blocks = TapeBlocksJson(file.blocks, blocks_taken);
  // RawValue copies the text without escaping it, so it must already be a complete JSON array.
  return blocks_taken && json.Key("blocks") &&
         json.RawValue(blocks.data(), blocks.size(), rapidjson::kArrayType);
}

bool WriteChecks(Writer& json, const Checks& checks) {
  // Once a call is refused, taken stays false and the remaining calls are skipped. Without checks
  // the value is an empty array.
  bool taken = json.Key("checks") && json.StartArray();
  for (const Check& check : checks) {
    taken = taken && json.StartObject() && Member(json, "name", check.name) && json.Key("ok") &&
            json.Bool(check.ok) && Member(json, "detail", check.detail) && json.EndObject();
  }
  return taken && json.EndArray();
}

// Up to the document's key; the document itself, when there is one, follows as it was written.
bool GameMembers(Writer& json, const Game& game) {
  // The fingerprint and the document go together: without a document both are null. With one, this
  // stops right after the key, and the caller must supply the value.
  const bool taken = json.Key("plausible") && json.Bool(game.plausible) &&
                     WriteChecks(json, game.checks) &&
                     (game.document ? Member(json, "fingerprint", game.fingerprint)
                                    : json.Key("fingerprint") && json.Null()) &&
                     json.Key("document");
  return game.document ? taken : taken && json.Null();
}

bool ErrorMembers(Writer& json, const Record& record) {
  return json.Key("error") && json.StartObject() && json.Key("status") &&
         json.Int(record.error_status) && json.Key("message") && Name(json, record.error_message) &&
         json.EndObject();
}

}  // namespace

const char* StatusName(RecordStatus status) {
  switch (status) {
    case RecordStatus::kGame:
      return "game";
    case RecordStatus::kNotAGame:
      return "not_a_game";
    case RecordStatus::kError:
      return "error";
  }
  return "error";
}

bool WriteJsonLine(const Record& record, Out& out) {
  rapidjson::StringBuffer head;
  Writer json(head);
  // A record of status kGame must have its game set, since it is dereferenced here unchecked.
  const Game* game = record.status == RecordStatus::kGame ? &*record.game : nullptr;
  bool taken = json.StartObject() && json.Key("path") && Name(json, record.file.path) &&
               FileMembers(json, record.file) && ContainerMembers(json, record.file) &&
               Member(json, "status", StatusName(record.status)) &&
               (game != nullptr ? GameMembers(json, *game) : ErrorMembers(json, record));
  if (game != nullptr && game->document) {
    // RapidJSON writes what goes before the value, the document goes in as it was written, and
    // RapidJSON closes the record.
    taken = taken && json.RawValue("", 0, rapidjson::kObjectType);
    // The empty raw value has made the writer add the colon, so this piece ends in "document": and
    // the document's own text can follow. Clear empties the buffer but not the writer's nesting
    // state, so the second piece holds just the closing brace.
    out.Text({head.GetString(), head.GetSize()});
    game->document->WriteTo(out);
    head.Clear();
  }
  // IsComplete holds once the outermost object is closed.
  taken = taken && json.EndObject() && json.IsComplete();
  out.Text({head.GetString(), head.GetSize()});
  out.Char('\n');
  return taken;
}

bool JsonLinesSink::Add(const Record& record) {
  if (!WriteJsonLine(record, out_)) {
    failure_ = {kExitSoftware, "internal error: the JSON writer refused a value"};
    return false;
  }
  // Looking for a failed write after each record lets the run stop there instead of reading the
  // remaining files for nothing.
  return !out_.Failed() || WriteFailed();
}

bool JsonLinesSink::Finish() {
  // Bytes still buffered may fail only now, so the last records count as written only after this
  // flush.
  return out_.Flush() || WriteFailed();
}

// Returns false in every case, so that callers can put it after || as their failing result.
bool JsonLinesSink::WriteFailed() {
  failure_ = {kExitIoErr, name_ + ": write failed: " + std::strerror(out_.Error())};
  return false;
}

}  // namespace zarnel::exporter::archive
