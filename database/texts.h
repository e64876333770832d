// The four text tables (messages, system messages, locations, object names): pointer tables
// to texts stored byte-complemented, packed with the compression tokens.
#pragma once

#include <cstdint>
#include <span>

#include "database/tokens.h"
#include "snapshot/spectrum.h"

namespace zarnel {

// One text, as a view of its stored bytes: from its address up to its end mark (the stored
// byte 0xE0, the value 31), and never past 0xFFEF. A text at an address outside the image, or
// at 0xFFF0 or above, is empty.
class Text {
 public:
  Text(const Spectrum& image, std::int32_t address);

  std::int32_t address() const { return address_; }
  // The stored bytes; each value is the byte's complement.
  std::span<const std::uint8_t> Stored() const { return stored_; }

  // The values of the text as stored, in order: a value from 164 up is a token code.
  class iterator {
   public:
    explicit iterator(const std::uint8_t* at) : at_(at) {}
    int operator*() const { return 255 - *at_; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const iterator& other) const { return at_ != other.at_; }

   private:
    const std::uint8_t* at_;
  };
  iterator begin() const { return iterator(stored_.data()); }
  iterator end() const { return iterator(stored_.data() + stored_.size()); }

 private:
  std::int32_t address_;
  std::span<const std::uint8_t> stored_;
};

// Hands each value a reader sees to see, in order: the values of the text with every token
// code replaced by its characters (each below 128; a token is never expanded further).
template <class See>
void Decode(const Text& text, const Tokens& tokens, See see) {
  for (const int value : text) {
    if (value < kFirstToken) {
      see(value);
      continue;
    }
    for (const char c : tokens.Text(value)) see(static_cast<int>(c));
  }
}

// A table of count texts: count words at address, word k the address of text k.
class TextTable {
 public:
  TextTable(const Spectrum& image, std::int32_t address, std::int32_t count)
      : image_(&image), address_(address), count_(count) {}

  std::int32_t address() const { return address_; }
  std::int32_t count() const { return count_; }
  Text At(std::int32_t k) const { return Text(*image_, image_->Dpeek(address_ + 2 * k)); }

 private:
  const Spectrum* image_;
  std::int32_t address_;
  std::int32_t count_;
};

}  // namespace zarnel
