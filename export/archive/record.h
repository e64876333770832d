// What an archive run learns of one file: its size and hashes, and whether it holds a game, with
// the game's checks, fingerprint and JSON document, or why it does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/checks.h"
#include "export/archive/walk.h"
#include "export/read/tape_blocks.h"
#include "snapshot/load.h"
#include "snapshot/spectrum.h"

namespace zarnel::exporter::archive {

enum class RecordStatus {
  kGame,      // a 48K snapshot of a PAW game
  kNotAGame,  // read, but no snapshot of a game: status 65, as the single-file export gives
  kError,     // could not be read (status 66), or the export failed on it (status 70)
};

struct Record {
  std::string path;
  bool read = false;      // the file was read whole: size and hashes hold
  std::int64_t size = 0;  // bytes
  std::string md5;        // lower-case hexadecimal
  std::string sha1;
  RecordStatus status = RecordStatus::kError;
  // Not a game, or an error: the status and message the single-file export gives.
  int error_status = 0;
  std::string error_message;
  bool refused = false;  // the JSON writer refused a value of the document: a fault of the program
  // What the file held: its container ("sna", "szx", "tzx", ...; empty when of no format read),
  // and a tape's blocks.
  std::string_view container;
  std::vector<read::TapeBlock> blocks;
  // A game.
  Checks checks;
  bool plausible = false;
  std::string fingerprint;          // the SHA-1 of the document without its snapshot member
  std::string document;             // the single-file export's JSON document, without a line end,
                                    // with Keep::kDocument
  std::unique_ptr<Spectrum> image;  // the memory image, with Keep::kImage
  // Its line of JSON Lines, made by the thread that read the file, with Keep::kLine (the
  // document then goes); line_taken is false when RapidJSON refused a value of it.
  std::string line;
  bool line_taken = true;
};

// What a record keeps for its writer: the document, its line of JSON Lines, or, for SQLite,
// which lists the database's rows and has no use for the document, the image.
enum class Keep { kDocument, kLine, kImage };

// The most bytes a record's document may take (its line end aside): real games' documents are
// under 1 MB, but a crafted snapshot's can run to gigabytes, one per reading thread. A game whose
// document passes it is an error (status 70), and its document is not written further.
inline constexpr std::size_t kDocumentCap = std::size_t{64} << 20;

// Reads the file once and judges it.
Record ReadRecord(const Found& found, Keep keep);

// The record of a file of these bytes under this path, as ReadRecord gives it, its document held
// to document_cap bytes.
Record RecordOfBytes(const std::string& path, std::span<const std::uint8_t> bytes, Keep keep,
                     std::size_t document_cap = kDocumentCap);

}  // namespace zarnel::exporter::archive
