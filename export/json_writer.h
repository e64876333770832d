// The JSON document's writer: RapidJSON's Writer, streaming onto an Out, so that a document of
// any size is written in memory independent of its size.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstring>
#include <string_view>

#include "output/out.h"

namespace zarnel::exporter {

// RapidJSON's output stream over an Out.
class JsonStream {
 public:
  using Ch = char;
  explicit JsonStream(Out& out) : out_(&out) {}
  void Put(char c) { out_->Char(c); }
  // Whoever owns the Out flushes it and looks at the result.
  void Flush() {}

 private:
  Out* out_;
};

// Every value is handed to RapidJSON, which escapes and validates the strings. Once RapidJSON
// refuses a value, Complete() is false.
class JsonWriter {
 public:
  explicit JsonWriter(Out& out) : out_(out), stream_(out), writer_(stream_) {}

  void StartObject() { Take(writer_.StartObject()); }
  void EndObject() { Take(writer_.EndObject()); }
  void StartArray() { Take(writer_.StartArray()); }
  void EndArray() { Take(writer_.EndArray()); }
  void Key(std::string_view key) { Take(writer_.Key(key.data(), Size(key))); }
  void Int(int value) { Take(writer_.Int(value)); }
  void Bool(bool value) { Take(writer_.Bool(value)); }
  void Null() { Take(writer_.Null()); }
  void String(std::string_view text) { Take(writer_.String(text.data(), Size(text))); }

  // A string of any length, from pieces of ASCII: BeginString(), Append() each piece,
  // EndString(). A string up to kPieceSize characters is handed to RapidJSON whole; a longer
  // one piece by piece, each escaped by RapidJSON.
  void BeginString() {
    used_ = 0;
    pieces_ = false;
  }
  void Append(std::string_view piece) {
    if (piece.size() > kPieceSize - used_) Spill();
    std::memcpy(piece_.data() + used_, piece.data(), piece.size());
    used_ += piece.size();
  }
  void EndString();

  // True when RapidJSON takes text as a string as it is (it is valid UTF-8).
  bool Takes(std::string_view text);

  // True when every value was taken and the document is whole.
  bool Complete() const { return taken_ && writer_.IsComplete(); }

 private:
  using Writer = rapidjson::Writer<JsonStream, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                   rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;
  using PieceWriter =
      rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                        rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;
  static constexpr std::size_t kPieceSize = 1 << 14;  // no piece handed to Append is longer

  static rapidjson::SizeType Size(std::string_view text) {
    return static_cast<rapidjson::SizeType>(text.size());
  }
  void Take(bool taken) { taken_ = taken_ && taken; }
  void Spill();

  Out& out_;
  JsonStream stream_;
  Writer writer_;
  bool taken_ = true;
  std::array<char, kPieceSize> piece_;
  std::size_t used_ = 0;
  bool pieces_ = false;  // the string's opening quote is written, and pieces of it
  rapidjson::StringBuffer escaped_;
  PieceWriter piece_writer_;
};

}  // namespace zarnel::exporter
