// The stream RapidJSON writes the JSON document into: an Out.
#pragma once

#include "output/out.h"

namespace zarnel::exporter {

// RapidJSON's output stream over an Out, which buffers what is written; the owner of the Out
// flushes it and looks at the result.
class JsonStream {
 public:
  using Ch = char;
  explicit JsonStream(Out& out) : out_(out) {}

  void Put(char c) { out_.Char(c); }
  void Flush() {}

 private:
  Out& out_;
};

}  // namespace zarnel::exporter
