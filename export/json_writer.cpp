#include "export/json_writer.h"

#include <algorithm>

namespace zarnel::exporter {

JsonWriter::JsonWriter(Out& out) : stream_(out), writer_(stream_) {
  for (unsigned value = 0; value < bytes_.size(); ++value) {
    escaped_.Clear();
    piece_writer_.Reset(escaped_);
    piece_writer_.Uint(value);
    Number& number = bytes_[value];
    number.size = escaped_.GetSize();
    std::copy_n(escaped_.GetString(), number.size, number.text);
  }
}

// A piece of a long string: RapidJSON escapes it as a string of its own, and what lies between
// that string's quotes goes on. The first piece opens the string in the document, as a raw
// value that the pieces and the closing quote complete before the writer is called again.
void JsonWriter::Spill() {
  if (!pieces_) {
    Take(writer_.RawValue("\"", 1, rapidjson::kStringType));
    pieces_ = true;
  }
  escaped_.Clear();
  piece_writer_.Reset(escaped_);
  Take(piece_writer_.String(Piece(), static_cast<rapidjson::SizeType>(used_)));
  const std::string_view quoted(escaped_.GetString(), escaped_.GetSize());
  stream_.Text(quoted.substr(1, quoted.size() - 2));
  used_ = 0;
}

void JsonWriter::EndString() {
  if (!pieces_) {
    Take(writer_.String(Piece(), static_cast<rapidjson::SizeType>(used_)));
    return;
  }
  Spill();
  stream_.Put('"');
  pieces_ = false;
}

std::string JsonWriter::Prepare(std::string_view text) {
  escaped_.Clear();
  piece_writer_.Reset(escaped_);
  Take(piece_writer_.String(text.data(), Size(text)));
  return {escaped_.GetString(), escaped_.GetSize()};
}

bool JsonWriter::Takes(std::string_view text) {
  escaped_.Clear();
  piece_writer_.Reset(escaped_);
  return piece_writer_.String(text.data(), Size(text));
}

}  // namespace zarnel::exporter
