// The forms in which the diff compares and shows the items of a database.
#pragma once

#include <string>
#include <vector>

#include "database/text_forms.h"
#include "database/texts.h"
#include "database/vocabulary.h"
#include "export/diff/differences.h"

namespace zarnel::exporter::diff {

// A text in the export form, every token expanded with the pieces of its database.
std::string TextForm(const Text& text, const ExportPieces& pieces);

// The words of two texts aligned: runs of blanks and runs of other characters, each shared or
// held by one text alone. Nothing for texts that share no word, or of more runs than are
// aligned word by word.
std::vector<Piece> AlignWords(std::string_view old_text, std::string_view new_text);

}  // namespace zarnel::exporter::diff
