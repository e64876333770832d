/*
 * Writes a tape's blocks as a JSON array, through one helper that serves both the open document
 * and a text of its own.
 */
#include "export/json/tape_blocks_json.h"

#include <string_view>

namespace zarnel::exporter {

namespace {

void Blocks(JsonWriter& json, std::span<const read::TapeBlock> blocks) {
  json.StartArray();
  for (const read::TapeBlock& block : blocks) {
    json.StartObject();
    json.Key("index");
    json.Int(block.index);
    json.Key("id");
    json.Int(block.id);
    json.Key("kind");
    json.String(block.kind);
    json.Key("address");
    // This tests presence, not value: an address of 0 that is there is written as 0, and an absent
    // one as null.
    if (block.address) {
      json.Int(*block.address);
    } else {
      json.Null();
    }
    json.Key("length");
    if (block.length) {
      json.Int(static_cast<int>(*block.length));
    } else {
      json.Null();
    }
    json.Key("laid");
    json.Bool(block.laid);
    json.Key("reason");
    json.String(block.reason);
    json.EndObject();
  }
  json.EndArray();
}

// Keeps what is written, for a piece of JSON that goes into a record whole.
class TextOut final : public Out {
 public:
  std::string Take() {
    // Bytes may still be in the Out's buffer; without this they would be missing from text_.
    Flush();
    return std::move(text_);
  }

 private:
  int Drain(std::string_view bytes) override {
    text_.append(bytes);
    return 0;
  }

  std::string text_;
};

}  // namespace

void WriteTapeBlocks(JsonWriter& json, std::span<const read::TapeBlock> blocks) {
  json.Key("blocks");
  Blocks(json, blocks);
}

std::string TapeBlocksJson(std::span<const read::TapeBlock> blocks, bool& taken) {
  TextOut out;
  JsonWriter json(out);
  Blocks(json, blocks);
  // The text is returned either way, so the caller has to look at taken before using it.
  taken = json.Finish();
  return out.Take();
}

}  // namespace zarnel::exporter
