// Streams that write nowhere but memory, for tests, fuzzers and benchmarks; the program itself
// never uses them.
#pragma once

#include <string>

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

// Counts what is written (Bytes()) and throws it away.
class DiscardOut final : public Out {
 private:
  int Drain(std::string_view) override { return 0; }
};

}  // namespace zarnel
