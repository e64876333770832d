// A tape's blocks in JSON, for the document's snapshot member and the archive's records:
//
//   "blocks":[{"index":0,"id":16,"kind":"Standard Speed Data","address":null,"length":19,
//              "laid":false,"reason":"the header of a program"},...]
#pragma once

#include <span>
#include <string>

#include "export/json/json_writer.h"
#include "export/read/tape_blocks.h"

namespace zarnel::exporter {

// Writes the "blocks" key and its array.
void WriteTapeBlocks(JsonWriter& json, std::span<const read::TapeBlock> blocks);

// The array alone, as JSON text; false in taken when RapidJSON refused a value.
std::string TapeBlocksJson(std::span<const read::TapeBlock> blocks, bool& taken);

}  // namespace zarnel::exporter
