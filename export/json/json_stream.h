// The stream RapidJSON writes the JSON document into: an adapter that hands each character to
// an Out, whose buffer is the only one. A buffer of its own here, filled unchecked after
// RapidJSON's reservations, once bought a third of a run; measured again against this adapter
// it cost instructions instead (callgrind: 31.5 against 29.6 million for the maximal game's
// document, 4.23 against 3.94 billion for the worst case's, 306 against 301 million for an
// archive run over 100 files), for the same bytes.
#pragma once

#include <cstdint>

#include "output/out.h"

namespace zarnel::exporter {

class JsonStream {
 public:
  using Ch = char;

  explicit JsonStream(Out& out) : out_(out), start_(out.Bytes()) {}

  void Put(char c) { out_.Char(c); }
  void Flush() {}  // the Out's owner flushes it
  // The characters put so far.
  std::uint64_t Bytes() const { return out_.Bytes() - start_; }

 private:
  Out& out_;
  std::uint64_t start_;
};

}  // namespace zarnel::exporter
