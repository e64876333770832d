// Test kit: bytes that do not compress and follow no pattern, the same on every machine
// (xorshift32).
#pragma once

#include <cstdint>

namespace zarnel::kit {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  std::uint8_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<std::uint8_t>(state_ >> 24);
  }

 private:
  std::uint32_t state_;
};

}  // namespace zarnel::kit
