/*
 * Builds tables of ready-made JSON text: RapidJSON writes small samples, which are cut into pieces
 * that can be joined again around other values. RapidJSON writes a key's colon only when the value
 * comes, so glue cut right after a key lacks it and the pieces for a member's value begin with it.
 * In each sample the order of writes and cuts decides what a piece holds. The three tables are
 * made on first use, and the values are built with the help of the numbers.
 */
#include "export/json_pieces.h"

#include <string>

#include "database/condacts.h"
#include "database/objects.h"
#include "database/vocabulary.h"
#include "export/json_sample.h"
#include "export/text_forms.h"

namespace zarnel::exporter {

namespace {

using Place = JsonSample::Place;
using Writer = JsonSample::Writer;

// The inside of the string that RapidJSON writes for a text: what lies between its quotes.
std::string_view InsideOfString(std::string_view written) {
  // Needs both quotes to be there; a written "" gives an empty view. The result points into
  // written and keeps no copy.
  return written.substr(1, written.size() - 2);
}

void String(Writer& writer, std::string_view text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Each number as RapidJSON writes it first in an array, and after the separator that RapidJSON
// writes before a value in each of the other places.
JsonNumbers MakeNumbers() {
  JsonNumbers numbers{};
  JsonSample sample;
  const auto write_zero = [](Writer& writer) { writer.Uint(0); };
  const std::string zero(sample.Value(Place::kFirst, write_zero));
  const auto separator = [&](Place place) {
    const std::string_view written = sample.Value(place, write_zero);
    // The length of the bare 0 tells how much is separator: ":0" less one character leaves ":",
    // and ",0" leaves ",".
    return SlotOf<2>(written.substr(0, written.size() - zero.size()));
  };
  const Piece<2> after_key = separator(Place::kMember);
  const Piece<2> after_element = separator(Place::kLater);
  // RapidJSON writes each number once and the separators are joined on. 255 gives "255", ":255"
  // and ",255", the longest of which just fills four characters.
  for (unsigned value = 0; value < 256; ++value) {
    const Piece<4> first =
        SlotOf<4>(sample.Value(Place::kFirst, [value](Writer& writer) { writer.Uint(value); }));
    numbers.first[value] = first;
    numbers.member[value] = (Joined<4>() << after_key << first).piece();
    numbers.later[value] = (Joined<4>() << after_element << first).piece();
  }
  return numbers;
}

// Each kind of item is written once by RapidJSON, and the glue is cut from between its values.
JsonGlue MakeGlue() {
  JsonGlue glue{};
  JsonSample sample;
  const auto glue_piece = [&sample] { return SlotOf<JsonGlue::Glue::kSlot>(sample.Cut()); };
  const auto mark = [&sample] { return SlotOf<2>(sample.Cut()); };
  // A cut starts where the last one ended, so a placeholder value has to be dropped here or it
  // would open the next piece.
  const auto skip = [&sample] { sample.Cut(); };

  // {"number":0,"text":"","codes":[0,0]}
  Writer* writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("number");
  // This is {"number" without a colon; followed by the member piece of 5, which is ":5", it reads
  // {"number":5.
  glue.number_item = glue_piece();
  writer->Uint(0);
  skip();
  writer->Key("text");
  writer->String("");
  const std::string text(sample.Cut());  // ,"text":""
  // Without its last character the piece is ,"text":" and the characters of a text can follow
  // directly.
  glue.text_open = SlotOf<JsonGlue::Glue::kSlot>(std::string_view(text).substr(0, text.size() - 1));
  writer->Key("codes");
  writer->StartArray();
  // RapidJSON wrote the closing quote together with the empty string, so it is carried over to the
  // next cut, making ","codes":[ in one piece.
  std::string text_close(1, text.back());  // the closing quote, and what follows the text
  text_close.append(sample.Cut());
  glue.text_close = SlotOf<JsonGlue::Glue::kSlot>(text_close);
  writer->Uint(0);
  const std::string first_code(sample.Cut());
  writer->Uint(0);
  const std::string later_code(sample.Cut());
  // RapidJSON puts no comma before an array's first element, so it takes a second one to get it:
  // ",0" less "0" leaves ",".
  glue.separator = SlotOf<2>(later_code.substr(0, later_code.size() - first_code.size()));
  writer->EndArray();
  writer->EndObject();
  // Both closings are in this one cut: ]}.
  glue.end_list = mark();

  // {"code":164}
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("code");
  glue.token_item = glue_piece();
  writer->Uint(164);
  skip();
  writer->EndObject();
  glue.end_object = mark();

  // {"word":null,"number":0,"type":0}
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("word");
  glue.word_item = glue_piece();
  writer->Null();
  skip();
  writer->Key("number");
  glue.word_number = glue_piece();
  writer->Uint(0);
  skip();
  writer->Key("type");
  // The object stays open here, because the type_names pieces of MakeValues bring both the type's
  // name and the closing brace.
  glue.word_type = glue_piece();

  // {"location":0,"exits":[{"word":0,"direction":null,"to":0}]}
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("location");
  glue.connection_item = glue_piece();
  writer->Uint(0);
  skip();
  writer->Key("exits");
  writer->StartArray();
  // Cutting before the exit's object starts keeps ,"exits":[ apart from {"word", so the list can
  // be opened once and hold several exits.
  glue.exits_open = glue_piece();
  writer->StartObject();
  writer->Key("word");
  glue.exit_item = glue_piece();
  writer->Uint(0);
  skip();
  writer->Key("direction");
  glue.direction = glue_piece();
  writer->Null();
  skip();
  writer->Key("to");
  glue.exit_to = glue_piece();

  // {"number":0,"noun":{"number":0,"word":null},"adjective":{"number":0,"word":null},
  // "initially_at":0,"weight":0,"container":false,"wearable":false}
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("number");
  writer->Uint(0);
  // The opening {"number" is dropped with its value, as number_item already holds it.
  skip();
  writer->Key("noun");
  writer->StartObject();
  writer->Key("number");
  glue.noun = glue_piece();
  writer->Uint(0);
  skip();
  writer->Key("word");
  glue.word_key = glue_piece();
  writer->Null();
  writer->EndObject();
  // This drops null and the noun's closing brace, so the adjective's piece begins at its comma.
  skip();
  writer->Key("adjective");
  writer->StartObject();
  writer->Key("number");
  glue.adjective = glue_piece();
  writer->Uint(0);
  writer->Key("word");
  writer->Null();
  writer->EndObject();
  // The adjective's word key reads the same as the noun's, which word_key holds, so everything
  // from the number to the brace is dropped.
  skip();
  writer->Key("initially_at");
  glue.initially_at = glue_piece();
  writer->Uint(0);
  skip();
  writer->Key("weight");
  glue.weight = glue_piece();
  writer->Uint(0);
  skip();
  writer->Key("container");
  glue.container = glue_piece();
  writer->Bool(false);
  skip();
  writer->Key("wearable");
  glue.wearable = glue_piece();

  // {"number":0,"entries":[{"verb":{"number":0,"word":null},"noun":{"number":0,"word":null},
  // "condacts":[
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("number");
  writer->Uint(0);
  skip();
  writer->Key("entries");
  writer->StartArray();
  glue.entries_open = glue_piece();
  writer->StartObject();
  writer->Key("verb");
  writer->StartObject();
  writer->Key("number");
  glue.verb = glue_piece();
  writer->Uint(0);
  writer->Key("word");
  writer->Null();
  writer->EndObject();
  writer->Key("noun");
  writer->StartObject();
  writer->Key("number");
  writer->Uint(0);
  writer->Key("word");
  writer->Null();
  // Here the cut comes before EndObject, unlike in the object's sample, so the noun's closing
  // brace begins the next piece: },"condacts":[.
  skip();
  writer->EndObject();
  writer->Key("condacts");
  writer->StartArray();
  glue.condacts_open = glue_piece();

  // The sample is :"" and splits into :" before a word and " after it.
  const std::string_view word = sample.Value(Place::kMember, [](Writer& w) { w.String(""); });
  glue.word_open = SlotOf<2>(word.substr(0, word.size() - 1));
  glue.word_close = SlotOf<2>(word.substr(word.size() - 1));
  glue.no_word = SlotOf<8>(sample.Value(Place::kMember, [](Writer& w) { w.Null(); }));
  return glue;
}

std::string_view InitiallyAtWord(int location) {
  switch (location) {
    case kNotCreated:
      return "not_created";
    case kWorn:
      return "worn";
    case kCarried:
      return "carried";
  }
  // An empty view means an ordinary location, which MakeValues then writes as its number.
  return {};
}

// Each opcode's condact up to its parameters: the glue cut from a condact, the opcode, and the
// name of its record.
void MakeCondacts(JsonSample& sample, std::array<Piece<48>, 256>& condacts) {
  using Glue = JsonGlue::Glue;
  Writer& writer = sample.Begin(Place::kFirst);
  writer.StartObject();
  writer.Key("opcode");
  const Glue opcode = SlotOf<Glue::kSlot>(sample.Cut());
  writer.Uint(0);
  sample.Cut();
  writer.Key("name");
  const Glue name = SlotOf<Glue::kSlot>(sample.Cut());
  writer.Null();
  // This is :null with its colon, so it can take the place of a quoted name, which is cut as a
  // member too.
  const Glue no_name = SlotOf<Glue::kSlot>(sample.Cut());
  writer.Key("parameters");
  writer.StartArray();
  const Glue parameters = SlotOf<Glue::kSlot>(sample.Cut());

  // The glue has to be cut before this loop, which writes the names with the same sample.
  const JsonNumbers& numbers = Numbers();
  for (std::size_t op = 0; op < condacts.size(); ++op) {
    const Condact* record = CondactOf(static_cast<int>(op));
    const Glue named = record == nullptr
                           ? no_name
                           : SlotOf<Glue::kSlot>(sample.Value(
                                 Place::kMember, [record](Writer& w) { String(w, record->name); }));
    // The array is left open for the parameters. A three-digit opcode without a record gives
    // {"opcode":255,"name":null,"parameters":[ in the case of 255, which is 40 of the 48
    // characters; a name may have ten letters before the slot is full.
    condacts[op] =
        (Joined<48>() << opcode << numbers.member[op] << name << named << parameters).piece();
  }
}

JsonValues MakeValues() {
  JsonValues values{};
  JsonSample sample;
  for (const bool value : {false, true}) {
    values.booleans[value] =
        SlotOf<8>(sample.Value(Place::kMember, [value](Writer& writer) { writer.Bool(value); }));
  }
  // This uses the same sample, so no cut may be left pending across the call.
  MakeCondacts(sample, values.condacts);
  const JsonNumbers& numbers = Numbers();
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::size_t>(byte);
    // ,"type_name":"Noun"}, after a member of the entry; most types share a name
    if (byte > 0 && Tipo_voc(byte) == Tipo_voc(byte - 1)) {
      values.type_names[b] = values.type_names[b - 1];
    } else {
      Writer& entry = sample.Begin(Place::kMember);
      // The null stands for an earlier member, so that RapidJSON puts a comma before the type_name
      // key; the cut then drops it.
      entry.Null();
      sample.Cut();
      entry.Key("type_name");
      String(entry, Tipo_voc(byte));
      entry.EndObject();
      values.type_names[b] = SlotOf<32>(sample.Cut());
    }

    const std::string_view word = InitiallyAtWord(byte);
    // Location 5 becomes ":5", while a special one becomes a quoted word; the longest,
    // :"not_created", has 14 characters and fits the slot of 16.
    values.initially_at[b] =
        word.empty() ? (Joined<16>() << numbers.member[b]).piece()
                     : SlotOf<16>(sample.Value(Place::kMember,
                                               [word](Writer& writer) { String(writer, word); }));

    // Without their quotes these pieces can be set side by side inside one string, with the
    // escapes RapidJSON needs already in them.
    values.characters[b] = SlotOf<8>(InsideOfString(sample.Value(
        Place::kFirst, [byte](Writer& writer) { String(writer, kTextValues[byte]); })));
    const char character = static_cast<char>(byte);
    // The view is given its length of one, so byte 0 counts as a character and not as the end of a
    // string.
    const std::string shown = Printable({&character, 1});
    values.word_characters[b] = SlotOf<8>(InsideOfString(
        sample.Value(Place::kFirst, [&shown](Writer& writer) { String(writer, shown); })));
  }
  return values;
}

}  // namespace

// The table is made at the first call, with other threads waiting until it is whole, and the
// reference stays good while the program runs.
const JsonNumbers& Numbers() {
  static const JsonNumbers numbers = MakeNumbers();
  return numbers;
}

const JsonGlue& Glue() {
  static const JsonGlue glue = MakeGlue();
  return glue;
}

const JsonValues& Values() {
  // Making the values calls Numbers(), so the making of the numbers must never call Values():
  // entering a static's initialization again from within itself is undefined.
  static const JsonValues values = MakeValues();
  return values;
}

}  // namespace zarnel::exporter
