// The stream RapidJSON writes the JSON document into: an Out.
#pragma once

#include "output/out.h"

namespace zarnel::exporter {

// RapidJSON's output stream over an Out, which buffers what is written; the owner of the Out
// flushes it and looks at the result.
//
// RapidJSON's own PutReserve and PutUnsafe serve, which reserve nothing and Put each character.
// A stream that reserved room in a buffer of its own and then wrote unchecked was measured on the
// maximal game's whole run (callgrind, statically linked): 0.9 million instructions fewer out of
// 12 million. It would have to hold RapidJSON's reservation for the longest string whole, six
// bytes a character: 376 MB for the longest text an image can hold.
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
