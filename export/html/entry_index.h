// The entries of the process tables by their verb byte and by their noun byte.
//
// A crafted image can give every process the same long table, so that the entries to list are
// many times what the image holds. What is kept is bounded by the image: the address of each
// entry once, under its verb byte and its noun byte, and where each process table starts and
// ends. The entries of a byte are found again, process by process, when they are asked for.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "database/database.h"

namespace zarnel::exporter::html {

// An entry of a process table: the process, and the entry's index in it (0 first).
struct EntryPlace {
  int process;
  int entry;
};

class EntryIndex {
 public:
  explicit EntryIndex(const Database& database);

  // Hands each entry whose verb byte, or noun byte, is value to see, by process and then by
  // entry ascending.
  template <class See>
  void EachWithVerb(int value, See see) const {
    Each(by_verb_[static_cast<std::size_t>(value)], see);
  }
  template <class See>
  void EachWithNoun(int value, See see) const {
    Each(by_noun_[static_cast<std::size_t>(value)], see);
  }
  bool AnyWithVerb(int value) const { return !by_verb_[static_cast<std::size_t>(value)].empty(); }

 private:
  // A process table: the address of its first entry, and of the entry that ends it.
  struct Table {
    std::int32_t first;
    std::int32_t end;
  };

  template <class See>
  void Each(const std::vector<std::int32_t>& addresses, See see) const;

  std::vector<Table> tables_;  // for each process
  // For each byte value, the address of every entry with that verb byte, and with that noun
  // byte, ascending.
  std::array<std::vector<std::int32_t>, 256> by_verb_, by_noun_;
};

// The entries of a process are the addresses from its first entry up to its end, a whole
// number of entries from the first.
template <class See>
void EntryIndex::Each(const std::vector<std::int32_t>& addresses, See see) const {
  if (addresses.empty()) return;
  for (std::size_t p = 0; p < tables_.size(); ++p) {
    const Table& table = tables_[p];
    if (table.end <= addresses.front() || table.first > addresses.back()) continue;
    auto at = std::lower_bound(addresses.begin(), addresses.end(), table.first);
    for (; at != addresses.end() && *at < table.end; ++at) {
      const std::int32_t offset = *at - table.first;
      if (offset % ProcessTable::kEntrySize != 0) continue;
      if (!see(EntryPlace{static_cast<int>(p), offset / ProcessTable::kEntrySize})) return;
    }
  }
}

}  // namespace zarnel::exporter::html
