// Every text of a game as a GNU gettext PO file, for translators: the messages, the system
// messages, the locations, the object names and the words, each under a context that names it.
//
//   #. P0 E3 OPEN DOOR · MESSAGE
//   msgctxt "message 0"
//   msgid "The door is locked."
//   msgstr ""
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/database.h"
#include "output/out.h"

namespace zarnel::exporter {

// Where a PO's texts come from: the game and its snapshot's name, and the game whose texts of the
// same numbers fill each msgstr, if any.
struct PoSources {
  const Database& database;
  std::string_view name;
  const Database* translation = nullptr;
};

// Writes the PO file: a template with every msgstr empty, or filled from the translation where
// its text differs from the original. A failed write of out ends the work early. False when the
// game's fingerprint could not be made (the JSON writer refused a value).
bool WritePo(const PoSources& sources, Out& out);

// The first count in which the two games differ, as "6 messages, not 5": the translation must
// have as many texts of each kind, and as many words, as the game. Nothing when they have.
std::optional<std::string> ShapeDifference(const Database& game, const Database& translation);

}  // namespace zarnel::exporter
