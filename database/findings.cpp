/*
 * Looks for four kinds of oddity in a game, each with a function that appends to one shared list
 * of findings. Unreachable locations come from a walk over exits and moves that starts at location
 * 0; the others compare numbers in the database with its counts, or with the uses that References
 * has gathered. Nothing here changes the database.
 */
#include "database/findings.h"

#include <algorithm>
#include <bitset>
#include <cstdint>

namespace zarnel {

namespace {

// An exit's destination is one byte, so 256 bits have room for any of them.
constexpr std::size_t kNumbers = 256;

// The locations reached from location 0.
std::bitset<kNumbers> Reached(const Database& database, const References& references) {
  const std::int32_t numloc = database.header().Numloc;
  std::bitset<kNumbers> reached;
  std::vector<std::int32_t> to_visit;
  // Marks a location before it is queued, so each is visited once and the walk ends even when
  // exits form a loop. Destinations the game does not have are dropped here;
  // FindExitsToMissingLocations reports them.
  const auto reach = [&](int location) {
    if (location >= numloc || reached[static_cast<std::size_t>(location)]) return;
    reached.set(static_cast<std::size_t>(location));
    to_visit.push_back(location);
  };
  if (numloc > 0) reach(0);
  // A GOTO that is not tied to a location counts as a start of its own, beside location 0.
  for (int location = 0; location < numloc; ++location) {
    if (references.GoneToFromAnywhere(location)) reach(location);
  }
  while (!to_visit.empty()) {
    const std::int32_t location = to_visit.back();
    to_visit.pop_back();
    for (const Exit exit : database.ExitsOf(location)) reach(exit.destination);
    // The moves are in order of their start.
    const std::vector<Move>& moves = references.moves();
    // The zeros make a move that sorts no later than any real move from this location, so the
    // search lands on the first of them and the loop stops at the next start.
    const auto from = std::lower_bound(moves.begin(), moves.end(), Move{location, 0, 0, 0});
    for (auto move = from; move != moves.end() && move->from == location; ++move) reach(move->to);
  }
  return reached;
}

std::string MissingLocation(int location) {
  return "location " + std::to_string(location) + ", which the game does not have";
}

void FindUnreachable(const Database& database, const References& references,
                     std::vector<Finding>& findings) {
  const std::bitset<kNumbers> reached = Reached(database, references);
  for (int location = 0; location < database.header().Numloc; ++location) {
    if (reached[static_cast<std::size_t>(location)]) continue;
    findings.push_back({FindingKind::kUnreachableLocation, location,
                        "no connection and no GOTO reaches it from location 0"});
  }
}

void FindUnusedMessages(const Database& database, const References& references,
                        std::vector<Finding>& findings) {
  for (int message = 0; message < database.header().Nummsg; ++message) {
    if (references.Used(ParameterKind::kMessage, message)) continue;
    findings.push_back({FindingKind::kUnusedMessage, message, "no MESSAGE or MES prints it"});
  }
}

void FindExitsToMissingLocations(const Database& database, std::vector<Finding>& findings) {
  const std::int32_t numloc = database.header().Numloc;
  for (int location = 0; location < numloc; ++location) {
    // Two exits from one location to the same missing place set one bit and give one finding;
    // reading the bits upwards also puts the destinations in order.
    std::bitset<kNumbers> missing;
    for (const Exit exit : database.ExitsOf(location)) {
      if (exit.destination >= numloc) missing.set(static_cast<std::size_t>(exit.destination));
    }
    for (int destination = numloc; destination < static_cast<int>(kNumbers); ++destination) {
      if (!missing[static_cast<std::size_t>(destination)]) continue;
      findings.push_back({FindingKind::kExitToMissingLocation, location,
                          "an exit leads to " + MissingLocation(destination)});
    }
  }
}

void FindObjectsAtMissingLocations(const Database& database, std::vector<Finding>& findings) {
  for (int object = 0; object < database.header().Numobj; ++object) {
    const int at = database.Object(object).initially_at;
    // Some starting values do not stand for a location at all, and comparing those with Numloc
    // would report objects that are in order.
    if (!NamesALocation(at) || at < database.header().Numloc) continue;
    findings.push_back(
        {FindingKind::kObjectAtMissingLocation, object, "starts at " + MissingLocation(at)});
  }
}

}  // namespace

std::string_view FindingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::kUnreachableLocation:
      return "unreachable_location";
    case FindingKind::kUnusedMessage:
      return "unused_message";
    case FindingKind::kExitToMissingLocation:
      return "exit_to_missing_location";
    case FindingKind::kObjectAtMissingLocation:
      return "object_at_missing_location";
  }
  return "";
}

// The order of these calls is the order of the kinds in the result, and each function counts
// upwards, so no sort is needed.
std::vector<Finding> Findings(const Database& database, const References& references) {
  std::vector<Finding> findings;
  FindUnreachable(database, references, findings);
  FindUnusedMessages(database, references, findings);
  FindExitsToMissingLocations(database, findings);
  FindObjectsAtMissingLocations(database, findings);
  return findings;
}

}  // namespace zarnel
