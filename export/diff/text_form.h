// The forms in which the diff compares and shows the items of a database.
#pragma once

#include <string>
#include <vector>

#include "database/texts.h"
#include "database/tokens.h"
#include "database/vocabulary.h"
#include "export/diff/differences.h"

namespace zarnel::exporter::diff {

// A text as the export writes it: every token expanded, every value as the listing shows it.
std::string TextForm(const Text& text, const Tokens& tokens);

// A word column as the listing shows it, without its padding: the word and its mark for the
// bytes 1 and 255, or the byte when there is neither.
std::string ShownWord(const Word& word, int byte);

// The words of two texts aligned: runs of blanks and runs of other characters, each shared or
// held by one text alone. Nothing for texts that share no word, or of more runs than are
// aligned word by word.
std::vector<Piece> AlignWords(std::string_view old_text, std::string_view new_text);

}  // namespace zarnel::exporter::diff
