// A stream that writes nowhere but memory, for tests, fuzzers and benchmarks; the program itself
// never uses it. DiscardOut comes with it, for the same users.
#pragma once

#include <string>

#include "output/discard_out.h"
#include "output/out.h"

namespace zarnel {

// Keeps everything written.
class MemoryOut final : public Out {
 public:
  // Everything written so far.
  const std::string& Contents() {
    Flush();
    return contents_;
  }

 private:
  int Drain(std::string_view bytes) override {
    contents_.append(bytes);
    return 0;
  }

  std::string contents_;
};

}  // namespace zarnel
