#include "export/json/json.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "database/checks.h"
#include "database/condact_kinds.h"
#include "database/findings.h"
#include "database/objects.h"
#include "database/references.h"
#include "database/shown_words.h"
#include "database/text_forms.h"
#include "export/json/json_writer.h"
#include "export/json/tape_blocks_json.h"

namespace zarnel::exporter {

std::string_view ContainerName(SnapshotFormat format) {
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

namespace {

constexpr int kDocumentVersion = 2;

// Where an object is at first, when that is no location.
std::string_view InitiallyAtWord(int location) {
  switch (location) {
    case kNotCreated:
      return "not_created";
    case kWorn:
      return "worn";
    case kCarried:
      return "carried";
  }
  return {};
}

// The document, section by section, in the order of the listing, each value handed to
// RapidJSON as it is written. A list stops at the first item once a write has failed, so that
// a document asked of a full disk ends soon.
class Document {
 public:
  Document(const Database& database, const Checks& checks, Out& out)
      : database_(database),
        checks_(checks),
        vocabulary_(database.vocabulary()),
        references_(GatherReferences(database)),
        out_(out),
        json_(out),
        pieces_(database.tokens(), Brace::kBraced) {}
  bool Write(const SnapshotName& snapshot, SnapshotMember* member);

 private:
  void Member(std::string_view key, int value) {
    json_.Key(key);
    json_.Int(value);
  }
  void WriteSnapshot(const SnapshotName& snapshot);
  void WriteHeader();
  void WriteChecks();
  void WriteColours();
  void WriteTables();
  void WriteVocabulary();
  void WriteTexts(std::string_view key, const TextTable& table);
  void WriteText(std::string_view key, int number, std::span<const std::uint8_t> stored);
  void WriteCodes(std::span<const std::uint8_t> stored);
  void WriteConnections();
  void WriteExits(int location);
  void WriteObjects();
  void WriteObject(int number);
  void WriteProcesses();
  void WriteProcess(int p);
  void WriteEntry(int index, const ProcessEntry& entry);
  void WriteEntryWord(std::string_view key, int number, const Word& word);
  void WriteCondact(const CondactLine& line);
  void WriteFindings();
  void WriteReferences();
  void WriteReferencesOf(std::string_view key, ParameterKind kind);
  void WriteWordReferences();
  void WriteUses(ParameterKind kind, int number);
  void WriteTokens();
  void WriteWordMember(std::string_view key, int number, const Word& word);
  void WriteWord(const Word& word);

  const Database& database_;
  const Checks& checks_;
  const Vocabulary& vocabulary_;
  const References references_;
  Out& out_;
  JsonWriter json_;
  // Each value in the export form, a token's characters made once: a text of tokens is written
  // a token at a time, not a character at a time.
  const ExportPieces pieces_;
  // The text being written, with its escapes: each text is decoded whole into this one string
  // before RapidJSON writes it. That costs a copy of every text, and keeps the code to two plain
  // loops; the string is reused, so that it is allocated only as often as a text is longer than
  // every text before it.
  std::string text_;
};

bool Document::Write(const SnapshotName& snapshot, SnapshotMember* member) {
  json_.StartObject();
  json_.Key("format");
  json_.String("zarnel-export");
  Member("version", kDocumentVersion);
  const std::uint64_t snapshot_begin = json_.Bytes();  // before the comma RapidJSON puts
  WriteSnapshot(snapshot);
  if (member != nullptr) *member = {snapshot_begin, json_.Bytes()};
  WriteHeader();
  WriteChecks();
  WriteFindings();
  WriteVocabulary();
  WriteTexts("messages", database_.Messages());
  WriteTexts("system_messages", database_.SystemMessages());
  WriteTexts("locations", database_.Locations());
  WriteConnections();
  WriteTexts("object_names", database_.ObjectNames());
  WriteObjects();
  WriteProcesses();
  WriteTokens();
  WriteReferences();
  json_.EndObject();
  return json_.Finish();
}

// "snapshot":{"name":"GAME.SNA","kind":"sna"}: the name as typed, or, when it is not valid
// UTF-8, with every byte outside 32 to 126 as {value}, an open brace as {123} either way; a
// tape's has its "blocks" too.
void Document::WriteSnapshot(const SnapshotName& snapshot) {
  json_.Key("snapshot");
  json_.StartObject();
  json_.Key("name");
  json_.String(JsonWriter::NameText(snapshot.name));
  json_.Key("kind");
  json_.String(snapshot.container);
  if (!snapshot.blocks.empty()) WriteTapeBlocks(json_, snapshot.blocks);
  json_.EndObject();
}

// "header":{"locations":6,...,"colours":{...},"tables":{...}}
void Document::WriteHeader() {
  const Header& header = database_.header();
  json_.Key("header");
  json_.StartObject();
  Member("locations", header.Numloc);
  Member("objects", header.Numobj);
  Member("messages", header.Nummsg);
  Member("system_messages", header.Numsys);
  Member("processes", header.Numpro);
  WriteColours();
  WriteTables();
  json_.EndObject();
}

// "colours":{"ink":7,"paper":1,"flash":0,"bright":1,"inverse":0,"border":1}
void Document::WriteColours() {
  const Colours& colours = database_.header().colours;
  json_.Key("colours");
  json_.StartObject();
  Member("ink", colours.ink);
  Member("paper", colours.paper);
  Member("flash", colours.flash);
  Member("bright", colours.bright);
  Member("inverse", colours.inverse);
  Member("border", colours.border);
  json_.EndObject();
}

// "tables":{"tokens":38144,...}: the address of each table.
void Document::WriteTables() {
  const Header& header = database_.header();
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
}

// "checks":[{"name":"colours","ok":true,"detail":""},...]: whether the database is one a game
// could have, check by check; the detail says what failed first.
void Document::WriteChecks() {
  json_.Key("checks");
  json_.StartArray();
  for (const Check& check : checks_) {
    json_.StartObject();
    json_.Key("name");
    json_.String(check.name);
    json_.Key("ok");
    json_.Bool(check.ok);
    json_.Key("detail");
    json_.String(check.detail);
    json_.EndObject();
  }
  json_.EndArray();
}

// "vocabulary":[{"word":"NORTH","number":2,"type":2,"type_name":"noun"},...]
void Document::WriteVocabulary() {
  json_.Key("vocabulary");
  json_.StartArray();
  for (const VocabularyEntry entry : vocabulary_.Listed()) {
    if (out_.Failed()) break;
    json_.StartObject();
    json_.Key("word");
    WriteWord(entry.word);
    Member("number", entry.number);
    Member("type", entry.type);
    json_.Key("type_name");
    json_.String(PlainTypeName(entry.type));
    json_.EndObject();
  }
  json_.EndArray();
}

// "messages":[{"number":0,"text":"...","codes":[...]},...]
void Document::WriteTexts(std::string_view key, const TextTable& table) {
  json_.Key(key);
  json_.StartArray();
  for (int k = 0; k < table.count() && !out_.Failed(); ++k) {
    WriteText("number", k, table.At(k).Stored());
  }
  json_.EndArray();
}

// {"number":5,"text":"...","codes":[...]}, or a token's {"code":164,...}: "text" as the listing
// shows it (each token as a text shows it), and "codes", every value a reader sees.
void Document::WriteText(std::string_view key, int number, std::span<const std::uint8_t> stored) {
  text_.clear();
  for (const std::uint8_t byte : stored) {
    const int value = 255 - byte;
    text_.append(pieces_.Of(value));
  }
  json_.StartObject();
  Member(key, number);
  json_.Key("text");
  json_.String(text_);
  WriteCodes(stored);
  json_.EndObject();
}

// "codes":[84,104,101]: a token's characters in the place of its code.
void Document::WriteCodes(std::span<const std::uint8_t> stored) {
  const Tokens& tokens = database_.tokens();
  json_.Key("codes");
  json_.StartArray();
  for (const std::uint8_t byte : stored) {
    const int value = 255 - byte;
    if (value < kFirstToken) {
      json_.Int(value);
      continue;
    }
    for (const char c : tokens.Text(value)) json_.Int(c);
  }
  json_.EndArray();
}

// "connections":[{"location":0,"exits":[...]},...]
void Document::WriteConnections() {
  json_.Key("connections");
  json_.StartArray();
  for (int location = 0; location < database_.header().Numloc && !out_.Failed(); ++location) {
    WriteExits(location);
  }
  json_.EndArray();
}

// {"location":0,"exits":[{"word":2,"direction":"NORTH","to":1},...]}
void Document::WriteExits(int location) {
  json_.StartObject();
  Member("location", location);
  json_.Key("exits");
  json_.StartArray();
  for (const Exit exit : database_.ExitsOf(location)) {
    json_.StartObject();
    Member("word", exit.word);
    json_.Key("direction");
    WriteWord(ExitWord(vocabulary_, exit.word));
    Member("to", exit.destination);
    json_.EndObject();
  }
  json_.EndArray();
  json_.EndObject();
}

// "objects":[{"number":0,...},...]
void Document::WriteObjects() {
  json_.Key("objects");
  json_.StartArray();
  for (int number = 0; number < database_.header().Numobj && !out_.Failed(); ++number) {
    WriteObject(number);
  }
  json_.EndArray();
}

// {"number":0,"noun":{"number":50,"word":"LAMP"},"adjective":{"number":2,"word":"BRASS"},
// "initially_at":1,"weight":1,"container":false,"wearable":false}; "initially_at" is a location
// or "not_created", "worn" or "carried".
void Document::WriteObject(int number) {
  const ObjectRecord record = database_.Object(number);
  json_.StartObject();
  Member("number", number);
  WriteWordMember("noun", record.noun, vocabulary_.Palabra(record.noun, kNoun));
  WriteWordMember("adjective", record.adjective, vocabulary_.Palabra(record.adjective, kAdjective));
  json_.Key("initially_at");
  const std::string_view nowhere = InitiallyAtWord(record.initially_at);
  if (nowhere.empty()) {
    json_.Int(record.initially_at);
  } else {
    json_.String(nowhere);
  }
  Member("weight", record.weight());
  json_.Key("container");
  json_.Bool(record.container());
  json_.Key("wearable");
  json_.Bool(record.wearable());
  json_.EndObject();
}

// "processes":[{"number":0,"entries":[...]},...]
void Document::WriteProcesses() {
  json_.Key("processes");
  json_.StartArray();
  for (int p = 0; p < database_.header().Numpro && !out_.Failed(); ++p) WriteProcess(p);
  json_.EndArray();
}

// {"number":0,"entries":[...]}
void Document::WriteProcess(int p) {
  json_.StartObject();
  Member("number", p);
  json_.Key("entries");
  json_.StartArray();
  int index = 0;
  for (const ProcessEntry entry : database_.Process(p)) {
    if (out_.Failed()) break;
    WriteEntry(index++, entry);
  }
  json_.EndArray();
  json_.EndObject();
}

// {"index":0,"verb":{"number":20,"word":"GET"},"noun":{"number":50,"word":"LAMP"},
// "condacts":[...]}
void Document::WriteEntry(int index, const ProcessEntry& entry) {
  json_.StartObject();
  Member("index", index);
  WriteEntryWord("verb", entry.verb, VerbColumnWord(vocabulary_, entry.verb));
  WriteEntryWord("noun", entry.noun, NounColumnWord(vocabulary_, entry.noun));
  json_.Key("condacts");
  json_.StartArray();
  for (const CondactLine& line : entry.condacts) WriteCondact(line);
  json_.EndArray();
  json_.EndObject();
}

// "verb":{"number":1,"word":null,"wildcard":"*"}: a verb or noun byte of 1 or 255 carries the
// listing's mark for it, and still the word the listing looks up.
void Document::WriteEntryWord(std::string_view key, int number, const Word& word) {
  json_.Key(key);
  json_.StartObject();
  Member("number", number);
  json_.Key("word");
  WriteWord(word);
  if (number == 1 || number == 255) {
    json_.Key("wildcard");
    json_.String(number == 1 ? "*" : "_");
  }
  json_.EndObject();
}

// {"opcode":38,"name":"MESSAGE","class":"action","parameters":[{"kind":"message","value":74}]};
// the name and the class are null for an opcode without a record.
void Document::WriteCondact(const CondactLine& line) {
  json_.StartObject();
  Member("opcode", line.opcode);
  json_.Key("name");
  if (line.record == nullptr) {
    json_.Null();
  } else {
    json_.String(line.record->name);
  }
  json_.Key("class");
  const CondactKind* kind =
      line.record == nullptr ? nullptr : &CondactKinds[static_cast<std::size_t>(line.opcode)];
  if (kind == nullptr) {
    json_.Null();
  } else {
    json_.String(ClassName(kind->condact_class));
  }
  json_.Key("parameters");
  json_.StartArray();
  for (int k = 0; k < line.count; ++k) {
    json_.StartObject();
    json_.Key("kind");
    json_.String(KindName(kind->parameters[static_cast<std::size_t>(k)]));
    Member("value", line.parameters[static_cast<std::size_t>(k)]);
    json_.EndObject();
  }
  json_.EndArray();
  json_.EndObject();
}

// "findings":[{"kind":"unused_message","number":3,"detail":"no MESSAGE or MES prints it"},...]
void Document::WriteFindings() {
  json_.Key("findings");
  json_.StartArray();
  for (const Finding& finding : Findings(database_, references_)) {
    if (out_.Failed()) break;
    json_.StartObject();
    json_.Key("kind");
    json_.String(FindingKindName(finding.kind));
    Member("number", finding.number);
    json_.Key("detail");
    json_.String(finding.detail);
    json_.EndObject();
  }
  json_.EndArray();
}

// "references":{"locations":[...],...,"words":[...]}: who names what, each number that some
// condact names once, in ascending order.
void Document::WriteReferences() {
  json_.Key("references");
  json_.StartObject();
  WriteReferencesOf("locations", ParameterKind::kLocation);
  WriteReferencesOf("objects", ParameterKind::kObject);
  WriteReferencesOf("flags", ParameterKind::kFlag);
  WriteReferencesOf("messages", ParameterKind::kMessage);
  WriteReferencesOf("system_messages", ParameterKind::kSystemMessage);
  WriteReferencesOf("processes", ParameterKind::kProcess);
  WriteWordReferences();
  json_.EndObject();
}

// "messages":[{"number":12,"used_by":[...]},...]
void Document::WriteReferencesOf(std::string_view key, ParameterKind kind) {
  json_.Key(key);
  json_.StartArray();
  for (int number = 0; number < 256 && !out_.Failed(); ++number) {
    if (!references_.Used(kind, number)) continue;
    json_.StartObject();
    Member("number", number);
    WriteUses(kind, number);
    json_.EndObject();
  }
  json_.EndArray();
}

// "words":[{"number":40,"type":2,"used_by":[...]},...]: the words that NOUN2, ADJECT1,
// ADJECT2, ADVERB and PREP name, by number and then by type.
void Document::WriteWordReferences() {
  constexpr ParameterKind kWordKinds[] = {ParameterKind::kAdverbWord, ParameterKind::kNounWord,
                                          ParameterKind::kAdjectiveWord,
                                          ParameterKind::kPrepositionWord};
  json_.Key("words");
  json_.StartArray();
  for (int number = 0; number < 256 && !out_.Failed(); ++number) {
    for (const ParameterKind kind : kWordKinds) {
      if (!references_.Used(kind, number)) continue;
      json_.StartObject();
      Member("number", number);
      Member("type", WordTypeOf(kind));
      WriteUses(kind, number);
      json_.EndObject();
    }
  }
  json_.EndArray();
}

// "used_by":[{"process":0,"entry":3,"condact":1,"parameter":0,"class":"action"},...]
void Document::WriteUses(ParameterKind kind, int number) {
  json_.Key("used_by");
  json_.StartArray();
  for (const Use& use : references_.UsesOf(kind, number)) {
    if (out_.Failed()) break;
    json_.StartObject();
    Member("process", use.process);
    Member("entry", use.entry);
    Member("condact", use.condact);
    Member("parameter", use.parameter);
    json_.Key("class");
    json_.String(ClassName(use.condact_class));
    json_.EndObject();
  }
  json_.EndArray();
}

// "tokens":[{"code":164,"text":"the ","codes":[116,104,101,32]},...]
void Document::WriteTokens() {
  json_.Key("tokens");
  json_.StartArray();
  for (int code = kFirstToken; code <= kLastToken && !out_.Failed(); ++code) {
    const auto stored = static_cast<std::uint8_t>(255 - code);
    WriteText("code", code, {&stored, 1});
  }
  json_.EndArray();
}

// "verb":{"number":20,"word":"GET"}
void Document::WriteWordMember(std::string_view key, int number, const Word& word) {
  json_.Key(key);
  json_.StartObject();
  Member("number", number);
  json_.Key("word");
  WriteWord(word);
  json_.EndObject();
}

// A word without the blanks that pad it, each character outside 32 to 126 as {value}; null for
// no word.
void Document::WriteWord(const Word& word) {
  if (word.empty()) {
    json_.Null();
    return;
  }
  const WordText text(word, Brace::kBraced);
  json_.String(text.view());
}

}  // namespace

bool WriteJson(const Database& database, const SnapshotName& snapshot, Out& out,
               SnapshotMember* member) {
  return WriteJson(database, snapshot, CheckDatabase(database), out, member);
}

bool WriteJson(const Database& database, const SnapshotName& snapshot, const Checks& checks,
               Out& out, SnapshotMember* member) {
  const bool taken = Document(database, checks, out).Write(snapshot, member);
  // The document is one line, ended as a text file's lines are.
  out.Char('\n');
  return taken;
}

}  // namespace zarnel::exporter
