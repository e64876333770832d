#include "export/archive/record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string_view>
#include <utility>

#include "database/database.h"
#include "driver/quote.h"
#include "export/archive/hashes.h"
#include "export/archive/long_path.h"
#include "export/json/json.h"
#include "export/read/read_snapshot.h"
#include "export/snapshot_check.h"
#include "output/exit_status.h"

namespace zarnel::exporter::archive {

std::string Document::Joined() const {
  std::string whole;
  whole.reserve(size_);
  for (const std::string& piece : pieces_) whole += piece;
  return whole;
}

void Document::WriteTo(Out& out) const {
  for (const std::string& piece : pieces_) out.Text(piece);
}

// Where a document is written: into the pieces of a Document, each counted for the run. A write
// that would pass the cap fails with EFBIG, one that the run has no room for yet with ENOBUFS;
// the document's writer stops at its next look at the stream.
class DocumentOut final : public Out {
 public:
  DocumentOut(std::size_t cap, Held held) : cap_(cap) { document_.held_ = std::move(held); }
  // The document written, its line end taken off.
  Document Take() {
    std::vector<std::string>& pieces = document_.pieces_;
    if (!pieces.empty() && pieces.back().ends_with('\n')) {
      pieces.back().pop_back();
      --document_.size_;
      if (pieces.back().empty()) pieces.pop_back();
    }
    return std::move(document_);
  }

 private:
  int Drain(std::string_view bytes) override {
    if (bytes.size() > cap_ - document_.size_) return EFBIG;
    if (!document_.held_.Take(bytes.size())) return ENOBUFS;
    document_.pieces_.emplace_back(bytes);
    document_.size_ += bytes.size();
    return 0;
  }

  std::size_t cap_;
  Document document_;
};

namespace {

void Fail(Record& record, RecordStatus status, const Failure& failure) {
  record.status = status;
  record.error_status = failure.status;
  record.error_message = failure.message;
}

void CannotRead(Record& record, int error) {
  LoadResult cannot_open;
  cannot_open.error = error;
  const Spectrum none;
  Fail(record, RecordStatus::kError, *CheckSnapshot(record.file.path, cannot_open, none));
}

// What a file that is no regular file is, for the record that passes it over.
const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "no regular file";
}

Failure TooLarge(const std::string& path, std::size_t cap) {
  const std::string file = QuoteIfNeeded(path);
  return {kExitSoftware, file + ": the document is larger than the " + std::to_string(cap) +
                             " bytes an archive record holds; zarnel-export -f json " + file +
                             " writes it whole"};
}

// The SHA-1 of the document without its snapshot member, hashed from the bytes on either side of
// the member.
std::string Fingerprint(const Document& document, const SnapshotMember& member) {
  Sha1 fingerprint;
  std::uint64_t at = 0;
  for (const std::string_view piece : document.pieces()) {
    const std::uint64_t end = at + piece.size();
    // The parts of the piece before the member's start and after its end.
    if (at < member.begin) fingerprint.Add(piece.substr(0, std::min(end, member.begin) - at));
    if (end > member.end) {
      const std::uint64_t from = std::max(at, member.end) - at;
      fingerprint.Add(piece.substr(from));
    }
    at = end;
  }
  return fingerprint.Hex();
}

// The game's document, as the single-file export writes it, and its fingerprint. When the run
// has no room for it yet, what was written goes, and it is written again once it is the next
// record to be written.
std::optional<Failure> WriteDocument(const Database& database, const SnapshotName& name,
                                     const RecordOptions& options, Game& game, bool& refused) {
  for (;;) {
    DocumentOut out(options.document_cap + 1, Held(options.in_flight, options.number));
    SnapshotMember member;
    const bool taken = WriteJson(database, name, game.checks, out, &member);
    if (!out.Flush()) {
      if (out.Error() == ENOBUFS) {
        out.Take();  // and gone
        options.in_flight->WaitToBeNext(options.number);
        continue;
      }
      return TooLarge(std::string(name.name), options.document_cap);
    }
    if (!taken) {
      refused = true;
      return Failure{kExitSoftware, "internal error: the JSON writer refused a value"};
    }
    Document document = out.Take();
    game.fingerprint = Fingerprint(document, member);
    if (options.keep_document) game.document = std::move(document);
    return std::nullopt;
  }
}

// The image, counted for the run: when the run has no room for it, once the record is the next
// to be written.
std::unique_ptr<Spectrum> NewImage(const RecordOptions& options, Held& held) {
  held = Held(options.in_flight, options.number);
  if (!held.Take(sizeof(Spectrum))) {
    options.in_flight->WaitToBeNext(options.number);
    held.Take(sizeof(Spectrum));
  }
  return std::make_unique<Spectrum>();
}

// Judges a file's whole bytes: no game, a game whose checks fail, or a game and its document.
void Judge(std::span<const std::uint8_t> bytes, const RecordOptions& options, Record& record) {
  FileFacts& file = record.file;
  Held image_held;
  std::unique_ptr<Spectrum> image = NewImage(options, image_held);
  SnapshotRead read = ReadSnapshotBytes(bytes, file.path, *image);
  file.container = read.container;
  file.blocks = std::move(read.blocks);
  if (read.failure) {
    Fail(record, RecordStatus::kNotAGame, *read.failure);
    return;
  }
  Game game;
  game.image = std::move(image);
  game.image_held = std::move(image_held);
  const Database database(*game.image);
  game.checks = CheckDatabase(database);
  game.plausible = Plausible(game.checks);
  if (game.plausible || options.force) {
    const SnapshotName name(file.path, file.container, file.blocks);
    if (const std::optional<Failure> failure =
            WriteDocument(database, name, options, game, record.refused)) {
      Fail(record, RecordStatus::kError, *failure);
      return;
    }
  }
  if (!options.keep_image) {
    game.image.reset();
    game.image_held.GiveAll();
  }
  record.status = RecordStatus::kGame;
  record.game = std::move(game);
}

// The file was read whole: its size and hashes.
void Read(FileFacts& file, std::int64_t size, FileHashes& hashes) {
  file.read = true;
  file.size = size;
  file.crc32 = hashes.Crc32();
  file.md5 = hashes.Md5();
  file.sha1 = hashes.Sha1();
}

// The bytes of a file, read once, hashed as they come, and kept while there are no more than
// the longest file read, each counted for the run.
struct FileBytes {
  std::vector<std::uint8_t> kept;
  Held held;
  std::int64_t size = 0;
  int error = 0;  // errno of a failed read, ENOBUFS when the run had no room for the bytes
};

void ReadAll(int fd, FileHashes& hashes, FileBytes& file) {
  std::vector<std::uint8_t> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      file.error = got < 0 ? errno : 0;
      return;
    }
    const std::span<const std::uint8_t> piece(buffer.data(), static_cast<std::size_t>(got));
    hashes.Add(piece);
    file.size += got;
    if (file.size > kLongestSnapshotFile) {
      std::vector<std::uint8_t>().swap(file.kept);
      file.held.GiveAll();
    } else if (!file.held.Take(piece.size())) {
      file.error = ENOBUFS;
      return;
    } else {
      file.kept.insert(file.kept.end(), piece.begin(), piece.end());
    }
  }
}

