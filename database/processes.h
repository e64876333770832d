// The process tables, process 0 being the response table: entries of a verb, a noun and a
// list of condacts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "database/condacts.h"
#include "snapshot/spectrum.h"

namespace zarnel {

// One condact of a list: its opcode, its record (none above 107) and its parameter bytes.
struct CondactLine {
  int opcode;
  const Condact* record;
  int count;  // of parameters: the record's, 0 without a record
  std::array<int, 2> parameters;
};

// The condact list of an entry, as a view: condacts from address on, each an opcode and as
// many parameter bytes as its record gives, ended by the byte 255 in the place of an opcode,
// or by a condact that does not lie wholly inside the image.
class CondactList {
 public:
  class iterator {
   public:
    // The walk reads the bytes from address to the top of the image; none if address is
    // outside it.
    iterator(const Spectrum& image, std::int32_t address)
        : rest_(image.Bytes(address, kImageLast + 1)) {
      Read();
    }
    const CondactLine& operator*() const { return line_; }
    iterator& operator++() {
      rest_ = rest_.subspan(static_cast<std::size_t>(1 + line_.count));
      Read();
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const { return !ended_; }

   private:
    void Read() {
      ended_ = rest_.empty() || rest_[0] == kEndOfList;
      if (ended_) return;
      const int opcode = rest_[0];
      const Condact* record = CondactOf(opcode);
      const int count = record != nullptr ? record->parameters : 0;
      // A condact whose last parameter would lie above the image ends the list.
      ended_ = rest_.size() <= static_cast<std::size_t>(count);
      if (ended_) return;
      line_ = {opcode, record, count, {count > 0 ? rest_[1] : 0, count > 1 ? rest_[2] : 0}};
    }

    static constexpr int kEndOfList = 255;  // in the place of an opcode, ends a condact list

    std::span<const std::uint8_t> rest_;
    CondactLine line_{};
    bool ended_ = false;
  };

  CondactList(const Spectrum& image, std::int32_t address) : image_(&image), address_(address) {}
  std::int32_t address() const { return address_; }
  iterator begin() const { return {*image_, address_}; }
  std::default_sentinel_t end() const { return {}; }
  bool empty() const { return !(begin() != end()); }

 private:
  const Spectrum* image_;
  std::int32_t address_;
};

// An entry of a process table: 4 bytes, the verb and noun bytes and the address of its
// condact list.
struct ProcessEntry {
  std::int32_t address;
  int verb;
  int noun;
  CondactList condacts;
};

// One process table, as a view: entries from address on, ended by an entry whose verb byte is
// 0, or by one that does not lie wholly inside the image.
class ProcessTable {
 public:
  static constexpr std::int32_t kEntrySize = 4;

  class iterator {
   public:
    iterator(const Spectrum& image, std::int32_t address)
        : image_(&image), address_(address), rest_(image.Bytes(address, kImageLast + 1)) {}
    ProcessEntry operator*() const {
      if (rest_.size() < kEntrySize) {
        return {address_, image_->Peek(address_), image_->Peek(address_ + 1),
                CondactList(*image_, image_->Dpeek(address_ + 2))};
      }
      return {address_, rest_[0], rest_[1], CondactList(*image_, rest_[2] + 256 * rest_[3])};
    }
    iterator& operator++() {
      address_ += kEntrySize;
      rest_ = rest_.size() < kEntrySize ? rest_.last(0) : rest_.subspan(kEntrySize);
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const {
      return rest_.size() >= kEntrySize && rest_[0] != 0;
    }

   private:
    const Spectrum* image_;
    std::int32_t address_;
    // The bytes from the entry up to the top of the image.
    std::span<const std::uint8_t> rest_;
  };

  ProcessTable(const Spectrum& image, std::int32_t address) : image_(&image), address_(address) {}
  std::int32_t address() const { return address_; }
  iterator begin() const { return {*image_, address_}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  const Spectrum* image_;
  std::int32_t address_;
};

}  // namespace zarnel
