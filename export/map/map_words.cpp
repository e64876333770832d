#include "export/map/map_words.h"

#include "database/shown_words.h"
#include "database/text_forms.h"

namespace zarnel::exporter {

namespace {

// The word an entry shows for a verb or noun byte, or the byte's mark or number.
std::string EntryWordShown(const Word& word, int number) {
  if (!word.empty()) {
    const WordText shown(word);
    return std::string(shown.view());
  }
  const std::string_view mark = AnyWordMark(number);
  return mark.empty() ? std::to_string(number) : std::string(mark);
}

}  // namespace

std::string ExitWordsShown(const Vocabulary& vocabulary, const std::vector<int>& words) {
  std::string text;
  for (const int number : words) {
    if (!text.empty()) text += '/';
    const Word word = ExitWord(vocabulary, number);
    if (word.empty()) {
      text += std::to_string(number);
    } else {
      const WordText shown(word);
      text += shown.view();
    }
  }
  return text;
}

std::string MoveWordsShown(const Vocabulary& vocabulary, const Move& move) {
  return EntryWordShown(VerbColumnWord(vocabulary, move.verb), move.verb) + " " +
         EntryWordShown(NounColumnWord(vocabulary, move.noun), move.noun);
}

}  // namespace zarnel::exporter
