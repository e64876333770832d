// The listing harness's stream: counts what is written and throws it away, and fails once more
// than its limit has been drained, as a full disk would. A listing ends at its first failed
// write, so that a listing that is only long, not wrong, is given up on after the limit.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "output/out.h"

namespace zarnel::fuzz {

class LimitedOut final : public Out {
 public:
  explicit LimitedOut(std::uint64_t limit) : limit_(limit) {}

 private:
  int Drain(std::string_view bytes) override {
    drained_ += bytes.size();
    return drained_ > limit_ ? EFBIG : 0;
  }

  std::uint64_t limit_;
  std::uint64_t drained_ = 0;
};

}  // namespace zarnel::fuzz
