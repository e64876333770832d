// The four text tables (messages, system messages, locations, object names): pointer tables
// to texts stored byte-complemented, packed with the compression tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "database/tokens.h"
#include "snapshot/spectrum.h"

namespace zarnel {

// One text, as a view of its stored bytes: from its address up to its end mark (the stored
// byte 0xE0, the value 31), and never past 0xFFEF. A text at an address outside the image, or
// at 0xFFF0 or above, is empty.
class Text {
 public:
  Text(const Spectrum& image, std::int32_t address)
      : address_(address), stored_(UpToEndMark(image.Bytes(address, kTextLimit))) {}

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
  static constexpr std::uint8_t kEndOfText = 0xE0;  // the stored form of the value 31
  // No byte from here up is ever part of a text, whatever it holds.
  static constexpr std::int32_t kTextLimit = 0xFFF0;

  // rest up to its first end mark, or all of it.
  static std::span<const std::uint8_t> UpToEndMark(std::span<const std::uint8_t> rest) {
    if (rest.empty()) return rest;  // which may hold no pointer at all, for memchr
    const void* mark = std::memchr(rest.data(), kEndOfText, rest.size());
    if (mark == nullptr) return rest;
    return rest.first(
        static_cast<std::size_t>(static_cast<const std::uint8_t*>(mark) - rest.data()));
  }

  std::int32_t address_;
  std::span<const std::uint8_t> stored_;
};

// Hands each value a reader sees to see, in order: the values of the text with every token
// code replaced by its characters (each below 128; a token is never expanded further). A see
// that returns a bool ends the decoding with its first false, so that a reader that wants the
// start of a text does not pay for the whole of it.
template <class See>
void Decode(const Text& text, const Tokens& tokens, See see) {
  const auto go_on = [&see](int value) {
    if constexpr (std::is_same_v<decltype(see(value)), bool>) {
      return see(value);
    } else {
      see(value);
      return true;
    }
  };
  for (const int value : text) {
    if (value < kFirstToken) {
      if (!go_on(value)) return;
      continue;
    }
    for (const char c : tokens.Text(value)) {
      if (!go_on(static_cast<int>(c))) return;
    }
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
