#include "export/json.h"

#include <cstdint>
#include <span>
#include <string>

#include "export/in_place.h"
#include "export/json_pieces.h"
#include "export/json_sample.h"
#include "export/json_texts.h"
#include "export/json_writer.h"
#include "export/text_forms.h"
#include "listing/connections.h"
#include "listing/pieces.h"
#include "listing/processes.h"
#include "listing/text_pieces.h"

namespace zarnel::exporter {

namespace {

constexpr int kDocumentVersion = 1;

using Place = JsonSample::Place;
using Writer = JsonSample::Writer;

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

// A word without its padding, or null for no word.
void WriteWord(Writer& writer, const Word& word) {
  if (word.empty()) {
    writer.Null();
    return;
  }
  const WordText text(word);
  writer.String(text.view().data(), static_cast<rapidjson::SizeType>(text.view().size()));
}

// {"number":2,"word":"NORTH"}: a word byte and the word it names.
void WriteNumberedWord(Writer& writer, int number, const Word& word) {
  writer.StartObject();
  writer.Key("number");
  writer.Uint(static_cast<unsigned>(number));
  writer.Key("word");
  WriteWord(writer, word);
  writer.EndObject();
}

// The pieces that depend on the vocabulary, each written by RapidJSON the first time an item
// needs it (see PiecesByByte).

// The start of an entry: {"verb":{"number":20,"word":"GET"}
struct EntryVerb {
  JsonSample* sample;
  const Vocabulary* vocabulary;
  Piece<64> operator()(int verb) const {
    return SlotOf<64>(sample->Value(Place::kFirst, [&](Writer& writer) {
      writer.StartObject();
      writer.Key("verb");
      WriteNumberedWord(writer, verb, VerbColumnWord(*vocabulary, verb));
    }));
  }
};

// The rest of an entry up to its condacts: ,"noun":{"number":50,"word":"LAMP"},"condacts":[
struct EntryNoun {
  JsonSample* sample;
  const Vocabulary* vocabulary;
  Piece<80> operator()(int noun) const {
    Writer& writer = sample->Begin(Place::kMember);
    writer.Null();
    sample->Cut();
    writer.Key("noun");
    WriteNumberedWord(writer, noun, NounColumnWord(*vocabulary, noun));
    writer.Key("condacts");
    writer.StartArray();
    return SlotOf<80>(sample->Cut());
  }
};

// An exit up to its destination: {"word":2,"direction":"NORTH"
struct ExitStart {
  JsonSample* sample;
  const Vocabulary* vocabulary;
  Piece<64> operator()(int word) const {
    return SlotOf<64>(sample->Value(Place::kFirst, [&](Writer& writer) {
      writer.StartObject();
      writer.Key("word");
      writer.Uint(static_cast<unsigned>(word));
      writer.Key("direction");
      WriteWord(writer, ExitWord(*vocabulary, word));
    }));
  }
};

// An object's word: ,"noun":{"number":50,"word":"LAMP"}, and the same for "adjective".
struct ObjectWord {
  JsonSample* sample;
  const Vocabulary* vocabulary;
  const char* key;
  int type;
  Piece<64> operator()(int number) const {
    Writer& writer = sample->Begin(Place::kMember);
    writer.Null();
    sample->Cut();
    writer.Key(key);
    WriteNumberedWord(writer, number, vocabulary->Palabra(number, type));
    return SlotOf<64>(sample->Cut());
  }
};

// The document, section by section, in the order of the listing. The header is handed to
// RapidJSON value by value; each item of a list is put in place, from pieces that RapidJSON
// wrote once. Every number put in place is a byte: the counts, word numbers, locations,
// opcodes, parameters and codes all are.
class Document {
 public:
  Document(const Database& database, Out& out);
  bool Write(const SnapshotName& snapshot);

 private:
  void Member(std::string_view key, int value) {
    json_.Key(key);
    json_.Int(value);
  }
  const Piece<4>& Number(int byte) const { return numbers_.member[static_cast<std::size_t>(byte)]; }
  void WriteSnapshot(const SnapshotName& snapshot);
  void WriteHeader();
  void WriteVocabulary();
  void WriteTexts(std::string_view key, const TextTable& table);
  void PutText(InPlace& at, const JsonGlue::Glue& head, int number,
               std::span<const std::uint8_t> stored);
  void PutCodes(InPlace& at, std::span<const std::uint8_t> stored);
  void WriteTokens();
  void WriteConnections();
  void WriteObjects();
  void PutObject(InPlace& at, int number);
  void WriteProcesses();
  void PutEntry(InPlace& at, const ProcessEntry& entry);
  void PutCondact(InPlace& at, const CondactLine& line);

