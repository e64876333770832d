#include "export/json.h"

#include <array>
#include <string>

#include "export/json_writer.h"
#include "export/text_forms.h"
#include "listing/connections.h"
#include "listing/processes.h"
#include "listing/texts.h"

namespace zarnel::exporter {

namespace {

constexpr int kDocumentVersion = 1;

std::string_view Kind(SnapshotFormat format) {
  switch (format) {
    case SnapshotFormat::kSna:
      return "sna";
    case SnapshotFormat::kSp:
      return "sp";
    case SnapshotFormat::kZ80:
      return "z80";
  }
  return "";
}

// The document, section by section, in the order of the listing.
class Document {
 public:
  Document(const Database& database, Out& out);
  bool Write(const SnapshotName& snapshot);

 private:
  void Member(std::string_view key, int value) {
    json_.Key(key);
    json_.Int(value);
  }
  void WriteSnapshot(const SnapshotName& snapshot);
  void WriteHeader();
  void WriteVocabulary();
  void WriteTexts(std::string_view key, const TextTable& table);
  void WriteText(const Text& text);
  void WriteTokens();
  void WriteConnections();
  void WriteObjects();
  void WriteObject(int number);
  void WriteProcesses();
  void WriteEntry(const ProcessEntry& entry);
  void WriteCondact(const CondactLine& line);
  void WriteWord(std::string_view key, int number, const Word& word);
  void WriteWordText(const Word& word);

  const Database& database_;
  const Vocabulary& vocabulary_;
  Out& out_;
  JsonWriter json_;
  // Each token's characters as a text shows them.
  std::array<std::string, kTokenCount> escaped_tokens_;
};

Document::Document(const Database& database, Out& out)
    : database_(database), vocabulary_(database.vocabulary()), out_(out), json_(out) {
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    escaped_tokens_[static_cast<std::size_t>(code - kFirstToken)] =
        EscapeToken(database.tokens().Text(code));
  }
}

bool Document::Write(const SnapshotName& snapshot) {
  json_.StartObject();
  json_.Key("format");
  json_.String("zarnel-export");
  Member("version", kDocumentVersion);
  WriteSnapshot(snapshot);
  WriteHeader();
  WriteVocabulary();
  WriteTexts("messages", database_.Messages());
  WriteTexts("system_messages", database_.SystemMessages());
  WriteTexts("locations", database_.Locations());
  WriteConnections();
  WriteTexts("object_names", database_.ObjectNames());
  WriteObjects();
  WriteProcesses();
  WriteTokens();
  json_.EndObject();
  return json_.Complete();
}

// The name as typed; one that is not valid UTF-8 with every byte outside 32 to 126 as {value}.
void Document::WriteSnapshot(const SnapshotName& snapshot) {
  json_.Key("snapshot");
  json_.StartObject();
  json_.Key("name");
  json_.String(json_.Takes(snapshot.name) ? std::string(snapshot.name) : Printable(snapshot.name));
  json_.Key("kind");
  json_.String(Kind(snapshot.format));
  json_.EndObject();
}

void Document::WriteHeader() {
  const Header& header = database_.header();
  const Colours& colours = header.colours;
  json_.Key("header");
  json_.StartObject();
  Member("locations", header.Numloc);
  Member("objects", header.Numobj);
  Member("messages", header.Nummsg);
  Member("system_messages", header.Numsys);
  Member("processes", header.Numpro);
  json_.Key("colours");
  json_.StartObject();
  Member("ink", colours.ink);
  Member("paper", colours.paper);
  Member("flash", colours.flash);
  Member("bright", colours.bright);
  Member("inverse", colours.inverse);
  Member("border", colours.border);
  json_.EndObject();
  json_.Key("tables");
  json_.StartObject();
  Member("tokens", header.Offabreviaturas);
  Member("processes", header.Offpro);
  Member("object_names", header.Offobj);
  Member("locations", header.Offloc);
  Member("messages", header.Offmsg);
  Member("system_messages", header.Offsys);
  Member("connections", header.Offcon);
  Member("vocabulary", header.Offvoc);
  Member("initially_at", header.Offlobj);
  Member("object_words", header.Offwobj);
  Member("weight_and_type", header.Offxobj);
  json_.EndObject();
  json_.EndObject();
}

void Document::WriteVocabulary() {
  json_.Key("vocabulary");
  json_.StartArray();
  for (const VocabularyEntry entry : vocabulary_.Listed()) {
    if (out_.Failed()) break;
    json_.StartObject();
    json_.Key("word");
    WriteWordText(entry.word);
    Member("number", entry.number);
    Member("type", entry.type);
    json_.Key("type_name");
    json_.String(Tipo_voc(entry.type));
    json_.EndObject();
  }
  json_.EndArray();
}

void Document::WriteTexts(std::string_view key, const TextTable& table) {
  json_.Key(key);
  json_.StartArray();
  for (std::int32_t k = 0; k < table.count() && !out_.Failed(); ++k) {
    json_.StartObject();
    Member("number", k);
    WriteText(table.At(k));
    json_.EndObject();
  }
  json_.EndArray();
}

// "text" as the listing shows it (each token as a text shows it), and "codes", every value a
// reader sees.
void Document::WriteText(const Text& text) {
  json_.Key("text");
  json_.BeginString();
  for (const int value : text) {
    json_.Append(value >= kFirstToken
                     ? escaped_tokens_[static_cast<std::size_t>(value - kFirstToken)]
                     : kTextValues[value]);
  }
  json_.EndString();
  json_.Key("codes");
  json_.StartArray();
  Decode(text, database_.tokens(), [this](int value) { json_.Int(value); });
  json_.EndArray();
}

void Document::WriteTokens() {
  json_.Key("tokens");
  json_.StartArray();
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    json_.StartObject();
    Member("code", code);
    json_.Key("text");
    json_.String(escaped_tokens_[static_cast<std::size_t>(code - kFirstToken)]);
    json_.Key("codes");
    json_.StartArray();
    for (const char c : database_.tokens().Text(code)) json_.Int(static_cast<unsigned char>(c));
    json_.EndArray();
    json_.EndObject();
  }
  json_.EndArray();
}