// Reads the open file whole; when the run has no room for its bytes yet, it gives back what it
// held and reads the file again once it is the next record to be written.
FileBytes ReadOpen(int fd, const RecordOptions& options, FileHashes& hashes) {
  for (;;) {
    FileBytes file;
    file.held = Held(options.in_flight, options.number);
    ReadAll(fd, hashes, file);
    if (file.error != ENOBUFS) return file;
    file = FileBytes();
    options.in_flight->WaitToBeNext(options.number);
    hashes = FileHashes();
    if (::lseek(fd, 0, SEEK_SET) != 0) {
      file.error = errno;
      return file;
    }
  }
}

// Opens a file to be read, passing over anything but a regular file: it is opened without
// waiting, so that a FIFO cannot hold the run, its type is looked at on the descriptor, and it is
// read waiting again. -1 when it is not read, with the record saying why.
int OpenRegular(Record& record) {
  const std::string& path = record.file.path;
  const int fd = OpenLongPath(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    CannotRead(record, errno);
    return -1;
  }
  struct stat status;
  int flags = 0;
  if (::fstat(fd, &status) != 0 || (flags = ::fcntl(fd, F_GETFL)) < 0) {
    CannotRead(record, errno);
  } else if (S_ISDIR(status.st_mode)) {
    Fail(record, RecordStatus::kError,
         {kExitNoInput, QuoteIfNeeded(path) + ": Is a directory (use -r to read a folder)"});
  } else if (!S_ISREG(status.st_mode)) {
    Fail(record, RecordStatus::kError,
         {kExitNoInput,
          QuoteIfNeeded(path) + ": " + KindOf(status.st_mode) + ", not a regular file: not read"});
  } else if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    CannotRead(record, errno);
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

// The record of a file found, read.
Record ReadFound(const Found& found, const RecordOptions& options) {
  Record record;
  record.file.path = found.path;
  if (found.error != 0) {
    CannotRead(record, found.error);
    return record;
  }
  const int fd = OpenRegular(record);
  if (fd < 0) return record;
  FileHashes hashes;
  FileBytes file = ReadOpen(fd, options, hashes);
  ::close(fd);
  if (file.error != 0) {
    CannotRead(record, file.error);
    return record;
  }
  Read(record.file, file.size, hashes);
  if (file.size > kLongestSnapshotFile) {
    Fail(record, RecordStatus::kNotAGame, TooLong(record.file.path, file.size));
    return record;
  }
  Judge(file.kept, options, record);
  return record;
}

}  // namespace

// A file that memory runs out for is one the run could not read, rather than the end of it.
Record ReadRecord(const Found& found, const RecordOptions& options) {
  try {
    return ReadFound(found, options);
  } catch (const std::bad_alloc&) {
    Record record;
    record.file.path = found.path;
    CannotRead(record, ENOMEM);
    return record;
  }
}

Record RecordOfBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                     const RecordOptions& options) {
  Record record;
  record.file.path = path;
  FileHashes hashes;
  hashes.Add(bytes);
  Read(record.file, static_cast<std::int64_t>(bytes.size()), hashes);
  Judge(bytes, options, record);
  return record;
}

}  // namespace zarnel::exporter::archive
