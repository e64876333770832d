// The connections: for each location, the list of its exits.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>

#include "snapshot/spectrum.h"

namespace zarnel {

// An exit: the word that leads out, and the location it leads to.
struct Exit {
  int word;
  int destination;
};

// The exits of one location, as a view of its list: pairs of bytes (word number, destination)
// from address on, ended by a word number of 255, or by a pair that does not lie wholly inside
// the image.
class Exits {
 public:
  class iterator {
   public:
    iterator(const Spectrum& image, std::int32_t address)
        : image_(&image), address_(address), rest_(image.Bytes(address, kImageLast + 1)) {}
    Exit operator*() const {
      if (rest_.size() < 2) return {image_->Peek(address_), image_->Peek(address_ + 1)};
      return {rest_[0], rest_[1]};
    }
    iterator& operator++() {
      address_ += 2;
      rest_ = rest_.size() < 2 ? rest_.last(0) : rest_.subspan(2);
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const { return rest_.size() >= 2 && rest_[0] != 255; }

   private:
    const Spectrum* image_;
    std::int32_t address_;
    // The bytes from the pair up to the top of the image.
    std::span<const std::uint8_t> rest_;
  };

  Exits(const Spectrum& image, std::int32_t address) : image_(image), address_(address) {}
  iterator begin() const { return {image_, address_}; }
  std::default_sentinel_t end() const { return {}; }
  bool empty() const { return !(begin() != end()); }

 private:
  const Spectrum& image_;
  std::int32_t address_;
};

}  // namespace zarnel
