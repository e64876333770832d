/*
 * Turns the records of a run into rows of one SQLite database, keyed by path for files and by
 * fingerprint for games. Create opens the file, starts a single transaction, makes the tables and
 * only then prepares the insert statements, which need the tables to exist. Add writes a file's
 * own rows and passes a fingerprinted game to AddGame, which writes its contents the first time
 * that fingerprint is met. Finish ends the statements, builds the indexes, commits, closes and
 * hands the file to OutputFile, in that order. Helpers that insert rows just return false, and Add
 * turns that into a message while SQLite still holds the reason.
 */
#include "export/archive/sqlite_archive.h"

#include <optional>
#include <vector>

#include "database/database.h"
#include "database/shown_words.h"
#include "database/text_forms.h"
#include "export/archive/json_lines.h"
#include "export/archive/sqlite_statement.h"
#include "listing/listing.h"

namespace zarnel::exporter::archive {

namespace {

// The tables; the indexes come once the rows are in, which is quicker than keeping them up to
// date row by row.
constexpr const char* kTables = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE snapshot(path TEXT PRIMARY KEY, size INTEGER, crc32 TEXT, md5 TEXT, sha1 TEXT,
  status TEXT NOT NULL, plausible INTEGER, error_status INTEGER, error_message TEXT,
  fingerprint TEXT, container TEXT);
CREATE TABLE tape_block(path TEXT NOT NULL, number INTEGER NOT NULL, id INTEGER NOT NULL,
  kind TEXT NOT NULL, address INTEGER, length INTEGER, laid INTEGER NOT NULL,
  reason TEXT NOT NULL, PRIMARY KEY(path, number));
CREATE TABLE snapshot_check(path TEXT NOT NULL, name TEXT NOT NULL, ok INTEGER NOT NULL,
  detail TEXT NOT NULL, PRIMARY KEY(path, name));
CREATE TABLE game(fingerprint TEXT PRIMARY KEY, locations INTEGER NOT NULL,
  objects INTEGER NOT NULL, messages INTEGER NOT NULL, system_messages INTEGER NOT NULL,
  processes INTEGER NOT NULL);
CREATE TABLE text(fingerprint TEXT NOT NULL, tbl TEXT NOT NULL, number INTEGER NOT NULL,
  text TEXT NOT NULL);
CREATE VIRTUAL TABLE text_search USING fts5(text, fingerprint UNINDEXED, tbl UNINDEXED,
  number UNINDEXED, content='text');
CREATE TABLE word(fingerprint TEXT NOT NULL, word TEXT NOT NULL, number INTEGER NOT NULL,
  type INTEGER NOT NULL, type_name TEXT NOT NULL);
CREATE TABLE exit(fingerprint TEXT NOT NULL, location INTEGER NOT NULL, word INTEGER NOT NULL,
  direction TEXT, destination INTEGER NOT NULL);
CREATE TABLE object(fingerprint TEXT NOT NULL, number INTEGER NOT NULL, noun INTEGER NOT NULL,
  adjective INTEGER NOT NULL, initially_at INTEGER NOT NULL, weight INTEGER NOT NULL,
  container INTEGER NOT NULL, wearable INTEGER NOT NULL);
CREATE TABLE entry(fingerprint TEXT NOT NULL, process INTEGER NOT NULL, entry INTEGER NOT NULL,
  verb INTEGER NOT NULL, verb_word TEXT, noun INTEGER NOT NULL, noun_word TEXT);
CREATE TABLE condact(fingerprint TEXT NOT NULL, process INTEGER NOT NULL, entry INTEGER NOT NULL,
  position INTEGER NOT NULL, opcode INTEGER NOT NULL, name TEXT, p1 INTEGER, p2 INTEGER);
)";

// Run by Finish after the last row. text_search takes its content from the table text, and
// inserting into text does not update it, so a search finds nothing until 'rebuild' has read the
// whole table.
constexpr const char* kIndexes = R"(
CREATE INDEX snapshot_fingerprint ON snapshot(fingerprint);
CREATE INDEX snapshot_crc32 ON snapshot(crc32);
CREATE INDEX snapshot_md5 ON snapshot(md5);
CREATE INDEX snapshot_sha1 ON snapshot(sha1);
CREATE INDEX text_fingerprint ON text(fingerprint, tbl, number);
CREATE INDEX word_fingerprint ON word(fingerprint, type, number);
CREATE INDEX word_word ON word(word);
CREATE INDEX exit_fingerprint ON exit(fingerprint, location);
CREATE INDEX object_fingerprint ON object(fingerprint, number);
CREATE INDEX entry_fingerprint ON entry(fingerprint, process, entry);
CREATE INDEX condact_fingerprint ON condact(fingerprint, process, entry, position);
CREATE INDEX condact_name ON condact(name);
INSERT INTO text_search(text_search) VALUES('rebuild');
)";

