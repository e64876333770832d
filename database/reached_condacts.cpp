#include "database/reached_condacts.h"

#include <algorithm>

namespace zarnel {

namespace {

constexpr int kEndOfList = 255;  // in the place of an opcode

// The address of the condact after the one at address, or 0 when the one at address ends its
// list.
std::int32_t NextCondact(const Spectrum& image, std::int32_t address) {
  const int opcode = image.Peek(address);
  if (opcode == kEndOfList) return 0;
  const Condact* record = CondactOf(opcode);
  const int count = record != nullptr ? record->parameters : 0;
  if (!InImage(address, address + count)) return 0;
  return address + 1 + count;
}

}  // namespace

ReachedCondacts ReachCondacts(const Database& database) {
  ReachedCondacts reached{std::vector<std::int32_t>(kImageSize), std::vector<bool>(kImageSize), {}};
  for (std::int32_t p = 0; p < database.header().Numpro; ++p) {
    for (const ProcessEntry entry : database.Process(p)) {
      for (std::int32_t at = entry.condacts.address(); InImage(at) && !reached.is[ReachedIndex(at)];
           at = reached.next[ReachedIndex(at)]) {
        reached.is[ReachedIndex(at)] = true;
        reached.next[ReachedIndex(at)] = NextCondact(database.image(), at);
        reached.addresses.push_back(at);
      }
    }
  }
  std::sort(reached.addresses.begin(), reached.addresses.end());
  return reached;
}

}  // namespace zarnel
