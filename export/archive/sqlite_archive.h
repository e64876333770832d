// The SQLite database of an archive run: one row per file, one per game, the game's texts (with
// a full-text index), words, exits, objects and condacts. It is written into an OutputFile's
// temporary file, renamed over the name when complete, so that no half-written database ever
// stands under the name. Every value goes in through a bound parameter.
//
//   SELECT DISTINCT path FROM snapshot JOIN text_search USING (fingerprint)
//     WHERE text_search MATCH 'lighthouse';
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

#include "database/database.h"
#include "export/archive/record.h"
#include "export/archive/sink.h"
#include "output/exit_status.h"
#include "output/output_file.h"

namespace zarnel::exporter::archive {

class SqliteArchive final : public ArchiveSink {
 public:
  // Creates the database in the temporary file of file, opened for a database, which outlives
  // it; messages name it as name. On failure, error says why.
  static std::unique_ptr<SqliteArchive> Create(OutputFile& file, std::string name,
                                               std::string& error);
  ~SqliteArchive();
  SqliteArchive(const SqliteArchive&) = delete;
  SqliteArchive& operator=(const SqliteArchive&) = delete;

  // Adds a file's row, and its game's rows unless a file before it held the same game or the
  // game has no fingerprint (its checks fail).
  bool Add(const Record& record) override;
  // Indexes the rows, closes the database and puts it in place under its name.
  bool Finish() override;
  // What failed, once Add or Finish has returned false.
  Failure failure() const override { return {kExitIoErr, error_}; }
  const std::string& error() const { return error_; }

  // The version of the tables, in the meta table.
  // 3 added the snapshot's crc32.
  static constexpr int kSchemaVersion = 3;

 private:
  struct Inserts;
  SqliteArchive(OutputFile& file, std::string name);
  bool Execute(const char* sql);
  bool Fail(const std::string& what);
  bool AddTapeBlocks(const FileFacts& file);
  bool AddGame(const Game& game);
  bool AddExits(const Database& database, std::string_view game);
  bool AddObjects(const Database& database, std::string_view game);
  bool AddProcesses(const Database& database, std::string_view game);

  OutputFile& file_;
  std::string name_;  // as messages give it
  sqlite3* db_ = nullptr;
  std::unique_ptr<Inserts> inserts_;
  std::string error_;
};

}  // namespace zarnel::exporter::archive
