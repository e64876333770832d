// The words that both maps, the DOT graph and the page's picture, write beside a line, a move
// and a stub, and above a level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "database/references.h"
#include "database/vocabulary.h"
#include "export/map/map_layout.h"

namespace zarnel::exporter {

// The words of exits: each as its exit shows it (the number where the vocabulary has none),
// with a slash between.
std::string ExitWordsShown(const Vocabulary& vocabulary, const std::vector<int>& words);

// The verb and noun of the entry that makes a move, with a blank between: each word as the
// entry's column shows it, or the mark of 1 and 255, or the number.
std::string MoveWordsShown(const Vocabulary& vocabulary, const Move& move);

// For each location, the objects that start there, ascending.
std::vector<std::vector<int>> ObjectsStartingAt(const Database& database);

// The signs a map writes in its labels, each as its format takes it.
struct MapSigns {
  std::string_view up;     // ▲
  std::string_view down;   // ▼
  std::string_view arrow;  // →
  std::string_view minus;  // −, the minus sign
};
inline constexpr MapSigns kUnicodeSigns = {"▲", "▼", "→", "−"};
inline constexpr MapSigns kEntitySigns = {"&#9650;", "&#9660;", "&#8594;", "&#8722;"};

// What a stub says: "▲ 3" and "▼ 1" for up and down, the words and where they lead for the
// others ("IN → 7", "PULL ROPE → 2").
std::string StubLabel(const Vocabulary& vocabulary, const MapStub& stub, const MapSigns& signs);

// "Level 0", "Level +1", "Level −1".
std::string LevelName(int level, const MapSigns& signs);

}  // namespace zarnel::exporter
