// The JSON Lines of an archive run: one JSON object per file, on a line of its own.
//
//   {"path":"games/GAME.SNA","size":49179,"md5":"...","sha1":"...","container":"sna",
//    "status":"game","plausible":true,"checks":[{"name":"colours","ok":true,"detail":""},...],
//    "fingerprint":"...","document":{...}}
//   {"path":"GAME.TZX","size":42816,"md5":"...","sha1":"...","container":"tzx",
//    "blocks":[{"index":0,...,"laid":false,"reason":"the header of a program"},...],
//    "status":"not_a_game","error":{"status":65,"message":"GAME.TZX: no block of the tape ..."}}
//
// A file that could not be read has null for its size, hashes and container; so has a file of
// no format read its container.
#pragma once

#include <string>

#include "export/archive/record.h"
#include "output/out.h"

namespace zarnel::exporter::archive {

// The record's line, its line feed included. False when RapidJSON refused a value, a fault of
// the program.
bool JsonLine(const Record& record, std::string& line);

// The same, written into out; a failed write of out is for the caller to see.
bool WriteJsonLine(const Record& record, Out& out);

// The name of a record's status: "game", "not_a_game" or "error".
const char* StatusName(RecordStatus status);

}  // namespace zarnel::exporter::archive
