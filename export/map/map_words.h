// The words that both maps, the DOT graph and the page's picture, write beside a line and a
// move.
#pragma once

#include <string>
#include <vector>

#include "database/references.h"
#include "database/vocabulary.h"

namespace zarnel::exporter {

// The words of exits: each as its exit shows it (the number where the vocabulary has none),
// with a slash between.
std::string ExitWordsShown(const Vocabulary& vocabulary, const std::vector<int>& words);

// The verb and noun of the entry that makes a move, with a blank between: each word as the
// entry's column shows it, or the mark of 1 and 255, or the number.
std::string MoveWordsShown(const Vocabulary& vocabulary, const Move& move);

}  // namespace zarnel::exporter
