/*
 * Streams a whole database as one JSON object. Each of the two entry points builds a Document,
 * calls Write on it once and turns PieceTooLong into a false result. Write emits the sections in a
 * fixed order: keys and single values go through json_, while list items are assembled from
 * ready-made pieces in an InPlace, which fills the stream's own buffer. Both use the same stream,
 * so json_ must stay idle between BeginItem and EndItem. Once a write has failed the lists stop
 * early, but the open arrays and objects are still closed.
 */
#include "export/json.h"

#include <cstdint>
#include <span>
#include <string>

#include "export/in_place.h"
#include "export/json_pieces.h"
#include "export/json_texts.h"
#include "export/json_words.h"
#include "export/json_writer.h"
#include "export/text_forms.h"
#include "listing/pieces.h"

namespace zarnel::exporter {

namespace {

constexpr int kDocumentVersion = 1;

// The switch names each format and has no default, so a compiler can warn when a new one is not
// handled; a value outside the enumeration gives an empty kind.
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

// The document, section by section, in the order of the listing. The header is handed to
// RapidJSON value by value; each item of a list is put in place, from pieces that RapidJSON
// wrote once. Every number put in place is a byte: the counts, word numbers, locations,
// opcodes, parameters and codes all are.
class Document {
 public:
  Document(const Database& database, Out& out);
  bool Write(const SnapshotName* snapshot);

 private:
  void Member(std::string_view key, int value) {
    json_.Key(key);
    json_.Int(value);
  }
  // The number must be 0 to 255. Nothing checks it here, and -1 would turn into a huge index in
  // the cast.
  const Piece<4>& Number(int byte) const { return numbers_.member[static_cast<std::size_t>(byte)]; }
  // The start of an item up to the value after its number: {"location":0,"exits":[
  void PutOpening(InPlace& item, const JsonGlue::Glue& head, int number,
                  const JsonGlue::Glue& then) const {
    // Room is reckoned in whole slots, not in the length of the text: two glue slots and the 4
    // bytes of a number. A piece added to this group needs its slot added to the sum, or it could
    // run past the buffer.
    char* at = item.Room(2 * JsonGlue::Glue::kSlot + 4);
    at = Put(at, head);
    at = Put(at, Number(number));
    item.Advance(Put(at, then));
  }
  // A section that is a list of the items first to end - 1, each put in place by
  // put_item(item, k); no item is begun once a write has failed.
  template <class PutItem>
  void WriteList(std::string_view key, int first, int end, PutItem put_item) {
    json_.Key(key);
    json_.StartArray();
    for (int k = first; k < end && !out_.Failed(); ++k) {
      // The items' separators come from json_, as put_item puts none before its item. Until
      // EndItem takes the item back, put_item may write through it alone.
      InPlace item = json_.BeginItem();
      put_item(item, k);
      json_.EndItem(item);
    }
    json_.EndArray();
  }
  void WriteSnapshot(const SnapshotName& snapshot);
  void WriteHeader();
  void WriteVocabulary();
  void WriteTexts(std::string_view key, const TextTable& table);
  void PutText(InPlace& item, const JsonGlue::Glue& head, int number,
               std::span<const std::uint8_t> stored);
  void PutCodes(InPlace& item, std::span<const std::uint8_t> stored);
  void PutToken(InPlace& item, int code);
  void PutExits(InPlace& item, int location);
  void PutObject(InPlace& item, int number);
  void PutProcess(InPlace& item, int p);
  void PutEntry(InPlace& item, const ProcessEntry& entry);
  // A condact puts its separator, its opcode's piece, two parameters and its end.
  static constexpr std::size_t kLongestCondact = 2 + 48 + 2 * 4 + 2;
  char* PutCondact(char* at, const CondactLine& line) const;

