#include "export/archive/json_lines.h"

#include <rapidjson/writer.h>

#include <string>
#include <string_view>

#include "database/text_forms.h"
#include "export/archive/record_stream.h"
#include "export/json/json_writer.h"
#include "export/json/tape_blocks_json.h"

namespace zarnel::exporter::archive {

namespace {

using Writer = rapidjson::Writer<RecordStream>;

rapidjson::SizeType Size(std::string_view text) {
  return static_cast<rapidjson::SizeType>(text.size());
}

// A path or message as found; one that is not valid UTF-8 with every byte outside 32 to 126 as
// {value}, as the document writes the snapshot's name.
bool Name(Writer& json, std::string_view text) {
  if (JsonWriter::Takes(text)) return json.String(text.data(), Size(text));
  const std::string printable = Printable(text);
  return json.String(printable.data(), Size(printable));
}

bool Member(Writer& json, std::string_view key, std::string_view value) {
  return json.Key(key.data(), Size(key)) && json.String(value.data(), Size(value));
}

// "size", "md5" and "sha1", null when the file could not be read.
bool FileMembers(Writer& json, const Record& record) {
  if (!record.read) {
    return json.Key("size") && json.Null() && json.Key("md5") && json.Null() && json.Key("sha1") &&
           json.Null();
  }
  return json.Key("size") && json.Int64(record.size) && Member(json, "md5", record.md5) &&
         Member(json, "sha1", record.sha1);
}

// "container", null for a file of no format read, and a tape's "blocks".
bool ContainerMembers(Writer& json, const Record& record) {
  const bool taken =
      json.Key("container") &&
      (record.container.empty() ? json.Null()
                                : json.String(record.container.data(), Size(record.container)));
  if (!taken || record.blocks.empty()) return taken;
  bool blocks_taken = true;
  const std::string blocks = TapeBlocksJson(record.blocks, blocks_taken);
  return blocks_taken && json.Key("blocks") &&
         json.RawValue(blocks.data(), blocks.size(), rapidjson::kArrayType);
}

bool WriteChecks(Writer& json, const Checks& checks) {
  bool taken = json.Key("checks") && json.StartArray();
  for (const Check& check : checks) {
    taken = taken && json.StartObject() && Member(json, "name", check.name) && json.Key("ok") &&
            json.Bool(check.ok) && Member(json, "detail", check.detail) && json.EndObject();
  }
  return taken && json.EndArray();
}

// The document goes in as the raw value it is: it was written whole into memory first, an
// extra copy that keeps the record's writer plain.
bool GameMembers(Writer& json, const Record& record) {
  return json.Key("plausible") && json.Bool(record.plausible) && WriteChecks(json, record.checks) &&
         Member(json, "fingerprint", record.fingerprint) && json.Key("document") &&
         json.RawValue(record.document.data(), record.document.size(), rapidjson::kObjectType);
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

bool JsonLine(const Record& record, std::string& line) {
  RecordStream stream;
  Writer json(stream);
  const bool game = record.status == RecordStatus::kGame;
  const bool taken = json.StartObject() && json.Key("path") && Name(json, record.path) &&
                     FileMembers(json, record) && ContainerMembers(json, record) &&
                     Member(json, "status", StatusName(record.status)) &&
                     (game ? GameMembers(json, record) : ErrorMembers(json, record)) &&
                     json.EndObject();
  stream.Put('\n');
  line = stream.Take();
  return taken && json.IsComplete();
}

bool WriteJsonLine(const Record& record, Out& out) {
  std::string line;
  const bool taken = JsonLine(record, line);
  out.Text(line);
  return taken;
}

}  // namespace zarnel::exporter::archive
