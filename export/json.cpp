#include "export/json.h"

#include <array>
#include <string>

#include "export/json_writer.h"
#include "export/text_forms.h"
#include "listing/connections.h"
#include "listing/processes.h"
#include "listing/text_pieces.h"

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
  void Member(const JsonKey& key, int value) {
    json_.Key(key);
    json_.Int(value);
  }
  void WriteSnapshot(const SnapshotName& snapshot);
  void WriteHeader();
  void WriteVocabulary();
  void WriteTexts(const JsonKey& key, const TextTable& table);
  void WriteText(const Text& text);
  void WriteTokens();
  void WriteConnections();
  void WriteObjects();
  void WriteObject(int number);
  void WriteProcesses();
  void WriteEntry(const ProcessEntry& entry);
  void WriteCondact(const CondactLine& line);
  void WriteWord(const JsonKey& key, int number, const Word& word);
  void WriteWordText(const Word& word);

  const Database& database_;
  const Vocabulary& vocabulary_;
  Out& out_;
  JsonWriter json_;
  // What each stored byte of a text shows, tokens included, as the listing has it.
  TextPieces text_pieces_;
  // Each condact's name, as the JSON string it is.
  std::array<std::string, Condacts.size()> condact_names_;
};

Document::Document(const Database& database, Out& out)
    : database_(database),
      vocabulary_(database.vocabulary()),
      out_(out),
      json_(out),
      text_pieces_(database.tokens()) {
  for (std::size_t opcode = 0; opcode < Condacts.size(); ++opcode) {
    condact_names_[opcode] = json_.Prepare(Condacts[opcode].name);
  }
}

bool Document::Write(const SnapshotName& snapshot) {
  json_.StartObject();
  json_.Key("format"_key);
  json_.String("zarnel-export");
  Member("version"_key, kDocumentVersion);
  WriteSnapshot(snapshot);
  WriteHeader();
  WriteVocabulary();
  WriteTexts("messages"_key, database_.Messages());
  WriteTexts("system_messages"_key, database_.SystemMessages());
  WriteTexts("locations"_key, database_.Locations());
  WriteConnections();
  WriteTexts("object_names"_key, database_.ObjectNames());
  WriteObjects();
  WriteProcesses();
  WriteTokens();
  json_.EndObject();
  return json_.Finish();
}

// The name as typed; one that is not valid UTF-8 with every byte outside 32 to 126 as {value}.
void Document::WriteSnapshot(const SnapshotName& snapshot) {
  json_.Key("snapshot"_key);
  json_.StartObject();
  json_.Key("name"_key);
  json_.String(json_.Takes(snapshot.name) ? std::string(snapshot.name) : Printable(snapshot.name));
  json_.Key("kind"_key);
  json_.String(Kind(snapshot.format));
  json_.EndObject();
}

void Document::WriteHeader() {
  const Header& header = database_.header();
  const Colours& colours = header.colours;
  json_.Key("header"_key);
  json_.StartObject();
  Member("locations"_key, header.Numloc);
  Member("objects"_key, header.Numobj);
  Member("messages"_key, header.Nummsg);
  Member("system_messages"_key, header.Numsys);
  Member("processes"_key, header.Numpro);
  json_.Key("colours"_key);
  json_.StartObject();
  Member("ink"_key, colours.ink);
  Member("paper"_key, colours.paper);
  Member("flash"_key, colours.flash);
  Member("bright"_key, colours.bright);
  Member("inverse"_key, colours.inverse);
  Member("border"_key, colours.border);
  json_.EndObject();
  json_.Key("tables"_key);
  json_.StartObject();
  Member("tokens"_key, header.Offabreviaturas);
  Member("processes"_key, header.Offpro);
  Member("object_names"_key, header.Offobj);
  Member("locations"_key, header.Offloc);
  Member("messages"_key, header.Offmsg);
  Member("system_messages"_key, header.Offsys);
  Member("connections"_key, header.Offcon);
  Member("vocabulary"_key, header.Offvoc);
  Member("initially_at"_key, header.Offlobj);
  Member("object_words"_key, header.Offwobj);
  Member("weight_and_type"_key, header.Offxobj);
  json_.EndObject();
  json_.EndObject();
}

void Document::WriteVocabulary() {
  json_.Key("vocabulary"_key);
  json_.StartArray();
  for (const VocabularyEntry entry : vocabulary_.Listed()) {
    if (out_.Failed()) break;
    json_.StartObject();
    json_.Key("word"_key);
    WriteWordText(entry.word);
    Member("number"_key, entry.number);
    Member("type"_key, entry.type);
    json_.Key("type_name"_key);
    json_.String(Tipo_voc(entry.type));
    json_.EndObject();
  }
  json_.EndArray();
}

