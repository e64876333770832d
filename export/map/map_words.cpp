#include "export/map/map_words.h"

#include "database/objects.h"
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

std::vector<std::vector<int>> ObjectsStartingAt(const Database& database) {
  std::vector<std::vector<int>> objects(static_cast<std::size_t>(database.header().Numloc));
  for (std::int32_t object = 0; object < database.header().Numobj; ++object) {
    // In a game of 253 locations or more, the codes of an object not created, worn or carried
    // are location numbers too, but no object starts at them.
    const int at = database.Object(object).initially_at;
    if (NamesALocation(at) && at < database.header().Numloc) {
      objects[static_cast<std::size_t>(at)].push_back(object);
    }
  }
  return objects;
}

std::string StubLabel(const Vocabulary& vocabulary, const MapStub& stub, const MapSigns& signs) {
  const std::string to = std::to_string(stub.to);
  switch (stub.kind) {
    case StubKind::kUp:
      return std::string(signs.up) + " " + to;
    case StubKind::kDown:
      return std::string(signs.down) + " " + to;
    case StubKind::kWord:
      return ExitWordsShown(vocabulary, stub.words) + " " + std::string(signs.arrow) + " " + to;
    case StubKind::kMove:
      break;
  }
  return MoveWordsShown(vocabulary, stub.move) + " " + std::string(signs.arrow) + " " + to;
}

std::string LevelName(int level, const MapSigns& signs) {
  if (level == 0) return "Level 0";
  return "Level " + (level > 0 ? std::string("+") : std::string(signs.minus)) +
         std::to_string(level > 0 ? level : -level);
}

}  // namespace zarnel::exporter
