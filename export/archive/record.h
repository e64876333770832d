// What an archive run learns of one file: its facts (size and hashes), and whether it holds a
// game, with the game's image, checks, fingerprint and JSON document, or why it does not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/checks.h"
#include "export/archive/in_flight.h"
#include "export/archive/walk.h"
#include "export/read/tape_blocks.h"
#include "output/out.h"
#include "snapshot/load.h"
#include "snapshot/spectrum.h"

namespace zarnel::exporter::archive {

enum class RecordStatus {
  kGame,      // a 48K snapshot of a PAW game
  kNotAGame,  // read, but no snapshot of a game: status 65, as the single-file export gives
  kError,     // could not be read (status 66), or the export failed on it (status 70)
};

// A file's facts, whatever it holds.
struct FileFacts {
  std::string path;       // as found
  bool read = false;      // the file was read whole: size and hashes hold
  std::int64_t size = 0;  // bytes
  std::string crc32;      // lower-case hexadecimal
  std::string md5;
  std::string sha1;
  // What it held: its container ("sna", "szx", "tzx", ...; empty when of no format read), and a
  // tape's blocks.
  std::string_view container;
  std::vector<read::TapeBlock> blocks;
};

// A game's JSON document as the single-file export writes it, without its line end, in the
// pieces it was written in.
class Document {
 public:
  std::uint64_t size() const { return size_; }
  std::span<const std::string> pieces() const { return pieces_; }
  // The whole document in one string.
  std::string Joined() const;
  void WriteTo(Out& out) const;

 private:
  friend class DocumentOut;
  std::vector<std::string> pieces_;
  std::uint64_t size_ = 0;
  Held held_;  // its bytes, counted for the run
};

// A game: the image its database is read from, its checks, and, when it is plausible or its
// document was asked for anyway, its document and fingerprint.
struct Game {
  std::unique_ptr<Spectrum> image;  // unless the run has no use for it
  Held image_held;                  // its bytes, counted for the run
  SnapshotFormat format = SnapshotFormat::kSna;
  Checks checks;
  bool plausible = false;
  std::optional<Document> document;
  std::string fingerprint;  // the SHA-1 of the document without its snapshot member
};

struct Record {
  FileFacts file;
  RecordStatus status = RecordStatus::kError;
  // Not a game, or an error: the status and message the single-file export gives.
  int error_status = 0;
  std::string error_message;
  bool refused = false;  // the JSON writer refused a value of the document: a fault of the program
  std::optional<Game> game;  // with kGame
};

// The most bytes a record's document may take (its line end aside): real games' documents are
// under 1 MB, but a crafted snapshot's can run to gigabytes. A game whose document passes it is
// an error (status 70), and its document is not written further.
inline constexpr std::size_t kDocumentCap = std::size_t{64} << 20;

// How the records of a run are made.
struct RecordOptions {
  bool force = false;         // a document for a game whose checks fail too
  bool keep_document = true;  // the document stays in the record (else only its fingerprint)
  bool keep_image = true;     // the image stays in the record
  std::size_t document_cap = kDocumentCap;
  InFlight* in_flight = nullptr;  // counts the records' bytes for the run, when given
  std::size_t number = 0;         // the record's place in the order of writing, for in_flight
};

// Reads the file once and judges it.
Record ReadRecord(const Found& found, const RecordOptions& options);

// The record of a file of these bytes under this path, as ReadRecord gives it.
Record RecordOfBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                     const RecordOptions& options);

}  // namespace zarnel::exporter::archive