  const Database& database_;
  const Vocabulary& vocabulary_;
  Out& out_;
  JsonWriter json_;
  const JsonNumbers& numbers_;
  const JsonGlue& glue_;
  const JsonValues& values_;
  JsonSample sample_;
  JsonTextPieces text_pieces_;
  PiecesByByte<64, EntryVerb> entry_verbs_;
  PiecesByByte<80, EntryNoun> entry_nouns_;
  PiecesByByte<64, ExitStart> exits_;
  PiecesByByte<64, ObjectWord> object_nouns_;
  PiecesByByte<64, ObjectWord> object_adjectives_;
};

Document::Document(const Database& database, Out& out)
    : database_(database),
      vocabulary_(database.vocabulary()),
      out_(out),
      json_(out),
      numbers_(Numbers()),
      glue_(Glue()),
      values_(Values()),
      text_pieces_(database.tokens(), TextPieces(database.tokens())),
      entry_verbs_(EntryVerb{&sample_, &vocabulary_}),
      entry_nouns_(EntryNoun{&sample_, &vocabulary_}),
      exits_(ExitStart{&sample_, &vocabulary_}),
      object_nouns_(ObjectWord{&sample_, &vocabulary_, "noun", kNoun}),
      object_adjectives_(ObjectWord{&sample_, &vocabulary_, "adjective", kAdjective}) {}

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
  return json_.Finish();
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

// {"word":"NORTH","number":2,"type":2,"type_name":"Noun"}
void Document::WriteVocabulary() {
  json_.Key("vocabulary");
  json_.StartArray();
  for (const VocabularyEntry entry : vocabulary_.Listed()) {
    if (out_.Failed()) break;
    const Piece<32> word = SlotOf<32>(
        sample_.Value(Place::kMember, [&entry](Writer& writer) { WriteWord(writer, entry.word); }));
    InPlace at = json_.BeginItem();
    at.Put(glue_.word_item);
    at.Put(word);
    at.Put(glue_.word_number);
    at.Put(Number(entry.number));
    at.Put(glue_.word_type);
    at.Put(Number(entry.type));
    at.Put(values_.type_names[static_cast<std::size_t>(entry.type)]);
    json_.EndItem(at);
  }
  json_.EndArray();
}

void Document::WriteTexts(std::string_view key, const TextTable& table) {
  json_.Key(key);
  json_.StartArray();
  for (std::int32_t k = 0; k < table.count() && !out_.Failed(); ++k) {
    InPlace at = json_.BeginItem();
    PutText(at, glue_.number_item, k, table.At(k).Stored());
    json_.EndItem(at);
  }
  json_.EndArray();
}

// {"number":5,"text":"...","codes":[...]}, or a token's {"code":164,...}: "text" as the listing
// shows it (each token as a text shows it), and "codes", every value a reader sees.
void Document::PutText(InPlace& at, const JsonGlue::Glue& head, int number,
                       std::span<const std::uint8_t> stored) {
  at.Put(head);
  at.Put(Number(number));
  at.Put(glue_.text_open);
  for (const std::uint8_t byte : stored) text_pieces_.inside.PutTo(at, byte);
  at.Put(glue_.text_close);
  PutCodes(at, stored);
  at.Put(glue_.end_list);
}

// The first code without a separator: the codes of the first value that has any (a token may
// have none), then those of every other value.
void Document::PutCodes(InPlace& at, std::span<const std::uint8_t> stored) {
  const std::uint8_t* next = stored.data();
  const std::uint8_t* const end = next + stored.size();
  while (next != end && text_pieces_.first_codes.Empty(*next)) ++next;
  if (next == end) return;
  text_pieces_.first_codes.PutTo(at, *next);
  for (++next; next != end; ++next) text_pieces_.later_codes.PutTo(at, *next);
}

void Document::WriteTokens() {
  json_.Key("tokens");
  json_.StartArray();
  for (int code = kFirstToken; code <= kLastToken; ++code) {
    const auto stored = static_cast<std::uint8_t>(255 - code);
    InPlace at = json_.BeginItem();
    PutText(at, glue_.token_item, code, {&stored, 1});
    json_.EndItem(at);
  }
  json_.EndArray();
}

// {"location":0,"exits":[{"word":2,"direction":"NORTH","to":1},...]}
void Document::WriteConnections() {
  json_.Key("connections");
  json_.StartArray();
  const std::int32_t numloc = database_.header().Numloc;
  for (std::int32_t location = 0; location < numloc && !out_.Failed(); ++location) {
    InPlace at = json_.BeginItem();
    at.Put(glue_.connection_item);
    at.Put(Number(location));
    at.Put(glue_.exits_open);
    bool first = true;
    for (const Exit exit : database_.ExitsOf(location)) {
      if (!first) at.Put(glue_.separator);
      first = false;
      at.Put(exits_[exit.word]);
      at.Put(glue_.exit_to);
      at.Put(Number(exit.destination));
      at.Put(glue_.end_object);
    }
    at.Put(glue_.end_list);
    json_.EndItem(at);
  }
  json_.EndArray();
}

void Document::WriteObjects() {
  json_.Key("objects");
  json_.StartArray();
  const std::int32_t numobj = database_.header().Numobj;
  for (std::int32_t object = 0; object < numobj && !out_.Failed(); ++object) {
    InPlace at = json_.BeginItem();
    PutObject(at, object);
    json_.EndItem(at);
  }
  json_.EndArray();
}

// {"number":0,"noun":{...},"adjective":{...},"initially_at":1,"weight":1,"container":false,
// "wearable":false}
void Document::PutObject(InPlace& at, int number) {
  const ObjectRecord record = database_.Object(number);
  at.Put(glue_.number_item);
  at.Put(Number(number));
  at.Put(object_nouns_[record.noun]);
  at.Put(object_adjectives_[record.adjective]);
  at.Put(glue_.initially_at);
  at.Put(values_.initially_at[static_cast<std::size_t>(record.initially_at)]);
  at.Put(glue_.weight);
  at.Put(Number(record.weight()));
  at.Put(glue_.container);
  at.Put(values_.booleans[record.container()]);
  at.Put(glue_.wearable);
  at.Put(values_.booleans[record.wearable()]);
  at.Put(glue_.end_object);
}

// {"number":0,"entries":[...]}
void Document::WriteProcesses() {
  json_.Key("processes");
  json_.StartArray();
  const int numpro = database_.header().Numpro;
  for (int p = 0; p < numpro && !out_.Failed(); ++p) {
    InPlace at = json_.BeginItem();
    at.Put(glue_.number_item);
    at.Put(Number(p));
    at.Put(glue_.entries_open);
    bool first = true;
    for (const ProcessEntry entry : database_.Process(p)) {
      if (out_.Failed()) break;
      if (!first) at.Put(glue_.separator);
      first = false;
      PutEntry(at, entry);
    }
    at.Put(glue_.end_list);
    json_.EndItem(at);
  }
  json_.EndArray();
}

// {"verb":{"number":20,"word":"GET"},"noun":{"number":50,"word":"LAMP"},"condacts":[...]}
void Document::PutEntry(InPlace& at, const ProcessEntry& entry) {
  at.Put(entry_verbs_[entry.verb]);
  at.Put(entry_nouns_[entry.noun]);
  bool first = true;
  for (const CondactLine& line : entry.condacts) {
    if (!first) at.Put(glue_.separator);
    first = false;
    PutCondact(at, line);
  }
  at.Put(glue_.end_list);
}

// {"opcode":38,"name":"MESSAGE","parameters":[74]}
void Document::PutCondact(InPlace& at, const CondactLine& line) {
  at.Put(values_.condacts[static_cast<std::size_t>(line.opcode)]);
  if (line.count > 0) at.Put(numbers_.first[static_cast<std::size_t>(line.parameters[0])]);
  if (line.count > 1) at.Put(numbers_.later[static_cast<std::size_t>(line.parameters[1])]);
  at.Put(glue_.end_list);
}

}  // namespace

bool WriteJson(const Database& database, const SnapshotName& snapshot, Out& out) {
  return Document(database, out).Write(snapshot);
}

}  // namespace zarnel::exporter
