/*
 * Judges a database by five checks, each building a text of faults that Judged turns into a Check,
 * where an empty text means the check holds. ColoursInRange and TableAddresses need only the
 * header; Counts, TextEndMarks and CheckOpcodes follow its addresses into the image. CheckDatabase
 * runs all five for a report, while HeaderPasses and PassesEveryCheck stop at the first failure.
 * The opcode check works in two passes: it marks which reached condacts lead to an unknown opcode,
 * then walks one marked list to name the opcode.
 */
#include "database/checks.h"

#include <cstdint>
#include <vector>

#include "database/reached_condacts.h"
#include "output/hex.h"

namespace zarnel {

namespace {

// Adds one fault to a detail: "ink 226, border 9".
void Add(std::string& detail, const std::string& fault) {
  if (!detail.empty()) detail += ", ";
  detail += fault;
}

// The verdict is taken from detail before detail is moved into the result; after the move its
// emptiness would mean nothing. The name is kept as a view, so callers pass string literals.
Check Judged(std::string_view name, std::string detail) {
  const bool ok = detail.empty();
  return {name, ok, std::move(detail)};
}

// Gathers all the colours out of range, not just the first: ink 9 with flash 2 gives "ink 9 (0 to
// 7), flash 2 (0 or 1)".
Check ColoursInRange(const Header& header) {
  const Colours& c = header.colours;
  std::string detail;
  const auto colour = [&detail](std::string_view name, int value) {
    if (value > 7) Add(detail, std::string(name) + " " + std::to_string(value) + " (0 to 7)");
  };
  const auto state = [&detail](std::string_view name, int value) {
    if (value > 1) Add(detail, std::string(name) + " " + std::to_string(value) + " (0 or 1)");
  };
  colour("ink", c.ink);
  colour("paper", c.paper);
  state("flash", c.flash);
  state("bright", c.bright);
  state("inverse", c.inverse);
  colour("border", c.border);
  return Judged("colours", std::move(detail));
}

struct TableAddress {
  std::string_view name;
  std::int32_t address;
};

Check TableAddresses(const Header& h) {
  const TableAddress tables[] = {
      {"tokens", h.Offabreviaturas}, {"processes", h.Offpro},       {"object_names", h.Offobj},
      {"locations", h.Offloc},       {"messages", h.Offmsg},        {"system_messages", h.Offsys},
      {"connections", h.Offcon},     {"vocabulary", h.Offvoc},      {"initially_at", h.Offlobj},
      {"object_words", h.Offwobj},   {"weight_and_type", h.Offxobj}};
  std::string detail;
  for (const TableAddress& table : tables) {
    if (!InImage(table.address))
      Add(detail, std::string(table.name) + " " + AddressHex(table.address));
  }
  // The range is added once, after the last address, and only when there is a fault: any text
  // here, even a bare suffix, would make the check fail.
  if (!detail.empty()) detail += ": outside 0x4000 to 0xFFFF";
  return Judged("table_addresses", std::move(detail));
}

// A table of count entries of size bytes at address, each entry an address when pointers.
struct CountedTable {
  std::string_view name;
  std::int32_t address;
  std::int32_t count;
  // Bytes in one entry. A table with pointers set needs 2 here, because CountFault reads its
  // entries as two-byte addresses, 2 bytes apart.
  std::int32_t size;
  bool pointers;
};

// The first fault of one counted table, or nothing.
std::string CountFault(const Spectrum& image, const CountedTable& table) {
  // An empty table has no last byte: the sum below would give the byte before its start, and a
  // table at 0x4000 would fail for nothing.
  if (table.count == 0) return {};
  // The last byte the table covers: 3 entries of 2 bytes from 0x9000 end at 0x9005.
  const std::int32_t last = table.address + table.count * table.size - 1;
  if (!InImage(table.address, last)) {
    return std::string(table.name) + ": " + std::to_string(table.count) + " entries from " +
           AddressHex(table.address) + " leave the image";
  }
  // Runs only once the whole table is known to lie inside the image, so each address read here is
  // really stored there.
  for (std::int32_t k = 0; table.pointers && k < table.count; ++k) {
    const std::int32_t pointed = image.Dpeek(table.address + 2 * k);
    if (!InImage(pointed)) {
      return std::string(table.name) + " " + std::to_string(k) + " points to " +
             AddressHex(pointed) + ", outside the image";
    }
  }
  return {};
}

Check Counts(const Database& database) {
  const Header& h = database.header();
  // Connections are counted by Numloc, as there is one exit list for each location. The entries of
  // object_words are pairs of word numbers, not addresses, so they are not followed though they
  // too take 2 bytes.
  const CountedTable tables[] = {{"messages", h.Offmsg, h.Nummsg, 2, true},
                                 {"system_messages", h.Offsys, h.Numsys, 2, true},
                                 {"locations", h.Offloc, h.Numloc, 2, true},
                                 {"connections", h.Offcon, h.Numloc, 2, true},
                                 {"object_names", h.Offobj, h.Numobj, 2, true},
                                 {"object_words", h.Offwobj, h.Numobj, 2, false},
                                 {"initially_at", h.Offlobj, h.Numobj, 1, false},
                                 {"weight_and_type", h.Offxobj, h.Numobj, 1, false},
                                 {"processes", h.Offpro, h.Numpro, 2, true}};
  std::string detail;
  for (const CountedTable& table : tables) {
    detail = CountFault(database.image(), table);
    // Stops at the first faulty table, so the detail names one fault only.
    if (!detail.empty()) break;
  }
  return Judged("counts", std::move(detail));
}

// A text ends where its end mark is; a text that reaches 0xFFF0, or lies outside the image,
// has none.
bool HasEndMark(const Text& text) {
  constexpr std::int32_t kTextLimit = 0xFFF0;
  const auto end = text.address() + static_cast<std::int32_t>(text.Stored().size());
  // Both tests are needed: a text that starts below the image could end far under the limit and
  // still have no mark.
  return InImage(text.address()) && end < kTextLimit;
}

struct NamedTable {
  std::string_view label;
  TextTable table;
};

// Walks the four text tables in order and returns at the first text without an end mark, its
// number counted from 0 within its own table.
Check TextEndMarks(const Database& database) {
  const NamedTable tables[] = {{"message", database.Messages()},
                               {"system message", database.SystemMessages()},
                               {"location", database.Locations()},
                               {"object name", database.ObjectNames()}};
  for (const NamedTable& named : tables) {
    for (std::int32_t k = 0; k < named.table.count(); ++k) {
      const Text text = named.table.At(k);
      if (HasEndMark(text)) continue;
      return Judged("text_end_marks", std::string(named.label) + " " + std::to_string(k) + " at " +
                                          AddressHex(text.address()) +
                                          " has no end mark inside the image");
    }
  }
  return Judged("text_end_marks", {});
}

// For each condact reached, by place, whether its list from there holds an opcode without a
// record: from the top down, so that what follows a condact is known before the condact, each
// condact looked at once however many entries share its list.
std::vector<bool> UnknownOpcodeAfter(const Spectrum& image, const ReachedCondacts& reached) {
  std::vector<bool> unknown_after(reached.addresses.size());
  // The index is unsigned, so it is tested before it is lowered; with no condacts reached the loop
  // does not run.
  for (std::size_t k = reached.addresses.size(); k-- > 0;) {
    const std::int32_t next = reached.next[k];
    if (next == 0) continue;  // the end of its list
    // A condact is marked when its own opcode has no record or when the one after it is marked.
    // With an unknown opcode at place 5 and place 4 leading to it, 5 is marked first and 4 takes
    // the mark from it. InImage comes before PlaceOf because a list can run off the top of the
    // image, where no place exists.
    unknown_after[k] = CondactOf(image.Peek(reached.addresses[k])) == nullptr ||
                       (InImage(next) && unknown_after[reached.PlaceOf(next)]);
  }
  return unknown_after;
}

// The fault of an entry whose list holds an opcode without a record: the first such opcode.
Check UnknownOpcode(int process, int entry_number, const CondactList& list,
                    std::int64_t& looked_at) {
  std::string detail;
  for (const CondactLine& line : list) {
    // Counted before the test, so the unknown opcode itself is included.
    ++looked_at;
    if (line.record != nullptr) continue;
    detail = "process " + std::to_string(process) + ", entry " + std::to_string(entry_number) +
             ": opcode " + std::to_string(line.opcode) + " (0 to 107)";
    break;
  }
  return Judged("opcodes", std::move(detail));
}

}  // namespace

Check CheckOpcodes(const Database& database, std::int64_t* condacts_looked_at) {
  const ReachedCondacts reached = ReachCondacts(database);
  // Starts with one look for each position reached, from the marking pass; UnknownOpcode adds the
  // condacts it walks. With 500 positions and the fault third in its list, the total is 503.
  std::int64_t looked_at = static_cast<std::int64_t>(reached.addresses.size());
  const std::vector<bool> unknown_after = UnknownOpcodeAfter(database.image(), reached);
  Check check = Judged("opcodes", {});
  // The break below leaves only the entries of one process; the test of check.ok is what ends the
  // walk over processes.
  for (std::int32_t p = 0; p < database.header().Numpro && check.ok; ++p) {
    int entry_number = 0;
    for (const ProcessEntry entry : database.Process(p)) {
      const std::int32_t list = entry.condacts.address();
      // One lookup settles a whole list, so lists without a fault are not walked again here.
      if (InImage(list) && unknown_after[reached.PlaceOf(list)]) {
        check = UnknownOpcode(p, entry_number, entry.condacts, looked_at);
        break;
      }
      ++entry_number;
    }
  }
  if (condacts_looked_at != nullptr) *condacts_looked_at = looked_at;
  return check;
}

// Runs all five even when an early one fails, so the report has a verdict for each, in the order
// the header gives.
Checks CheckDatabase(const Database& database) {
  const Header& header = database.header();
  return {ColoursInRange(header), TableAddresses(header), Counts(database), TextEndMarks(database),
          CheckOpcodes(database)};
}

bool Plausible(const Checks& checks) {
  for (const Check& check : checks) {
    if (!check.ok) return false;
  }
  return true;
}

bool HeaderPasses(const Header& header) {
  return ColoursInRange(header).ok && TableAddresses(header).ok;
}

// The && chain puts the header checks first, which only compare numbers, and the walk over the
// condacts last, so most work is skipped when an early check fails.
bool PassesEveryCheck(const Database& database) {
  return HeaderPasses(database.header()) && Counts(database).ok && TextEndMarks(database).ok &&
         CheckOpcodes(database).ok;
}

}  // namespace zarnel
