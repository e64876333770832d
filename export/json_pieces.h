// The pieces of the JSON document that are the same for every database, as RapidJSON writes
// them (see export/json_sample.h), each in a slot of a fixed size (see listing/pieces.h).
// They are recorded once, when a document is first written.
#pragma once

#include <array>

#include "listing/pieces.h"

namespace zarnel::exporter {

using ByteTable = std::array<Piece<4>, 256>;

// Every byte value as a number, in each place a number takes.
struct JsonNumbers {
  ByteTable member;  // after a key: ":7"
  ByteTable first;   // first in an array: "7"
  ByteTable later;   // after another element: ",7"
};

// The keys and brackets between the values of the items, each item as the first element of its
// array (the writer of the document puts the separators between items).
struct JsonGlue {
  using Glue = Piece<32>;
  using Mark = Piece<2>;
  Mark separator;    // before a later element of a list within an item: ","
  Mark end_object;   // "}"
  Mark end_list;     // a list that ends its object: "]}"
  Glue number_item;  // {"number", which opens a text, an object and a process
  // A text, {"number":0,"text":"...","codes":[72,105]}, and a token, {"code":164,...}.
  Glue token_item;  // {"code"
  Glue text_open;   // ,"text":"
  Glue text_close;  // ","codes":[
  // A vocabulary entry: {"word":"NORTH","number":2,"type":2,"type_name":"Noun"}.
  Glue word_item;    // {"word"
  Glue word_number;  // ,"number"
  Glue word_type;    // ,"type"
  // The exits of a location: {"location":0,"exits":[{"word":2,"direction":"NORTH","to":1}]}.
  Glue connection_item;  // {"location"
  Glue exits_open;       // ,"exits":[
  Glue exit_item;        // {"word"
  Glue direction;        // ,"direction"
  Glue exit_to;          // ,"to"
  // A word byte and its word, {"number":50,"word":"LAMP"}, as the member of an object.
  Glue word_key;  // ,"word"
  // An object: {"number":0,"noun":{...},"adjective":{...},"initially_at":1,"weight":1,
  // "container":false,"wearable":false}.
  Glue noun;          // ,"noun":{"number"
  Glue adjective;     // ,"adjective":{"number"
  Glue initially_at;  // ,"initially_at"
  Glue weight;        // ,"weight"
  Glue container;     // ,"container"
  Glue wearable;      // ,"wearable"
  // A process: {"number":0,"entries":[{"verb":{...},"noun":{...},"condacts":[...]}]}.
  Glue entries_open;   // ,"entries":[
  Glue verb;           // {"verb":{"number"
  Glue condacts_open;  // },"condacts":[, after the noun's word
  // A word as the value of a member: :"NORTH", or :null for no word.
  Mark word_open;    // :"
  Mark word_close;   // "
  Piece<8> no_word;  // :null
};

// A value of a member that is written whole: true or false, a type name, a location.
using MemberValue = Piece<32>;

struct JsonValues {
  std::array<Piece<8>, 2> booleans;  // ":false", ":true"
  // Each word type byte as its name, with its key and the end of the entry:
  // ,"type_name":"Noun"}
  std::array<MemberValue, 256> type_names;
  // Where an object is at first: a location number, or "not_created", "worn" or "carried".
  std::array<Piece<16>, 256> initially_at;
  // Each opcode's condact up to its parameters, as the first element of its list:
  // {"opcode":38,"name":"MESSAGE","parameters":[ (the name null for an opcode without record).
  std::array<Piece<48>, 256> condacts;
  // What each value of a text below the tokens shows, as the inside of a JSON string.
  std::array<Piece<8>, 256> characters;
  // What each character of a word shows, as the inside of a JSON string.
  std::array<Piece<8>, 256> word_characters;
};

const JsonNumbers& Numbers();
const JsonGlue& Glue();
const JsonValues& Values();

}  // namespace zarnel::exporter
