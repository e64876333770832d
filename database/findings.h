// Facts about a game for a person to look at: locations the player can never reach, messages
// nothing prints, exits and objects that name a location the game does not have.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "database/references.h"

namespace zarnel {

enum class FindingKind {
  kUnreachableLocation,     // number: the location
  kUnusedMessage,           // number: the message
  kExitToMissingLocation,   // number: the location the exit leaves
  kObjectAtMissingLocation  // number: the object
};

struct Finding {
  FindingKind kind;
  int number;
  std::string detail;  // one sentence of plain ASCII

  friend bool operator==(const Finding&, const Finding&) = default;
};

// "unreachable_location", "unused_message", "exit_to_missing_location",
// "object_at_missing_location".
std::string_view FindingKindName(FindingKind kind);

// The findings by kind, in the order above, and by number within a kind. A location is
// reached from location 0 through the connections and the moves (an AT l entry's GOTO leads
// from l; a GOTO with no AT before it in its entry leads there from anywhere). A message is
// used when a MESSAGE or a MES names it. An exit to a missing location is found once for each
// location and destination.
std::vector<Finding> Findings(const Database& database, const References& references);

}  // namespace zarnel