  const Database& database_;
  const Vocabulary& vocabulary_;
  Out& out_;
  JsonWriter json_;
  const JsonNumbers& numbers_;
  const JsonGlue& glue_;
  const JsonValues& values_;
  // Members are initialised in the order they are declared. This one takes the addresses of what
  // the references above are bound to, and the tables below are built from it, so it has to stay
  // between them.
  WordPieces word_pieces_;
  JsonTextPieces text_pieces_;
  // Each table gives the piece for a byte, as its maker builds it. The size is that of the piece's
  // slot, and the Room calls in PutEntry, PutExits and PutObject add up the same 64 and 80, so the
  // two must change together.
  PiecesByByte<64, EntryVerb> entry_verbs_;
  PiecesByByte<80, EntryNoun> entry_nouns_;
  PiecesByByte<64, ExitStart> exits_;
  // Nouns and adjectives have separate tables because the same number can be a different word in
  // each, and each piece starts with the glue of its own member.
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
      word_pieces_{&vocabulary_, &glue_, &numbers_, &values_},
      text_pieces_(database.tokens()),
      entry_verbs_(EntryVerb{word_pieces_}),
      entry_nouns_(EntryNoun{word_pieces_}),
      exits_(ExitStart{word_pieces_}),
      object_nouns_(ObjectWord{word_pieces_, &glue_.noun, kNoun}),
      object_adjectives_(ObjectWord{word_pieces_, &glue_.adjective, kAdjective}) {}

// The snapshot member is left out when there is no snapshot.
bool Document::Write(const SnapshotName* snapshot) {
  json_.StartObject();
  json_.Key("format");
  json_.String("zarnel-export");
  Member("version", kDocumentVersion);
  if (snapshot != nullptr) WriteSnapshot(*snapshot);
  WriteHeader();
  WriteVocabulary();
  WriteTexts("messages", database_.Messages());
  WriteTexts("system_messages", database_.SystemMessages());
  WriteTexts("locations", database_.Locations());
  const Header& header = database_.header();
  // Counted by locations, so a location without exits still has its item, with an empty list.
  WriteList("connections", 0, header.Numloc, [this](InPlace& item, int k) { PutExits(item, k); });
  WriteTexts("object_names", database_.ObjectNames());
  WriteList("objects", 0, header.Numobj, [this](InPlace& item, int k) { PutObject(item, k); });
  WriteList("processes", 0, header.Numpro, [this](InPlace& item, int k) { PutProcess(item, k); });
  // WriteList stops before its end, hence the + 1 to include the last token.
  WriteList("tokens", kFirstToken, kLastToken + 1,
            [this](InPlace& item, int code) { PutToken(item, code); });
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
  // These values can be larger than a byte, so they go through json_ as whole integers; the
  // ready-made number pieces serve bytes only.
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
    const Piece<32> word = word_pieces_.Value(entry.word);
    InPlace item = json_.BeginItem();
    // One call makes room for all seven pieces below, so none of them may be put after a second
    // call without an Advance first.
    char* at = item.Room(4 * JsonGlue::Glue::kSlot + 2 * 32 + 2 * 4);
    at = Put(at, glue_.word_item);
    at = Put(at, word);
    at = Put(at, glue_.word_number);
    at = Put(at, Number(entry.number));
    at = Put(at, glue_.word_type);
    at = Put(at, Number(entry.type));
    // Looked up by the type byte, this piece holds all that follows the type's number: the
    // type_name member and the brace that ends the item.
    at = Put(at, values_.type_names[static_cast<std::size_t>(entry.type)]);
    item.Advance(at);
    json_.EndItem(item);
  }
  json_.EndArray();
}

void Document::WriteTexts(std::string_view key, const TextTable& table) {
  WriteList(key, 0, table.count(), [this, &table](InPlace& item, int k) {
    PutText(item, glue_.number_item, k, table.At(k).Stored());
  });
}

// {"number":5,"text":"...","codes":[...]}, or a token's {"code":164,...}: "text" as the listing
// shows it (each token as a text shows it), and "codes", every value a reader sees.
void Document::PutText(InPlace& item, const JsonGlue::Glue& head, int number,
                       std::span<const std::uint8_t> stored) {
  const std::uint8_t* const end = stored.data() + stored.size();
  PutOpening(item, head, number, glue_.text_open);
  // PutStored returns the first byte it has not used, which is where the next round starts. The
  // stored bytes are gone through twice, here for the text and in PutCodes for the values; an
  // empty text gives "" and an empty list.
  for (const std::uint8_t* next = stored.data(); next != end;) {
    next = PutStored(item, text_pieces_.inside, next, end);
  }
  item.Put(glue_.text_close);
  PutCodes(item, stored);
  // Closes the list and the object around it, here as in the other items that end with a list.
  item.Put(glue_.end_list);
}

// The first code without a separator: the codes of the first value that has any (a token may
// have none), then those of every other value.
void Document::PutCodes(InPlace& item, std::span<const std::uint8_t> stored) {
  // Stored bytes are 255 less the value: 171, 151, 154 stand for 84, 104, 101, and come out as 84
  // from first_codes, then ,104 and ,101 from later_codes. Empty tokens at the start are passed
  // over, since a comma before the first code would break the list; if nothing else is there, the
  // list stays empty.
  const std::uint8_t* next = stored.data();
  const std::uint8_t* const end = next + stored.size();
  while (next != end && text_pieces_.first_codes.Empty(*next)) ++next;
  if (next == end) return;
  // The end is next + 1 so that just one value is taken from the table without separators;
  // everything after it needs its comma.
  PutStored(item, text_pieces_.first_codes, next, next + 1);
  for (++next; next != end;) next = PutStored(item, text_pieces_.later_codes, next, end);
}

void Document::PutToken(InPlace& item, int code) {
  // Makes the token a text of one stored byte, so that PutText expands it as it would inside a
  // message: code 164 is stored as 91. The span points at this local, which outlives the call.
  const auto stored = static_cast<std::uint8_t>(255 - code);
  PutText(item, glue_.token_item, code, {&stored, 1});
}

// {"location":0,"exits":[{"word":2,"direction":"NORTH","to":1},...]}
void Document::PutExits(InPlace& item, int location) {
  PutOpening(item, glue_.connection_item, location, glue_.exits_open);
  bool first = true;
  for (const Exit exit : database_.ExitsOf(location)) {
    const Piece<64>& start = exits_[exit.word];
    // Room is asked for anew for each exit, so the number of exits has no limit. The 64 is the
    // slot of start, which holds the word's number and its direction; the two 2s are the separator
    // and the closing brace.
    char* at = item.Room(2 + 64 + JsonGlue::Glue::kSlot + 4 + 2);
    if (!first) at = Put(at, glue_.separator);
    first = false;
    at = Put(at, start);
    at = Put(at, glue_.exit_to);
    at = Put(at, Number(exit.destination));
    at = Put(at, glue_.end_object);
    item.Advance(at);
  }
  item.Put(glue_.end_list);
}

// {"number":0,"noun":{...},"adjective":{...},"initially_at":1,"weight":1,"container":false,
// "wearable":false}
void Document::PutObject(InPlace& item, int number) {
  const ObjectRecord record = database_.Object(number);
  const Piece<64>& noun = object_nouns_[record.noun];
  const Piece<64>& adjective = object_adjectives_[record.adjective];
  char* at = item.Room(JsonGlue::Glue::kSlot + 4 + 2 * 64);
  at = Put(at, glue_.number_item);
  at = Put(at, Number(number));
  at = Put(at, noun);
  at = Put(at, adjective);
  item.Advance(at);
  // The place has to be fetched again: Room may hand the buffer to the stream and start afresh,
  // which leaves the old pointer useless. What was put before must be kept with Advance first.
  at = item.Room(4 * JsonGlue::Glue::kSlot + 16 + 4 + 2 * 8 + 2);
  at = Put(at, glue_.initially_at);
  at = Put(at, values_.initially_at[static_cast<std::size_t>(record.initially_at)]);
  at = Put(at, glue_.weight);
  at = Put(at, Number(record.weight()));
  at = Put(at, glue_.container);
  // The bool is the index, so the table has to hold false at 0 and true at 1.
  at = Put(at, values_.booleans[record.container()]);
  at = Put(at, glue_.wearable);
  at = Put(at, values_.booleans[record.wearable()]);
  at = Put(at, glue_.end_object);
  item.Advance(at);
}

// {"number":0,"entries":[...]}
void Document::PutProcess(InPlace& item, int p) {
  PutOpening(item, glue_.number_item, p, glue_.entries_open);
  bool first = true;
  for (const ProcessEntry entry : database_.Process(p)) {
    // A whole process is one item of its list, so WriteList looks for a failed write only between
    // processes; this check ends a long one early.
    if (out_.Failed()) break;
    if (!first) item.Put(glue_.separator);
    first = false;
    PutEntry(item, entry);
  }
  item.Put(glue_.end_list);
}

// {"verb":{"number":20,"word":"GET"},"noun":{"number":50,"word":"LAMP"},"condacts":[...]}
void Document::PutEntry(InPlace& item, const ProcessEntry& entry) {
  const Piece<64>& verb = entry_verbs_[entry.verb];
  const Piece<80>& noun = entry_nouns_[entry.noun];
  // The two pieces meet with no glue between them: the verb's opens the entry, and the noun's runs
  // on to the opening of the condacts list, which is why its slot is the larger.
  char* at = item.Room(64 + 80);
  at = Put(at, verb);
  at = Put(at, noun);
  item.Advance(at);
  bool first = true;
  for (const CondactLine& line : entry.condacts) {
    // Enough for the longest condact, 2 + 48 + 8 + 2 = 60 bytes, with its separator. PutCondact
    // checks no room itself and relies on this.
    at = item.Room(kLongestCondact);
    if (!first) at = Put(at, glue_.separator);
    first = false;
    item.Advance(PutCondact(at, line));
  }
  item.Put(glue_.end_list);
}

// {"opcode":38,"name":"MESSAGE","parameters":[74]}, after its separator.
char* Document::PutCondact(char* at, const CondactLine& line) const {
  // The opcode's piece runs up to the opened parameters list. The first parameter then goes in
  // bare and the second with its comma: MESSAGE 74 has a count of 1 and puts 74 alone, while a
  // count of 0 leaves the list empty.
  at = Put(at, values_.condacts[static_cast<std::size_t>(line.opcode)]);
  if (line.count > 0) at = Put(at, numbers_.first[static_cast<std::size_t>(line.parameters[0])]);
  if (line.count > 1) at = Put(at, numbers_.later[static_cast<std::size_t>(line.parameters[1])]);
  return Put(at, glue_.end_list);
}

}  // namespace

bool WriteJson(const Database& database, const SnapshotName& snapshot, Out& out) {
  // The Document is built inside the try because its constructor makes pieces too. Whatever had
  // reached the stream before the exception stays there, so after false the output is not a whole
  // document.
  try {
    return Document(database, out).Write(&snapshot);
  } catch (const PieceTooLong&) {
    return false;
  }
}

bool WriteJsonWithoutSnapshot(const Database& database, Out& out) {
  try {
    // Null is what makes Write leave the snapshot member out; all the other sections are written
    // as in WriteJson.
    return Document(database, out).Write(nullptr);
  } catch (const PieceTooLong&) {
    return false;
  }
}

}  // namespace zarnel::exporter
