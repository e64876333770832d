// The JSON document's writer: RapidJSON's Writer, streaming onto an Out, so that a document of
// any size is written in memory independent of its size.
#pragma once

#include <rapidjson/writer.h>

#include <string_view>

#include "export/in_place.h"
#include "export/json_stream.h"
#include "output/out.h"

namespace zarnel::exporter {

// RapidJSON's Writer, which also takes a value written straight into the stream, as the raw
// value it is, between BeginRaw() and EndRaw().
class DocumentWriter : public rapidjson::Writer<JsonStream> {
 public:
  explicit DocumentWriter(JsonStream& stream) : Writer(stream) {}
  void BeginRaw(rapidjson::Type type) { Prefix(type); }
  bool EndRaw() { return EndValue(true); }
};

// The document's structure and its values are handed to RapidJSON, which escapes the strings;
// an item of a long list is put in place from pieces that RapidJSON wrote (BeginItem()). Every
// string of a document is ASCII but the snapshot's name, which is checked with Takes() first.
// Once RapidJSON refuses a value, Finish() is false.
class JsonWriter {
 public:
  explicit JsonWriter(Out& out) : out_(out), stream_(out), writer_(stream_) {}

  void StartObject() { Take(writer_.StartObject()); }
  void EndObject() { Take(writer_.EndObject()); }
  void StartArray() { Take(writer_.StartArray()); }
  void EndArray() { Take(writer_.EndArray()); }
  void Key(std::string_view key) { Take(writer_.Key(key.data(), Size(key))); }
  void Int(int value) { Take(writer_.Int(value)); }
  void String(std::string_view text) { Take(writer_.String(text.data(), Size(text))); }

  // An object of the array being written, put in place: after BeginItem() nothing but the
  // pieces put at the place it returns is written, up to EndItem().
  InPlace BeginItem() {
    writer_.BeginRaw(rapidjson::kObjectType);
    return InPlace(out_);
  }
  void EndItem(InPlace& item) {
    item.Done();
    Take(writer_.EndRaw());
  }

  // True when RapidJSON takes text as a string as it is (it is valid UTF-8).
  bool Takes(std::string_view text);

  // True when every value was taken and the document is whole.
  bool Finish() const { return taken_ && writer_.IsComplete(); }

 private:
  static rapidjson::SizeType Size(std::string_view text) {
    return static_cast<rapidjson::SizeType>(text.size());
  }
  void Take(bool taken) { taken_ = taken_ && taken; }

  Out& out_;
  JsonStream stream_;
  DocumentWriter writer_;
  bool taken_ = true;
};

}  // namespace zarnel::exporter
