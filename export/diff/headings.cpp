/*
 * Turns the identity of a changed item into one line of plain text, built from its numbers and
 * words alone, so that the same item gives the same string whichever writer asks.
 */
#include "export/diff/headings.h"

#include "database/vocabulary.h"

namespace zarnel::exporter::diff {

std::string TextHeading(TextKind kind, int number) {
  const std::string n = std::to_string(number);
  switch (kind) {
    case TextKind::kMessage:
      return "message " + n;
    case TextKind::kSystemMessage:
      return "system message " + n;
    case TextKind::kLocation:
      return "location " + n;
    case TextKind::kObjectName:
      // A changed name stands under the object's own heading, the one its changed fields get.
      return ObjectHeading(number);
    case TextKind::kToken:
      return "token " + n;
  }
  return n;
}

std::string WordHeading(std::string_view word, int type) {
  return "word " + std::string(word) + " " + std::string(PlainTypeName(type));
}

std::string ExitsHeading(int location) {
  return "exits of location " + std::to_string(location);
}

std::string ObjectHeading(int number) {
  return "object " + std::to_string(number);
}

std::string EntryHeading(const EntryChange& change) {
  // At least one index must be present. An entry moved from 36 to 37 is headed 37.
  const int index = change.new_index.has_value() ? *change.new_index : *change.old_index;
  return "process " + std::to_string(change.process) + " entry " + std::to_string(index) + " " +
         change.verb + " " + change.noun;
}

}  // namespace zarnel::exporter::diff
