// The process tables, process 0 being the response table: entries of a verb, a noun and a
// list of condacts.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>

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
    iterator(const Spectrum& image, std::int32_t address);
    const CondactLine& operator*() const { return line_; }
    iterator& operator++();
    bool operator!=(std::default_sentinel_t) const { return !ended_; }

   private:
    void Read();

    const Spectrum* image_;
    std::int32_t address_;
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
    iterator(const Spectrum& image, std::int32_t address) : image_(&image), address_(address) {}
    ProcessEntry operator*() const;
    iterator& operator++() {
      address_ += kEntrySize;
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const {
      return InImage(address_, address_ + kEntrySize - 1) && image_->Peek(address_) != 0;
    }

   private:
    const Spectrum* image_;
    std::int32_t address_;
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
