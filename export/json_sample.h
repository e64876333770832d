// Pieces of JSON as RapidJSON's Writer writes them, cut from samples.
//
// The document is put together from pieces recorded here: each one is cut from a sample that
// RapidJSON wrote call by call, in the place the piece takes in the document, so that every
// byte of the document is one that RapidJSON wrote there. A piece holds the separator that
// RapidJSON writes before a value (":" after a key, "," after an element) with the value.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cassert>
#include <cstddef>
#include <string_view>

#include "listing/pieces.h"

namespace zarnel::exporter {

class JsonSample {
 public:
  using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

  // Where a value is written, which decides the separator before it.
  enum class Place {
    kMember,  // after a key: ":7"
    kFirst,   // first in an array: "7"
    kLater,   // after another element: ",7"
  };

  JsonSample() : writer_(buffer_) {}
  JsonSample(const JsonSample&) = delete;
  JsonSample& operator=(const JsonSample&) = delete;

  // A new sample: the writer as at the start of a document.
  Writer& Begin() {
    buffer_.Clear();
    writer_.Reset(buffer_);
    cut_ = 0;
    return writer_;
  }
  // A new sample whose next value is written in place.
  Writer& Begin(Place place) {
    Writer& writer = Begin();
    if (place == Place::kMember) {
      writer.StartObject();
      writer.Key("key");
    } else {
      writer.StartArray();
      if (place == Place::kLater) writer.Null();
    }
    Cut();
    return writer;
  }
  // What the writer wrote since the last cut, or since the sample began. The view holds until
  // the writer writes again.
  std::string_view Cut() {
    const std::size_t size = buffer_.GetSize();
    const std::string_view piece(buffer_.GetString() + cut_, size - cut_);
    cut_ = size;
    return piece;
  }
  // What write writes, as a value in place.
  template <class Write>
  std::string_view Value(Place place, Write write) {
    write(Begin(place));
    return Cut();
  }

 private:
  rapidjson::StringBuffer buffer_;
  Writer writer_;
  std::size_t cut_ = 0;
};

// A piece in a slot of N bytes. Every piece fits its slot whatever the database holds: each
// slot is sized for the longest piece it takes.
template <std::size_t N>
Piece<N> SlotOf(std::string_view piece) {
  assert(piece.size() <= N);
  return Piece<N>::Of(piece);
}

}  // namespace zarnel::exporter
