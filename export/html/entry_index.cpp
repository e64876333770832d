/*
 * Builds the index in two passes: the process tables mark their entries' addresses and record
 * where they end, then a sweep of the image files each marked address under its verb and noun
 * bytes. Sweeping upwards leaves every list sorted, as the binary search in Each needs.
 */
#include "export/html/entry_index.h"

#include <algorithm>
#include <vector>

namespace zarnel::exporter::html {

EntryIndex::EntryIndex(const Database& database) {
  const std::int32_t numpro = database.header().Numpro;
  // Each address that starts an entry of some table, marked once however many tables hold it.
  std::vector<bool> is_entry(kImageLast + 1, false);
  tables_.reserve(static_cast<std::size_t>(numpro));
  for (std::int32_t p = 0; p < numpro; ++p) {
    const ProcessTable table = database.Process(p);
    // An empty table ends where it starts, so no address falls inside it.
    std::int32_t end = table.address();
    for (const ProcessEntry entry : table) {
      is_entry[static_cast<std::size_t>(entry.address)] = true;
      end = entry.address + ProcessTable::kEntrySize;
    }
    tables_.push_back({table.address(), end});
  }
  const Spectrum& image = database.image();
  for (std::int32_t address = kImageFirst; address <= kImageLast; ++address) {
    if (!is_entry[static_cast<std::size_t>(address)]) continue;
    by_verb_[static_cast<std::size_t>(image.Peek(address))].push_back(address);
    by_noun_[static_cast<std::size_t>(image.Peek(address + 1))].push_back(address);
  }
}

}  // namespace zarnel::exporter::html
