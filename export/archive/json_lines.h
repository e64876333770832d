// The JSON Lines of an archive run: one JSON object per file, on a line of its own.
//
//   {"path":"games/GAME.SNA","size":49179,"crc32":"...","md5":"...","sha1":"...",
//    "container":"sna","status":"game","plausible":true,
//    "checks":[{"name":"colours","ok":true,"detail":""},...],"fingerprint":"...",
//    "document":{...}}
//   {"path":"noise.sna",...,"status":"game","plausible":false,"checks":[...],
//    "fingerprint":null,"document":null}
//   {"path":"GAME.TZX","size":42816,"crc32":"...","md5":"...","sha1":"...","container":"tzx",
//    "blocks":[{"index":0,...,"laid":false,"reason":"the header of a program"},...],
//    "status":"not_a_game","error":{"status":65,"message":"GAME.TZX: no block of the tape ..."}}
//
// A file that could not be read has null for its size, hashes and container; so has a file of
// no format read its container. A game whose checks fail has null for its fingerprint and
// document, unless the run was asked for them anyway (--force).
#pragma once

#include <string>

#include "export/archive/record.h"
#include "export/archive/sink.h"
#include "output/out.h"

namespace zarnel::exporter::archive {

// The record's line, its line feed included, written into out; a failed write of out is for the
// caller to see. False when RapidJSON refused a value, a fault of the program.
bool WriteJsonLine(const Record& record, Out& out);

// The name of a record's status: "game", "not_a_game" or "error".
const char* StatusName(RecordStatus status);

// The records as JSON Lines, into out, named in messages as name.
class JsonLinesSink final : public ArchiveSink {
 public:
  JsonLinesSink(Out& out, std::string name) : out_(out), name_(std::move(name)) {}

  bool Add(const Record& record) override;
  bool Finish() override;  // flushes out
  Failure failure() const override { return failure_; }
  bool WantsDocument() const override { return true; }
  bool WantsImage() const override { return false; }

 private:
  bool WriteFailed();

  Out& out_;
  std::string name_;
  Failure failure_{0, ""};
};

}  // namespace zarnel::exporter::archive