void Document::WriteTexts(const JsonKey& key, const TextTable& table) {
  json_.Key(key);
  json_.StartArray();
  for (std::int32_t k = 0; k < table.count() && !out_.Failed(); ++k) {
    json_.StartObject();
    Member("number"_key, k);
    WriteText(table.At(k));
    json_.EndObject();
  }
  json_.EndArray();
}

// "text" as the listing shows it (each token as a text shows it), and "codes", every value a
// reader sees.
void Document::WriteText(const Text& text) {
  json_.Key("text"_key);
  json_.BeginString();
  for (const int value : text) {
    json_.Append(value >= kFirstToken ? text_pieces_.EscapedToken(value) : kTextValues[value]);
  }
  json_.EndString();
  json_.Key("codes"_key);
  json_.StartArray();
  Decode(text, database_.tokens(), [this](int value) { json_.Int(value); });
  json_.EndArray();
}

void Document::WriteTokens() {
  json_.Key("tokens"_key);
  json_.StartArray();
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    json_.StartObject();
    Member("code"_key, code);
    json_.Key("text"_key);
    json_.String(text_pieces_.EscapedToken(code));
    json_.Key("codes"_key);
    json_.StartArray();
    for (const char c : database_.tokens().Text(code)) json_.Int(static_cast<unsigned char>(c));
    json_.EndArray();
    json_.EndObject();
  }
  json_.EndArray();
}

void Document::WriteConnections() {
  json_.Key("connections"_key);
  json_.StartArray();
  const std::int32_t numloc = database_.header().Numloc;
  for (std::int32_t location = 0; location < numloc && !out_.Failed(); ++location) {
    json_.StartObject();
    Member("location"_key, location);
    json_.Key("exits"_key);
    json_.StartArray();
    for (const Exit exit : database_.ExitsOf(location)) {
      json_.StartObject();
      Member("word"_key, exit.word);
      json_.Key("direction"_key);
      WriteWordText(ExitWord(vocabulary_, exit.word));
      Member("to"_key, exit.destination);
      json_.EndObject();
    }
    json_.EndArray();
    json_.EndObject();
  }
  json_.EndArray();
}

void Document::WriteObjects() {
  json_.Key("objects"_key);
  json_.StartArray();
  const std::int32_t numobj = database_.header().Numobj;
  for (std::int32_t object = 0; object < numobj && !out_.Failed(); ++object) WriteObject(object);
  json_.EndArray();
}

void Document::WriteObject(int number) {
  const ObjectRecord record = database_.Object(number);
  json_.StartObject();
  Member("number"_key, number);
  WriteWord("noun"_key, record.noun, vocabulary_.Palabra(record.noun, kNoun));
  WriteWord("adjective"_key, record.adjective, vocabulary_.Palabra(record.adjective, kAdjective));
  json_.Key("initially_at"_key);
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
  Member("weight"_key, record.weight());
  json_.Key("container"_key);
  json_.Bool(record.container());
  json_.Key("wearable"_key);
  json_.Bool(record.wearable());
  json_.EndObject();
}

void Document::WriteProcesses() {
  json_.Key("processes"_key);
  json_.StartArray();
  const int numpro = database_.header().Numpro;
  for (int p = 0; p < numpro && !out_.Failed(); ++p) {
    json_.StartObject();
    Member("number"_key, p);
    json_.Key("entries"_key);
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
  WriteWord("verb"_key, entry.verb, VerbColumnWord(vocabulary_, entry.verb));
  WriteWord("noun"_key, entry.noun, NounColumnWord(vocabulary_, entry.noun));
  json_.Key("condacts"_key);
  json_.StartArray();
  for (const CondactLine& line : entry.condacts) WriteCondact(line);
  json_.EndArray();
  json_.EndObject();
}

void Document::WriteCondact(const CondactLine& line) {
  json_.StartObject();
  Member("opcode"_key, line.opcode);
  json_.Key("name"_key);
  if (line.record != nullptr) {
    json_.Prepared(condact_names_[static_cast<std::size_t>(line.opcode)]);
  } else {
    json_.Null();
  }
  json_.Key("parameters"_key);
  json_.StartArray();
  for (int i = 0; i < line.count; ++i) json_.Int(line.parameters[static_cast<std::size_t>(i)]);
  json_.EndArray();
  json_.EndObject();
}

// {"number", "word"}: a word byte and the word it names.
void Document::WriteWord(const JsonKey& key, int number, const Word& word) {
  json_.Key(key);
  json_.StartObject();
  Member("number"_key, number);
  json_.Key("word"_key);
  WriteWordText(word);
  json_.EndObject();
}

// The word without its padding, or null for no word.
void Document::WriteWordText(const Word& word) {
  if (word.empty()) {
    json_.Null();
  } else {
    const WordText text(word);
    json_.String(text.view());
  }
}

}  // namespace

bool WriteJson(const Database& database, const SnapshotName& snapshot, Out& out) {
  return Document(database, out).Write(snapshot);
}

}  // namespace zarnel::exporter
