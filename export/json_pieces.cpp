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

void String(Writer& writer, std::string_view text) {
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

JsonNumbers MakeNumbers() {
  JsonNumbers numbers{};
  JsonSample sample;
  for (unsigned value = 0; value < 256; ++value) {
    const auto write = [value](Writer& writer) { writer.Uint(value); };
    numbers.member[value] = SlotOf<4>(sample.Value(Place::kMember, write));
    numbers.first[value] = SlotOf<4>(sample.Value(Place::kFirst, write));
    numbers.later[value] = SlotOf<4>(sample.Value(Place::kLater, write));
  }
  return numbers;
}

// Each item is written once by RapidJSON, and the glue is cut from between its values.
JsonGlue MakeGlue() {
  JsonGlue glue{};
  JsonSample sample;
  const auto cut = [&sample] { return SlotOf<16>(sample.Cut()); };

  // {"number":0,"text":"","codes":[0,0]}
  Writer* writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("number");
  glue.number_item = cut();
  writer->Uint(0);
  sample.Cut();
  writer->Key("text");
  writer->String("");
  const std::string text(sample.Cut());  // ,"text":""
  glue.text_open = SlotOf<16>(std::string_view(text).substr(0, text.size() - 1));
  writer->Key("codes");
  writer->StartArray();
  std::string text_close(1, text.back());  // the closing quote, and what follows the text
  text_close.append(sample.Cut());
  glue.text_close = SlotOf<16>(text_close);
  writer->Uint(0);
  const std::string first_code(sample.Cut());
  writer->Uint(0);
  const std::string later_code(sample.Cut());
  glue.separator = SlotOf<16>(later_code.substr(0, later_code.size() - first_code.size()));
  writer->EndArray();
  writer->EndObject();
  glue.end_list = cut();

  // {"code":164}
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("code");
  glue.token_item = cut();
  writer->Uint(164);
  sample.Cut();
  writer->EndObject();
  glue.end_object = cut();

  // {"word":null,"number":0,"type":0}
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("word");
  glue.word_item = cut();
  writer->Null();
  sample.Cut();
  writer->Key("number");
  glue.word_number = cut();
  writer->Uint(0);
  sample.Cut();
  writer->Key("type");
  glue.word_type = cut();

  // {"location":0,"exits":[{"word":0,"direction":null,"to":0}]}
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("location");
  glue.connection_item = cut();
  writer->Uint(0);
  sample.Cut();
  writer->Key("exits");
  writer->StartArray();
  glue.exits_open = cut();
  writer->StartObject();
  writer->Key("word");
  writer->Uint(0);
  writer->Key("direction");
  writer->Null();
  sample.Cut();
  writer->Key("to");
  glue.exit_to = cut();

  // {"number":0,"initially_at":0,"weight":0,"container":false,"wearable":false}
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("number");
  writer->Uint(0);
  sample.Cut();
  writer->Key("initially_at");
  glue.initially_at = cut();
  writer->Uint(0);
  sample.Cut();
  writer->Key("weight");
  glue.weight = cut();
  writer->Uint(0);
  sample.Cut();
  writer->Key("container");
  glue.container = cut();
  writer->Bool(false);
  sample.Cut();
  writer->Key("wearable");
  glue.wearable = cut();

  // {"number":0,"entries":[
  writer = &sample.Begin(Place::kFirst);
  writer->StartObject();
  writer->Key("number");
  writer->Uint(0);
  sample.Cut();
  writer->Key("entries");
  writer->StartArray();
  glue.entries_open = cut();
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
  return {};
}

JsonValues MakeValues() {
  JsonValues values{};
  JsonSample sample;
  for (const bool value : {false, true}) {
    values.booleans[value] =
        SlotOf<32>(sample.Value(Place::kMember, [value](Writer& writer) { writer.Bool(value); }));
  }
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::size_t>(byte);
    // ,"type_name":"Noun"}, after a member of the entry
    Writer& entry = sample.Begin(Place::kMember);
    entry.Null();
    sample.Cut();
    entry.Key("type_name");
    String(entry, Tipo_voc(byte));
    entry.EndObject();
    values.type_names[b] = SlotOf<32>(sample.Cut());

    const std::string_view word = InitiallyAtWord(byte);
    values.initially_at[b] = SlotOf<32>(sample.Value(Place::kMember, [&](Writer& writer) {
      if (word.empty()) {
        writer.Uint(static_cast<unsigned>(byte));
      } else {
        String(writer, word);
      }
    }));

    const Condact* record = CondactOf(byte);
    values.condacts[b] = SlotOf<48>(sample.Value(Place::kFirst, [&](Writer& writer) {
      writer.StartObject();
      writer.Key("opcode");
      writer.Uint(static_cast<unsigned>(byte));
      writer.Key("name");
      if (record != nullptr) {
        String(writer, record->name);
      } else {
        writer.Null();
      }
      writer.Key("parameters");
      writer.StartArray();
    }));

    values.characters[b] = SlotOf<8>(InsideOfString(sample.Value(
        Place::kFirst, [byte](Writer& writer) { String(writer, kTextValues[byte]); })));
  }
  return values;
}

}  // namespace

std::string_view InsideOfString(std::string_view written) {
  return written.substr(1, written.size() - 2);
}

const JsonNumbers& Numbers() {
  static const JsonNumbers numbers = MakeNumbers();
  return numbers;
}

const JsonGlue& Glue() {
  static const JsonGlue glue = MakeGlue();
  return glue;
}

const JsonValues& Values() {
  static const JsonValues values = MakeValues();
  return values;
}

}  // namespace zarnel::exporter
