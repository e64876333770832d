// The JSON document's writer: RapidJSON's Writer, streaming onto an Out, so that a document of
// any size is written in memory independent of its size.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "output/out.h"

namespace zarnel::exporter {

// RapidJSON's output stream over an Out, with a buffer of its own that RapidJSON reserves room
// in before it writes a value (PutReserve), so that it then writes character after character
// unchecked (PutUnsafe). The buffer holds char8_t, which unlike char aliases nothing else: a
// character stored does not make the compiler load the stream's own fields again.
class JsonStream {
 public:
  using Ch = char;
  explicit JsonStream(Out& out) : out_(out), buffer_(kCapacity) {}

  void Put(char c) {
    if (used_ == buffer_.size()) Spill();
    buffer_[used_++] = static_cast<char8_t>(c);
  }
  // Room for count more characters.
  void Reserve(std::size_t count) {
    if (count > buffer_.size() - used_) MakeRoom(count);
  }
  void PutUnsafe(char c) { buffer_[used_++] = static_cast<char8_t>(c); }
  void Text(std::string_view text) {
    Reserve(text.size());
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  // The first size bytes of a block of a fixed length, copied whole in one move: the bytes past
  // size are overwritten by what follows.
  template <std::size_t N>
  [[gnu::always_inline]] void Block(const char (&bytes)[N], std::size_t size) {
    Reserve(N);
    std::memcpy(buffer_.data() + used_, bytes, N);
    used_ += size;
  }
  // Hands what the buffer holds to the Out, whose owner flushes it and looks at the result.
  void Flush() { Spill(); }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;

  void Spill() {
    out_.Text({reinterpret_cast<const char*>(buffer_.data()), used_});
    used_ = 0;
  }
  // A string longer than the buffer can hold (a snapshot's name, say) makes it grow.
  void MakeRoom(std::size_t count) {
    Spill();
    if (count > buffer_.size()) buffer_.resize(count);
  }

  Out& out_;
  std::vector<char8_t> buffer_;
  std::size_t used_ = 0;
};

inline void PutReserve(JsonStream& stream, std::size_t count) {
  stream.Reserve(count);
}
inline void PutUnsafe(JsonStream& stream, char c) {
  stream.PutUnsafe(c);
}

// A key of the document, quoted when the program is compiled: keys are made of lower-case
// letters and underscores only, which JSON never escapes, so RapidJSON writes each as the raw
// value it is and spends no time looking for escapes. "number"_key.
class JsonKey {
 public:
  consteval JsonKey(const char* name, std::size_t size) : quoted_(), size_(size + 2) {
    if (size + 2 > sizeof(quoted_)) throw "a key of the document is too long";
    quoted_[0] = '"';
    for (std::size_t i = 0; i < size; ++i) {
      if (!((name[i] >= 'a' && name[i] <= 'z') || name[i] == '_')) {
        throw "a key of the document is made of a to z and _";
      }
      quoted_[i + 1] = name[i];
    }
    quoted_[size + 1] = '"';
  }
  const char (&quoted() const)[24] { return quoted_; }
  std::size_t size() const { return size_; }

 private:
  char quoted_[24];
  std::size_t size_;
};

// A string literal as a template argument.
template <std::size_t N>
struct KeyName {
  consteval KeyName(const char (&name)[N]) { std::copy_n(name, N, text); }
  char text[N];
};

// Each key once, in read-only memory.
template <KeyName name>
inline constexpr JsonKey kJsonKey(name.text, sizeof(name.text) - 1);

template <KeyName name>
constexpr const JsonKey& operator""_key() {
  return kJsonKey<name>;
}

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

// Every value is handed to RapidJSON, which escapes and validates the strings. Once RapidJSON
// refuses a value, Finish() is false.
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
