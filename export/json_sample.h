// Pieces of JSON as RapidJSON's Writer writes them, cut from samples.
//
// The document is put together from pieces recorded here: each one is cut from a sample that
// RapidJSON wrote call by call, in the place the piece takes in the document, so that every
// byte of the document is one that RapidJSON wrote there. A piece holds the separator that
// RapidJSON writes before a value (":" after a key, "," after an element) with the value.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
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

// A piece longer than the slot made for it: a fault of the program, since each slot is sized
// for the longest piece it takes, whatever the database holds. The document is then refused
// rather than written wrong.
class PieceTooLong : public std::length_error {
 public:
  PieceTooLong() : std::length_error("a piece of the JSON document is longer than its slot") {}
};

// A piece in a slot of N bytes.
template <std::size_t N>
Piece<N> SlotOf(std::string_view piece) {
  if (piece.size() > N) throw PieceTooLong();
  return Piece<N>::Of(piece);
}

// A piece made of pieces, each moved with its whole slot, in a slot of N bytes.
template <std::size_t N>
class Joined {
 public:
  static constexpr std::size_t kLongestPart = 32;  // the slot of a part

  template <std::size_t M>
  Joined& operator<<(const Piece<M>& part) {
    static_assert(M <= kLongestPart);
    if (part.size > N - size_) throw PieceTooLong();
    std::memcpy(text_.data() + size_, part.text.data(), M);
    size_ += part.size;
    return *this;
  }
  Piece<N> piece() const {
    Piece<N> whole;
    std::memcpy(whole.text.data(), text_.data(), N);
    whole.size = static_cast<std::uint8_t>(size_);
    return whole;
  }

 private:
  std::array<char, N + kLongestPart> text_;
  std::size_t size_ = 0;
};

}  // namespace zarnel::exporter
