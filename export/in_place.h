// Pieces of a document put straight into a stream's buffer.
#pragma once

#include <cstddef>
#include <string_view>

#include "listing/pieces.h"
#include "output/out.h"

namespace zarnel::exporter {

// Puts pieces kept in fixed slots straight into an Out's buffer (see Out::Room): each piece
// moves with its whole slot, and whenever the room left may not take a slot, what is written
// is handed to the stream and a new room begins. Nothing else may write to the stream until
// Done().
class InPlace {
 public:
  explicit InPlace(Out& out) : out_(out) { Renew(); }

  template <std::size_t N>
  [[gnu::always_inline]] void Put(const Piece<N>& piece) {
    static_assert(N <= Out::kRoom);
    if (static_cast<std::size_t>(end_ - at_) < N) Flush();
    at_ = zarnel::Put(at_, piece);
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
