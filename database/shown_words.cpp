#include "database/shown_words.h"

#include "database/text_forms.h"

namespace zarnel {

namespace {

constexpr int kAnyWord = 1;            // the verb byte of an entry that takes any word
constexpr int kNoWordByte = 255;       // the byte of a column that takes no word
constexpr int kLastNounFallback = 19;  // a verb byte up to here may name a noun

}  // namespace

Word ExitWord(const Vocabulary& vocabulary, int number) {
  const Word verb = vocabulary.Palabra(number, kVerb);
  return verb.empty() ? vocabulary.Palabra(number, kNoun) : verb;
}

Word VerbColumnWord(const Vocabulary& vocabulary, int verb) {
  Word word = vocabulary.Palabra(verb, kVerb);
  if (word.empty() && VerbByteMayNameNoun(verb)) word = vocabulary.Palabra(verb, kNoun);
  return word;
}

std::string_view AnyWordMark(int byte) {
  if (byte == kAnyWord) return "*";
  if (byte == kNoWordByte) return "_";
  return {};
}

bool VerbByteMayNameNoun(int verb) {
  return verb != kAnyWord && verb <= kLastNounFallback;
}

Word NounColumnWord(const Vocabulary& vocabulary, int noun) {
  return vocabulary.Palabra(noun, kNoun);
}

std::string ColumnText(const Word& word, int byte) {
  const std::string_view mark = AnyWordMark(byte);
  if (word.empty() && mark.empty()) return std::to_string(byte);
  const WordText text(word);
  return std::string(text.view()) + std::string(mark);
}

}  // namespace zarnel
