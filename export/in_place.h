// Pieces of a document put straight into a stream's buffer.
#pragma once

#include <cstddef>
#include <string_view>

#include "listing/pieces.h"
#include "output/out.h"

namespace zarnel::exporter {

// Puts pieces kept in fixed slots straight into an Out's buffer (see Out::Room), a group of
// pieces at a time: Room(size) is where the group goes, with room for size bytes of slots, and
// Advance() keeps the group up to where it ends. The place is a local variable of the writer
// while it puts a group, so that it stays in a register. Nothing else may write to the stream
// until Done().
//
//   char* at = item.Room(2 * Piece<16>::kSlot);
//   at = Put(at, glue);
//   at = Put(at, number);
//   item.Advance(at);
class InPlace {
 public:
  explicit InPlace(Out& out) : out_(out) { Renew(); }

  // Where the next piece goes, with at least size bytes of room (size at most Out::kRoom).
  [[gnu::always_inline]] char* Room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) Flush();
    return at_;
  }
  void Advance(char* end) { at_ = end; }
  template <std::size_t N>
  void Put(const Piece<N>& piece) {
    static_assert(N <= Out::kRoom);
    Advance(zarnel::Put(Room(N), piece));
  }
  // A piece of any length.
  void Text(std::string_view text) {
    out_.Advance(at_);
    out_.Text(text);
    Renew();
  }
  // Hands what is written to the stream.
  void Done() { out_.Advance(at_); }

 private:
  void Renew() {
    at_ = out_.Room();
    end_ = at_ + Out::kRoom;
  }
  [[gnu::noinline]] void Flush() {
    out_.Advance(at_);
    Renew();
  }

  Out& out_;
  char* at_;
  const char* end_;
};

}  // namespace zarnel::exporter
