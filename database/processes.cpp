/*
 * Decodes process entries and their condacts on demand: an entry yields a view of its list, and
 * each step along that list goes through Read, which fills line_ or sets ended_.
 */
#include "database/processes.h"

namespace zarnel {

namespace {
constexpr int kEndOfList = 255;  // in the place of an opcode, ends a condact list
}  // namespace

CondactList::iterator::iterator(const Spectrum& image, std::int32_t address)
    : image_(&image), address_(address) {
  Read();
}

CondactList::iterator& CondactList::iterator::operator++() {
  // Needs the count of the condact being left, so it comes before Read replaces line_.
  address_ += 1 + line_.count;
  Read();
  return *this;
}

void CondactList::iterator::Read() {
  const int opcode = image_->Peek(address_);
  const Condact* record = CondactOf(opcode);
  const int count = record != nullptr ? record->parameters : 0;
  // An opcode at 0xFFFE with two parameters would reach 0x10000, outside the image, so the list
  // ends there.
  ended_ = opcode == kEndOfList || !InImage(address_, address_ + count);
  if (ended_) return;
  line_ = {opcode, record, count, {0, 0}};
  for (int i = 0; i < count; ++i) line_.parameters[i] = image_->Peek(address_ + 1 + i);
}

ProcessEntry ProcessTable::iterator::operator*() const {
  return {address_, image_->Peek(address_), image_->Peek(address_ + 1),
          CondactList(*image_, image_->Dpeek(address_ + 2))};
}

}  // namespace zarnel
