// The JSON document's writer: RapidJSON's Writer, streaming onto an Out, so that a document of
// any size is written in memory independent of its size.
#pragma once

#include <rapidjson/writer.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "export/json/json_stream.h"
#include "output/out.h"

namespace zarnel::exporter {

// Hands each value of the document to RapidJSON, which writes it and escapes the strings. Every
// string of a document is ASCII but the snapshot's name, which is checked with Takes() first.
// Once RapidJSON refuses a value, Finish() is false.
class JsonWriter {
 public:
  explicit JsonWriter(Out& out) : stream_(out), writer_(stream_) {}

  void StartObject() { Take(writer_.StartObject()); }
  void EndObject() { Take(writer_.EndObject()); }
  void StartArray() { Take(writer_.StartArray()); }
  void EndArray() { Take(writer_.EndArray()); }
  void Key(std::string_view key) {
    if (Fits(key)) Take(writer_.Key(key.data(), Size(key)));
  }
  void String(std::string_view text) {
    if (Fits(text)) Take(writer_.String(text.data(), Size(text)));
  }
  void Int(int value) { Take(writer_.Int(value)); }
  void Int64(std::int64_t value) { Take(writer_.Int64(value)); }
  void Bool(bool value) { Take(writer_.Bool(value)); }
  void Null() { Take(writer_.Null()); }

  // True when RapidJSON takes text as a string as it is (it is valid UTF-8).
  static bool Takes(std::string_view text);

  // A name from outside the database (a path, a message that names one) as the JSON writes it:
  // as it is when it is valid UTF-8, else with each byte outside 32 to 126 as {value}; an open
  // brace as {123} either way, so that the name's bytes can be told again.
  static std::string NameText(std::string_view name);

  // The characters of the document written so far.
  std::uint64_t Bytes() const { return stream_.Bytes(); }

  // True when every value was taken and the document is whole; what was written is in the Out.
  bool Finish() {
    stream_.Flush();
    return taken_ && writer_.IsComplete();
  }

 private:
  // RapidJSON takes a string of at most this many bytes; a longer one is refused. No text of a
  // database comes near: the longest, 49,136 stored bytes (0x4000 to 0xFFEF) each a token of 255
  // characters each written {127}, has 62.6 million.
  static constexpr std::size_t kLongestString = std::numeric_limits<rapidjson::SizeType>::max();
  bool Fits(std::string_view text) {
    const bool fits = text.size() <= kLongestString;
    Take(fits);
    return fits;
  }
  static rapidjson::SizeType Size(std::string_view text) {
    return static_cast<rapidjson::SizeType>(text.size());
  }
  void Take(bool taken) { taken_ = taken_ && taken; }

  JsonStream stream_;
  rapidjson::Writer<JsonStream> writer_;
  bool taken_ = true;
};

}  // namespace zarnel::exporter