void Document::WriteConnections() {
  json_.Key("connections");
  json_.StartArray();
  const std::int32_t numloc = database_.header().Numloc;
  for (std::int32_t location = 0; location < numloc && !out_.Failed(); ++location) {
    json_.StartObject();
    Member("location", location);
    json_.Key("exits");
    json_.StartArray();
    for (const Exit exit : database_.ExitsOf(location)) {
      json_.StartObject();
      Member("word", exit.word);
      json_.Key("direction");
      WriteWordText(ExitWord(vocabulary_, exit.word));
      Member("to", exit.destination);
      json_.EndObject();
    }
    json_.EndArray();
    json_.EndObject();
  }
  json_.EndArray();
}

void Document::WriteObjects() {
  json_.Key("objects");
  json_.StartArray();
  const std::int32_t numobj = database_.header().Numobj;
  for (std::int32_t object = 0; object < numobj && !out_.Failed(); ++object) WriteObject(object);
  json_.EndArray();
}

void Document::WriteObject(int number) {
  const ObjectRecord record = database_.Object(number);
  json_.StartObject();
  Member("number", number);
  WriteWord("noun", record.noun, vocabulary_.Palabra(record.noun, kNoun));
  WriteWord("adjective", record.adjective, vocabulary_.Palabra(record.adjective, kAdjective));
  json_.Key("initially_at");
  switch (record.initially_at) {
    case kNotCreated:
      json_.String("not_created");
      break;
    case kWorn:
      json_.String("worn");
      break;
    case kCarried:
      json_.String("carried");
      break;
    default:
      json_.Int(record.initially_at);
  }
  Member("weight", record.weight());
  json_.Key("container");
  json_.Bool(record.container());
  json_.Key("wearable");
  json_.Bool(record.wearable());
  json_.EndObject();
}

void Document::WriteProcesses() {
  json_.Key("processes");
  json_.StartArray();
  const int numpro = database_.header().Numpro;
  for (int p = 0; p < numpro && !out_.Failed(); ++p) {
    json_.StartObject();
    Member("number", p);
    json_.Key("entries");
    json_.StartArray();
    for (const ProcessEntry entry : database_.Process(p)) {
      if (out_.Failed()) break;
      WriteEntry(entry);
    }
    json_.EndArray();
    json_.EndObject();
  }
  json_.EndArray();
}

void Document::WriteEntry(const ProcessEntry& entry) {
  json_.StartObject();
  WriteWord("verb", entry.verb, VerbColumnWord(vocabulary_, entry.verb));
  WriteWord("noun", entry.noun, NounColumnWord(vocabulary_, entry.noun));
  json_.Key("condacts");
  json_.StartArray();
  for (const CondactLine& line : entry.condacts) WriteCondact(line);
  json_.EndArray();
  json_.EndObject();
}

void Document::WriteCondact(const CondactLine& line) {
  json_.StartObject();
  Member("opcode", line.opcode);
  json_.Key("name");
  if (line.record != nullptr) {
    json_.String(line.record->name);
  } else {
    json_.Null();
  }
  json_.Key("parameters");
  json_.StartArray();
  for (int i = 0; i < line.count; ++i) json_.Int(line.parameters[static_cast<std::size_t>(i)]);
  json_.EndArray();
  json_.EndObject();
}

// {"number", "word"}: a word byte and the word it names.
void Document::WriteWord(std::string_view key, int number, const Word& word) {
  json_.Key(key);
  json_.StartObject();
  Member("number", number);
  json_.Key("word");
  WriteWordText(word);
  json_.EndObject();
}

// The word without its padding, or null for no word.
void Document::WriteWordText(const Word& word) {
  if (word.empty()) {
    json_.Null();
  } else {
    json_.String(WordText(word));
  }
}

}  // namespace

bool WriteJson(const Database& database, const SnapshotName& snapshot, Out& out) {
  return Document(database, out).Write(snapshot);
}

}  // namespace zarnel::exporter
