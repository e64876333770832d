#include "export/archive/record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "database/database.h"
#include "driver/quote.h"
#include "export/archive/hashes.h"
#include "export/archive/json_lines.h"
#include "export/json/json.h"
#include "export/read/read_snapshot.h"
#include "export/snapshot_check.h"
#include "output/exit_status.h"
#include "snapshot/loadraw.h"

namespace zarnel::exporter::archive {

namespace {

// The bytes of a file, read once, hashed as they come. Only the bytes that can be a snapshot or a
// tape are kept: those of a file of at most the longest length read.
struct FileBytes {
  std::vector<std::uint8_t> kept;
  std::int64_t size = 0;
  bool whole = false;  // kept holds every byte
  int error = 0;       // errno of a failed open or read
};

int ReadAll(int fd, FileBytes& file, FileHashes& hashes) {
  std::vector<std::uint8_t> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    const std::span<const std::uint8_t> piece(buffer.data(), static_cast<std::size_t>(got));
    hashes.Add(piece);
    file.size += got;
    if (file.size <= kLongestSnapshotFile) {
      file.kept.insert(file.kept.end(), piece.begin(), piece.end());
    } else {
      std::vector<std::uint8_t>().swap(file.kept);
    }
  }
}

FileBytes ReadFile(const std::string& path, FileHashes& hashes) {
  FileBytes file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    file.error = errno;
    return file;
  }
  struct stat status;
  if (::fstat(fd, &status) != 0) {
    file.error = errno;
  } else if (S_ISDIR(status.st_mode)) {
    file.error = EISDIR;  // a directory opens, but holds no bytes to read
  } else {
    file.error = ReadAll(fd, file, hashes);
    file.whole = file.size <= kLongestSnapshotFile;
  }
  ::close(fd);
  return file;
}

void Fail(Record& record, RecordStatus status, const Failure& failure) {
  record.status = status;
  record.error_status = failure.status;
  record.error_message = failure.message;
}

void CannotRead(Record& record, int error) {
  LoadResult cannot_open;
  cannot_open.error = error;
  const Spectrum none;
  Fail(record, RecordStatus::kError, *CheckSnapshot(record.path, cannot_open, none));
}

// Keeps what is written up to a cap. A write that would pass it fails, and so does every write
// after it: the document's writer stops at its next look at the stream, and what was kept goes.
class CappedOut final : public Out {
 public:
  explicit CappedOut(std::size_t cap) : cap_(cap) {}
  // What was kept, taken out of the stream.
  std::string Take() { return std::move(contents_); }

 private:
  int Drain(std::string_view bytes) override {
    if (bytes.size() > cap_ - contents_.size()) {
      std::string().swap(contents_);
      return EFBIG;
    }
    contents_.append(bytes);
    return 0;
  }

  std::size_t cap_;
  std::string contents_;
};

Failure TooLarge(const std::string& path, std::size_t cap) {
  const std::string file = QuoteIfNeeded(path);
  return {kExitSoftware, file + ": the document is larger than the " + std::to_string(cap) +
                             " bytes an archive record holds; zarnel-export -f json " + file +
                             " writes it whole"};
}

// The document as the single-file export writes it, of at most cap bytes, and its fingerprint:
// the SHA-1 of the document without its snapshot member, hashed from the bytes on either side of
// the member.
std::optional<Failure> Document(const Database& database, std::size_t cap, Record& record) {
  CappedOut document(cap + 1);  // and its line end
  SnapshotMember member;
  const bool taken =
      WriteJson(database, {record.path, record.container, record.blocks}, document, &member);
  if (!document.Flush()) return TooLarge(record.path, cap);
  if (!taken) {
    record.refused = true;
    return Failure{kExitSoftware, "internal error: the JSON writer refused a value"};
  }
  record.document = document.Take();
  if (!record.document.empty() && record.document.back() == '\n') record.document.pop_back();
  const std::string_view whole = record.document;
  Sha1 fingerprint;
  fingerprint.Add(whole.substr(0, member.begin));
  fingerprint.Add(whole.substr(member.end));
  record.fingerprint = fingerprint.Hex();
  return std::nullopt;
}

// The file was read whole: its size and hashes.
void Read(Record& record, std::int64_t size, FileHashes& hashes) {
  record.read = true;
  record.size = size;
  record.md5 = hashes.Md5();
  record.sha1 = hashes.Sha1();
}

// Judges a file of size bytes, of which kept holds all when whole.
void Judge(std::span<const std::uint8_t> kept, std::int64_t size, bool whole, Keep keep,
           std::size_t document_cap, Record& record) {
  if (!whole) {
    Fail(record, RecordStatus::kNotAGame, TooLong(record.path, size));
    return;
  }
  auto image = std::make_unique<Spectrum>();
  SnapshotRead read = ReadSnapshotBytes(kept, record.path, *image);
  record.container = read.container;
  record.blocks = std::move(read.blocks);
  if (read.failure) {
    Fail(record, RecordStatus::kNotAGame, *read.failure);
    return;
  }
  const Database database(*image);
  if (const std::optional<Failure> failure = Document(database, document_cap, record)) {
    Fail(record, RecordStatus::kError, *failure);
    return;
  }
  record.status = RecordStatus::kGame;
  record.checks = CheckDatabase(database);
  record.plausible = Plausible(record.checks);
  if (keep == Keep::kImage) {
    record.image = std::move(image);
    std::string().swap(record.document);  // its fingerprint was all it was needed for
  }
}

// The record as its writer keeps it.
void Keeping(Keep keep, Record& record) {
  if (keep != Keep::kLine) return;
  record.line_taken = JsonLine(record, record.line);
  std::string().swap(record.document);  // it is in the line
}

}  // namespace

Record ReadRecord(const Found& found, Keep keep) {
  Record record;
  record.path = found.path;
  if (found.error != 0) {
    CannotRead(record, found.error);
  } else {
    FileHashes hashes;
    const FileBytes file = ReadFile(found.path, hashes);
    if (file.error != 0) {
      CannotRead(record, file.error);
    } else {
      Read(record, file.size, hashes);
      Judge(file.kept, file.size, file.whole, keep, kDocumentCap, record);
    }
  }
  Keeping(keep, record);
  return record;
}

Record RecordOfBytes(const std::string& path, std::span<const std::uint8_t> bytes, Keep keep,
                     std::size_t document_cap) {
  Record record;
  record.path = path;
  FileHashes hashes;
  hashes.Add(bytes);
  Read(record, static_cast<std::int64_t>(bytes.size()), hashes);
  Judge(bytes, record.size, true, keep, document_cap, record);
  Keeping(keep, record);
  return record;
}

}  // namespace zarnel::exporter::archive
