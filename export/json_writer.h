// The JSON document's writer: RapidJSON's Writer, streaming onto an Out, so that a document of
// any size is written in memory independent of its size.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "export/json_key.h"
#include "export/json_stream.h"
#include "output/out.h"

namespace zarnel::exporter {

// RapidJSON's Writer, and values it has written before (keys, numbers, names) written again
// in one piece, as the raw values they are.
class DocumentWriter : public rapidjson::Writer<JsonStream> {
 public:
  explicit DocumentWriter(JsonStream& stream) : Writer(stream) {}
  using Writer::Key;
  // Inlined, as a document has a key for every value but the codes.
  [[gnu::always_inline]] bool Key(const JsonKey& key) {
    Prefix(rapidjson::kStringType);
    os_->Block(key.quoted(), key.size());
    return EndValue(true);
  }
  template <std::size_t N>
  [[gnu::always_inline]] bool Raw(const char (&json)[N], std::size_t size, rapidjson::Type type) {
    Prefix(type);
    os_->Block(json, size);
    return EndValue(true);
  }
  bool Raw(std::string_view json, rapidjson::Type type) {
    Prefix(type);
    os_->Text(json);
    return EndValue(true);
  }
};

// Every value is handed to RapidJSON, which escapes the strings. Every string of a document is
// ASCII but the snapshot's name, which is checked with Takes() first; a string written in
// pieces is validated as it is escaped. Once RapidJSON refuses a value, Finish() is false.
class JsonWriter {
 public:
  explicit JsonWriter(Out& out);

  void StartObject() { Take(writer_.StartObject()); }
  void EndObject() { Take(writer_.EndObject()); }
  void StartArray() { Take(writer_.StartArray()); }
  void EndArray() { Take(writer_.EndArray()); }
  [[gnu::always_inline]] void Key(const JsonKey& key) { Take(writer_.Key(key)); }
  // A number; most are bytes, written as RapidJSON wrote them when the writer was made.
  void Int(int value) {
    if (value >= 0 && value < static_cast<int>(bytes_.size())) {
      const Number& number = bytes_[static_cast<std::size_t>(value)];
      Take(writer_.Raw(number.text, number.size, rapidjson::kNumberType));
    } else {
      Take(writer_.Int(value));
    }
  }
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
    std::size_t used = used_;  // kept in a register: a char read may alias any member
    for (const char c : piece) piece_[used++] = static_cast<char8_t>(c);
    used_ = used;
  }
  void EndString();

  // True when RapidJSON takes text as a string as it is (it is valid UTF-8).
  bool Takes(std::string_view text);

  // A string as RapidJSON writes it, quotes and escapes, made once to be written many times
  // with Prepared().
  std::string Prepare(std::string_view text);
  void Prepared(const std::string& json) { Take(writer_.Raw(json, rapidjson::kStringType)); }

  // Hands everything written to the Out. True when every value was taken and the document is
  // whole.
  bool Finish() {
    stream_.Flush();
    return taken_ && writer_.IsComplete();
  }

 private:
  struct Number {
    char text[4];
    std::size_t size;
  };
  using PieceWriter =
      rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>,
                        rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;
  static constexpr std::size_t kPieceSize = 1 << 13;  // no piece handed to Append is longer

  static rapidjson::SizeType Size(std::string_view text) {
    return static_cast<rapidjson::SizeType>(text.size());
  }
  void Take(bool taken) { taken_ = taken_ && taken; }
  const char* Piece() const { return reinterpret_cast<const char*>(piece_.data()); }
  void Spill();

  JsonStream stream_;
  DocumentWriter writer_;
  bool taken_ = true;
  std::array<char8_t, kPieceSize> piece_;  // see JsonStream
  std::size_t used_ = 0;
  bool pieces_ = false;  // the string's opening quote is written, and pieces of it
  rapidjson::StringBuffer escaped_;
  PieceWriter piece_writer_;
  std::array<Number, 256> bytes_;
};

}  // namespace zarnel::exporter
