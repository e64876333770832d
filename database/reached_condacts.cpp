#include "database/reached_condacts.h"

namespace zarnel {

namespace {

constexpr int kEndOfList = 255;  // in the place of an opcode

std::size_t IndexOf(std::int32_t address) {
  return static_cast<std::size_t>(address - kImageFirst);
}

// The address of the condact after the one at address; 0 when the one at address ends its
// list, being the byte 255 or a condact that does not lie wholly inside the image. The address
// after the last condact of the image is 0x10000, outside it.
std::int32_t NextCondact(const Spectrum& image, std::int32_t address) {
  const int opcode = image.Peek(address);
  if (opcode == kEndOfList) return 0;
  const Condact* record = CondactOf(opcode);
  const int count = record != nullptr ? record->parameters : 0;
  if (!InImage(address, address + count)) return 0;
  return address + 1 + count;
}

}  // namespace

// A walk stops where an earlier one went on.
ReachedCondacts ReachCondacts(const Database& database) {
  const Spectrum& image = database.image();
  ReachedCondacts reached;
  reached.place.assign(kImageSize, ReachedCondacts::kNotReached);
  for (std::int32_t p = 0; p < database.header().Numpro; ++p) {
    for (const ProcessEntry entry : database.Process(p)) {
      for (std::int32_t at = entry.condacts.address();
           InImage(at) && reached.place[IndexOf(at)] == ReachedCondacts::kNotReached;
           at = NextCondact(image, at)) {
        reached.place[IndexOf(at)] = 0;
      }
    }
  }
  // The image read upwards gives the addresses in order, without sorting them.
  for (std::int32_t at = kImageFirst; InImage(at); ++at) {
    if (reached.place[IndexOf(at)] == ReachedCondacts::kNotReached) continue;
    reached.place[IndexOf(at)] = static_cast<std::uint16_t>(reached.addresses.size());
    reached.addresses.push_back(at);
    reached.next.push_back(NextCondact(image, at));
  }
  return reached;
}

}  // namespace zarnel
