// What a site shows of an archive run: a row for each file, in the order the run reads them, and
// one for each distinct game, with the files that hold it. A row keeps the facts the index shows
// and nothing of the document: a few hundred bytes a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/archive/record.h"

namespace zarnel::exporter::site {

inline constexpr std::size_t kNoGame = static_cast<std::size_t>(-1);

struct FileRow {
  std::string path;       // as found, byte for byte
  std::string container;  // "sna", "tzx", ...; empty when of no format read
  bool read = false;      // size and hashes hold
  std::int64_t size = 0;
  std::string crc32, md5, sha1;
  archive::RecordStatus status = archive::RecordStatus::kError;
  std::string message;  // why the file holds no game, or could not be read
  // A game's checks: how many held, of how many, and the first failure of each that did not.
  std::size_t checks = 0;
  std::size_t checks_held = 0;
  std::string failures;  // "counts: Numloc ...; opcodes: ..."
  bool plausible = false;
  std::size_t game = kNoGame;  // its game among the collection's games
};

struct GameRow {
  std::string fingerprint;
  std::string title;  // the start of location 0's text, as the export writes texts
  std::int32_t locations = 0, objects = 0, messages = 0, system_messages = 0, processes = 0;
  std::int32_t words = 0;
  std::vector<std::size_t> files;  // the files that hold it, in the order of the rows
  bool page = false;               // its page stands in the site
};

// A container as the pages show it: "SNA", "TZX".
std::string ContainerName(std::string_view container);

class Collection {
 public:
  // Adds the file's row, and its game's row when no file before it held the same game. A game's
  // record keeps its image.
  void Add(const archive::Record& record);

  const std::vector<FileRow>& files() const { return files_; }
  const std::vector<GameRow>& games() const { return games_; }
  std::vector<GameRow>& games() { return games_; }

 private:
  std::vector<FileRow> files_;
  std::vector<GameRow> games_;
  std::unordered_map<std::string, std::size_t> game_of_fingerprint_;
};

}  // namespace zarnel::exporter::site