// A word as the document writes it, held in text, or NULL for no word.
std::optional<std::string_view> WordOrNull(const Word& word, std::optional<WordText>& text) {
  if (word.empty()) return std::nullopt;
  // The view points into text, which the caller owns. Statement binds it without a copy, so text
  // must live until Run returns.
  return text.emplace(word).view();
}

// A text as the document writes it: every token expanded, every value in its export form.
std::string Decoded(const Text& text, const Tokens& tokens) {
  std::string decoded;
  // Decode hands over one value at a time, and ExportValue may turn one value into several
  // characters, so the result can be longer than the count of values.
  Decode(text, tokens, [&decoded](int value) { decoded += ExportValue(value); });
  return decoded;
}

}  // namespace

// One prepared statement for each ordinary table; text_search has none, as the rebuild fills it.
// The inserts name no columns, so the placeholders, and the values given to Run, must follow the
// column order in kTables. A column added there needs a placeholder here and a value in the
// matching call. Only game tolerates a duplicate key: its conflict is passed over, and AddGame
// reads that as "already stored".
struct SqliteArchive::Inserts {
  explicit Inserts(sqlite3* db)
      : meta(db, "INSERT INTO meta VALUES (?, ?)"),
        snapshot(db, "INSERT INTO snapshot VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        tape_block(db, "INSERT INTO tape_block VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        check(db, "INSERT INTO snapshot_check VALUES (?, ?, ?, ?)"),
        game(db, "INSERT INTO game VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
        text(db, "INSERT INTO text VALUES (?, ?, ?, ?)"),
        word(db, "INSERT INTO word VALUES (?, ?, ?, ?, ?)"),
        exit(db, "INSERT INTO exit VALUES (?, ?, ?, ?, ?)"),
        object(db, "INSERT INTO object VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        entry(db, "INSERT INTO entry VALUES (?, ?, ?, ?, ?, ?, ?)"),
        condact(db, "INSERT INTO condact VALUES (?, ?, ?, ?, ?, ?, ?, ?)") {}
  bool Prepared() const {
    // A statement added to the struct belongs in this list too, or its failure to compile shows
    // only when it is first run.
    for (const Statement* statement : {&meta, &snapshot, &tape_block, &check, &game, &text, &word,
                                       &exit, &object, &entry, &condact}) {
      if (!statement->Prepared()) return false;
    }
    return true;
  }

  Statement meta, snapshot, tape_block, check, game, text, word, exit, object, entry, condact;
};

SqliteArchive::SqliteArchive(OutputFile& file, std::string name)
    : file_(file), name_(std::move(name)) {}

SqliteArchive::~SqliteArchive() {
  // Members are destroyed after this body, which would be too late: sqlite3_close refuses to close
  // a connection that still has prepared statements. After a Finish that reached the close, db_ is
  // null and closing it does nothing.
  inserts_.reset();
  sqlite3_close(db_);
}

std::unique_ptr<SqliteArchive> SqliteArchive::Create(OutputFile& file, std::string name,
                                                     std::string& error) {
  // The constructor is private, so std::make_unique cannot reach it. From here each early return
  // destroys the archive, which closes whatever was opened.
  std::unique_ptr<SqliteArchive> archive(new SqliteArchive(file, std::move(name)));
  // Without SQLITE_OPEN_CREATE the temporary file must exist already; SQLite does not make it.
  if (sqlite3_open_v2(file.temporary_path().c_str(), &archive->db_, SQLITE_OPEN_READWRITE,
                      nullptr) != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails, and the reason is read from it. The
    // handle is null only when there was no memory for one.
    error = archive->name_ + ": cannot create: " +
            (archive->db_ != nullptr ? sqlite3_errmsg(archive->db_) : "out of memory");
    return nullptr;
  }
  // Nothing stands under the name before the database is complete, so it needs no journal.
  if (!archive->Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;") ||
      !archive->Execute(kTables)) {
    error = archive->error_;
    return nullptr;
  }
  archive->inserts_ = std::make_unique<Inserts>(archive->db_);
  Inserts& inserts = *archive->inserts_;
  if (!inserts.Prepared() || !inserts.meta.Run("schema_version", std::to_string(kSchemaVersion)) ||
      !inserts.meta.Run("program", "zarnel-export") ||
      !inserts.meta.Run("program_version", kVersion)) {
    archive->Fail("cannot write");
    error = archive->error_;
    return nullptr;
  }
  return archive;
}

bool SqliteArchive::Execute(const char* sql) {
  char* message = nullptr;
  // Runs the statements of sql in order and stops at the first that fails.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error_ = name_ + ": write failed: " + (message != nullptr ? message : sqlite3_errmsg(db_));
  // SQLite allocated the message, so it is released with sqlite3_free, which accepts null.
  sqlite3_free(message);
  return false;
}

// Reads the reason from the connection, so it must be called before any other SQLite call replaces
// it. Returns false so that a caller can return its result directly.
bool SqliteArchive::Fail(const std::string& what) {
  error_ = name_ + ": " + what + ": " + sqlite3_errmsg(db_);
  return false;
}

bool SqliteArchive::Add(const Record& record) {
  const FileFacts& file = record.file;
  const bool read = file.read;
  const Game* game = record.status == RecordStatus::kGame ? &*record.game : nullptr;
  // A game whose checks fail has no fingerprint, unless its document was asked for anyway.
  const bool fingerprinted = game != nullptr && !game->fingerprint.empty();
  using Text = std::optional<std::string_view>;
  using Number = std::optional<std::int64_t>;
  // The values follow the columns of snapshot. A file that could not be read has NULL for size and
  // the three checksums. A game fills plausible and leaves both error columns NULL; any other
  // status does the reverse.
  const bool added =
      inserts_->snapshot.Run(std::string_view(file.path), read ? Number(file.size) : Number(),
                             read ? Text(file.crc32) : Text(), read ? Text(file.md5) : Text(),
                             read ? Text(file.sha1) : Text(), StatusName(record.status),
                             game != nullptr ? Number(game->plausible) : Number(),
                             game != nullptr ? Number() : Number(record.error_status),
                             game != nullptr ? Text() : Text(record.error_message),
                             fingerprinted ? Text(game->fingerprint) : Text(),
                             file.container.empty() ? Text() : Text(file.container));
  // Tape blocks are stored before the test for a game, so a file without one keeps them too.
  if (!added || !AddTapeBlocks(file)) return Fail("write failed");
  if (game == nullptr) return true;
  // Checks are keyed by path, not fingerprint, so they are written here for every file with a
  // game, even one whose game is already stored.
  for (const Check& check : game->checks) {
    if (!inserts_->check.Run(std::string_view(file.path), check.name, check.ok,
                             std::string_view(check.detail))) {
      return Fail("write failed");
    }
  }
  // Read from left to right: without a fingerprint there is nothing more to add, otherwise AddGame
  // decides, and Fail runs only when it returned false.
  return !fingerprinted || AddGame(*game) || Fail("write failed");
}

bool SqliteArchive::AddTapeBlocks(const FileFacts& file) {
  using Number = std::optional<std::int64_t>;
  for (const read::TapeBlock& block : file.blocks) {
    if (!inserts_->tape_block.Run(std::string_view(file.path), block.index, block.id,
                                  std::string_view(block.kind),
                                  block.address ? Number(*block.address) : Number(),
                                  block.length ? Number(*block.length) : Number(), block.laid,
                                  std::string_view(block.reason))) {
      return false;
    }
  }
  return true;
}

// The rows of a game, unless a file before it held the same game: its counts, texts, words,
// exits, objects, entries and condacts.
bool SqliteArchive::AddGame(const Game& record) {
  const Database database(*record.image);
  const Header& header = database.header();
  const std::string_view game = record.fingerprint;
  Inserts& in = *inserts_;
  // The game row goes in first because its insert also tells whether the game is new.
  if (!in.game.Run(game, header.Numloc, header.Numobj, header.Nummsg, header.Numsys,
                   header.Numpro)) {
    return false;
  }
  // sqlite3_changes counts the rows of the latest insert, so no other insert may come between. If
  // a.sna and b.sna hold the same game, the first gives 1 and goes on, the second gives 0 and
  // stops here successfully.
  if (sqlite3_changes(db_) == 0) return true;  // a file before it held the game: its rows are in
  bool added = true;
  const std::pair<const char*, TextTable> tables[] = {{"message", database.Messages()},
                                                      {"system_message", database.SystemMessages()},
                                                      {"location", database.Locations()},
                                                      {"object_name", database.ObjectNames()}};
  for (const auto& [name, table] : tables) {
    // Once added is false no further statement runs, in this table or the next, which keeps
    // SQLite's reason intact for Fail.
    for (std::int32_t k = 0; added && k < table.count(); ++k) {
      added = in.text.Run(game, name, k, Decoded(table.At(k), database.tokens()));
    }
  }
  for (const VocabularyEntry entry : database.vocabulary().Listed()) {
    if (!added) break;
    const WordText text(entry.word);
    added = in.word.Run(game, text.view(), entry.number, entry.type, PlainTypeName(entry.type));
  }
  return added && AddExits(database, game) && AddObjects(database, game) &&
         AddProcesses(database, game);
}

bool SqliteArchive::AddExits(const Database& database, std::string_view game) {
  for (std::int32_t location = 0; location < database.header().Numloc; ++location) {
    for (const Exit exit : database.ExitsOf(location)) {
      // Declared outside the call so that the characters of the word outlive the binding. An exit
      // whose word is empty gets a NULL direction but keeps its number in the word column.
      std::optional<WordText> text;
      const Word word = ExitWord(database.vocabulary(), exit.word);
      if (!inserts_->exit.Run(game, location, exit.word, WordOrNull(word, text),
                              exit.destination)) {
        return false;
      }
    }
  }
  return true;
}

bool SqliteArchive::AddObjects(const Database& database, std::string_view game) {
  for (std::int32_t number = 0; number < database.header().Numobj; ++number) {
    const ObjectRecord object = database.Object(number);
    if (!inserts_->object.Run(game, number, object.noun, object.adjective, object.initially_at,
                              object.weight(), object.container(), object.wearable())) {
      return false;
    }
  }
  return true;
}

bool SqliteArchive::AddProcesses(const Database& database, std::string_view game) {
  const Vocabulary& vocabulary = database.vocabulary();
  using Number = std::optional<std::int64_t>;
  for (std::int32_t p = 0; p < database.header().Numpro; ++p) {
    // Counts the entries of this process from 0 and, with p, ties condact rows to their entry.
    int number = 0;
    for (const ProcessEntry entry : database.Process(p)) {
      // Two holders, since both words are bound in the same run and each view needs its own
      // storage.
      std::optional<WordText> verb, noun;
      if (!inserts_->entry.Run(game, p, number, entry.verb,
                               WordOrNull(VerbColumnWord(vocabulary, entry.verb), verb), entry.noun,
                               WordOrNull(NounColumnWord(vocabulary, entry.noun), noun))) {
        return false;
      }
      int position = 0;
      for (const CondactLine& line : entry.condacts) {
        // An opcode without a record is still stored, with a NULL name.
        const std::optional<std::string_view> name =
            line.record != nullptr ? std::optional(line.record->name) : std::nullopt;
        // Parameters beyond the condact's count become NULL rather than 0: with a count of 1, p1
        // has a value and p2 is NULL; with 0, both are NULL.
        if (!inserts_->condact.Run(game, p, number, position++, line.opcode, name,
                                   line.count > 0 ? Number(line.parameters[0]) : Number(),
                                   line.count > 1 ? Number(line.parameters[1]) : Number())) {
          return false;
        }
      }
      // Advanced only after the condacts, so that they carry the number of their own entry: those
      // of the third entry have 2.
      ++number;
    }
  }
  return true;
}

bool SqliteArchive::Finish() {
  // The statements must be gone before sqlite3_close below, which would otherwise report the
  // database as busy. No Add may follow, as it would use the null inserts_.
  inserts_.reset();
  // The indexes are built inside the transaction Create began, and COMMIT ends it.
  if (!Execute(kIndexes) || !Execute("COMMIT;")) return false;
  const int closed = sqlite3_close(db_);
  // Cleared whatever the close returned, so that the destructor does not close the handle again.
  // The message below therefore comes from the result code, not from the connection.
  db_ = nullptr;
  if (closed != SQLITE_OK) {
    error_ = name_ + ": write failed: " + sqlite3_errstr(closed);
    return false;
  }
  // Comes last, once SQLite has written everything and let go of the file. Each earlier failure
  // returns before this, so an incomplete database is not put under the name.
  if (!file_.Commit()) {
    error_ = name_ + ": " + file_.problem();
    return false;
  }
  return true;
}

}  // namespace zarnel::exporter::archive
