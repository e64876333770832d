// The words an exit and a process entry show, in the listing and in every export alike.
#pragma once

#include <string>
#include <string_view>

#include "database/vocabulary.h"

namespace zarnel {

// The word an exit shows: its word number as a verb, else as a noun; no word when the
// vocabulary has neither (the exit then shows the number).
Word ExitWord(const Vocabulary& vocabulary, int number);

// The words the verb and noun columns of an entry show: the verb byte as a verb, else, for a
// byte up to 19 other than 1, as a noun; the noun byte as a noun. No word when the vocabulary
// has none (the columns then show the byte, or the mark of 1 and 255).
Word VerbColumnWord(const Vocabulary& vocabulary, int verb);
// Whether a verb byte that no verb has stands for the noun of its number: up to 19, other than 1.
bool VerbByteMayNameNoun(int verb);
// The mark a verb or noun column shows for the bytes 1 and 255: "*" and "_"; nothing for any
// other byte.
std::string_view AnyWordMark(int byte);
Word NounColumnWord(const Vocabulary& vocabulary, int noun);

// A verb or noun column as the listing shows it, without its padding, its word in the export
// form: the word and the mark of the bytes 1 and 255, or the byte when there is neither
// ("OPEN", "*", "GET*", "34").
std::string ColumnText(const Word& word, int byte);

}  // namespace zarnel
