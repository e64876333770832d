// The pieces of the JSON document that name words: each is made from the vocabulary the first
// time an item needs it (see PiecesByByte), from the glue, a number and the word.
#pragma once

#include "database/shown_words.h"
#include "database/vocabulary.h"
#include "export/json_pieces.h"
#include "export/json_sample.h"
#include "export/text_forms.h"
#include "listing/pieces.h"

namespace zarnel::exporter {

// What the pieces are made of.
struct WordPieces {
  const Vocabulary* vocabulary;
  const JsonGlue* glue;
  const JsonNumbers* numbers;
  const JsonValues* values;

  // The word as the value of a member: :"NORTH", or :null for no word. The word is written
  // without the blanks that pad it, each character as RapidJSON writes it in a string.
  Piece<32> Value(const Word& word) const {
    if (word.empty()) return (Joined<32>() << glue->no_word).piece();
    Joined<32> value;
    value << glue->word_open;
    for (const unsigned char c : Unpadded(word)) value << values->word_characters[c];
    value << glue->word_close;
    return value.piece();
  }
  const Piece<4>& Number(int byte) const { return numbers->member[static_cast<std::size_t>(byte)]; }
};

// The start of an entry: {"verb":{"number":20,"word":"GET"}
struct EntryVerb {
  WordPieces of;
  Piece<64> operator()(int verb) const {
    return (Joined<64>() << of.glue->verb << of.Number(verb) << of.glue->word_key
                         << of.Value(VerbColumnWord(*of.vocabulary, verb)) << of.glue->end_object)
        .piece();
  }
};

// The rest of an entry up to its condacts: ,"noun":{"number":50,"word":"LAMP"},"condacts":[
struct EntryNoun {
  WordPieces of;
  Piece<80> operator()(int noun) const {
    return (Joined<80>() << of.glue->noun << of.Number(noun) << of.glue->word_key
                         << of.Value(NounColumnWord(*of.vocabulary, noun))
                         << of.glue->condacts_open)
        .piece();
  }
};

// An exit up to its destination: {"word":2,"direction":"NORTH"
struct ExitStart {
  WordPieces of;
  Piece<64> operator()(int word) const {
    return (Joined<64>() << of.glue->exit_item << of.Number(word) << of.glue->direction
                         << of.Value(ExitWord(*of.vocabulary, word)))
        .piece();
  }
};

// An object's word: ,"noun":{"number":50,"word":"LAMP"}, and the same for "adjective".
struct ObjectWord {
  WordPieces of;
  const JsonGlue::Glue* key;
  int type;
  Piece<64> operator()(int number) const {
    return (Joined<64>() << *key << of.Number(number) << of.glue->word_key
                         << of.Value(of.vocabulary->Palabra(number, type)) << of.glue->end_object)
        .piece();
  }
};

}  // namespace zarnel::exporter
