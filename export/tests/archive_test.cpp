// Archive runs over a folder the kit lays out: games in each format, copies under other names
// and cases, random bytes with the signature byte set, truncated files, a text file, a subfolder
// and a file that cannot be opened.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export/archive/hashes.h"
#include "export/archive/json_lines.h"
#include "export/archive/record.h"
#include "export/archive/sqlite_archive.h"
#include "export/tests/support.h"
#include "output/memory_out.h"
#include "output/output_file.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/long_games.h"
#include "tests/kit/noise.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::exporter::test {
namespace {

// Runs the exporter's JSON Lines and SQLite formats over small folders of prepared files and
// checks the records, the totals on standard error and the exit status. The fixture lays out a new
// folder for each of its tests, and the expected summaries, totals and line indexes follow from
// that set of files, so a file added here changes them. Output is cut down to short comparable
// text, by Lines and Summary for JSON Lines and by Query for SQLite. Runs that need a redirection
// or a resource limit go to the built program through a shell, and the others stay in this
// process.
class ArchiveTest : public testing::Test {
 protected:
  // Twelve of the names made here give a record: the plain files, the one in sub and the broken
  // link. demo.sna and DEMO.SNA have to be two files, so the folder needs a file system that tells
  // case apart.
  ArchiveTest() {
    const Spectrum demo = kit::Lay(kit::DemoGame());
    const Spectrum lighthouse = kit::Lay(LighthouseGame());
    const kit::Bytes demo_sna = kit::Sna(demo);
    kit::WriteFile(In("demo.sna"), demo_sna);
    kit::WriteFile(In("DEMO.SNA"), demo_sna);
    // The quote and the semicolon would break an SQL statement that had the path pasted into its
    // text; the tests expect the name back unchanged in both formats.
    kit::WriteFile(In("o'neil; DROP TABLE game.sna"), demo_sna);
    kit::WriteFile(In("demo.sp"), kit::Sp(demo));
    kit::WriteFile(In("demo.z80"), kit::Z80File(demo));
    kit::WriteFile(In("lighthouse.sna"), kit::Sna(lighthouse));
    // The signature gets this file the status of a game, while its failing checks leave it
    // implausible and without a fingerprint. It stands for the case between a game and a file that
    // is no game.
    kit::WriteFile(In("noise.sna"), kit::Sna(NoiseWithSignature(7)));
    kit::Bytes cut_z80 = kit::Z80File(demo);
    // The SQLite test works out the expected size of cut.z80 with the same halving, rounded down,
    // so the two have to change together.
    cut_z80.resize(cut_z80.size() / 2);
    kit::WriteFile(In("cut.z80"), cut_z80);
    // 40000 bytes is neither the 49179 of a .SNA nor the 49190 of a .SP, so the file is refused in
    // spite of its extension. The SQLite test expects this same number as its size.
    kit::WriteFile(In("cut.sna"), kit::Bytes(demo_sna.begin(), demo_sna.begin() + 40000));
    kit::WriteFile(In("notes.txt"), std::string("hello\n"));
    std::filesystem::create_directory(In("sub"));
    kit::WriteFile(In("sub/deep.SNA"), kit::Sna(lighthouse));
    // As root can open any file, the file that cannot be opened is a link to nothing.
    std::filesystem::create_symlink(In("nowhere"), In("gone.sna"));
    // The walk must not follow this link: if it did, the lighthouse game would be found again as
    // link-to-sub/deep.SNA and the totals would say 13 files instead of 12.
    std::filesystem::create_directory_symlink(In("sub"), In("link-to-sub"));
  }

  std::string In(const std::string& name) const { return folder_ / name; }

  kit::TempDir folder_;
};

// Each line comes without its newline, and a newline at the end of the text adds no empty entry,
// so the number of entries is the number of records. Empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One line per record: the path inside the folder, the status, and the game's plausibility and
// fingerprint (a letter for each game, by first appearance, "-" for none) or the error's status.
std::string Summary(const std::vector<std::string>& lines, const std::string& folder) {
  std::string summary;
  // Maps a fingerprint to its letter. It lives for one call, so letters can be compared within a
  // summary but not between two summaries of different runs.
  std::map<std::string, char> games;
  for (const std::string& line : lines) {
    rapidjson::Document record;
    record.Parse(line.data(), line.size());
    EXPECT_FALSE(record.HasParseError()) << line;
    // The expectation above records the failure without leaving the function, so a line that did
    // not parse has to be skipped before its members are read.
    if (record.HasParseError()) continue;
    std::string path = record["path"].GetString();
    // The slash is part of the comparison, so a folder whose name merely begins the same is not
    // cut off. A path outside the folder stays whole.
    if (path.starts_with(folder + "/")) path = path.substr(folder.size() + 1);
    summary += path + " " + record["status"].GetString();
    // The presence of the member tells a game from the rest, not its value: an implausible game
    // has the member with a null in it, while a record without it is expected to hold an error
    // object.
    if (record.HasMember("fingerprint")) {
      summary += record["plausible"].GetBool() ? " plausible " : " implausible ";
      if (record["fingerprint"].IsNull()) {
        summary += "-";
      } else {
        // The size is taken before the insertion, so the first game gets 'A' + 0 and the second
        // 'A' + 1. For a fingerprint already there emplace changes nothing and returns the old
        // entry: DEMO.SNA brings in A, and demo.sna later finds the same A.
        const auto [at, _] = games.emplace(record["fingerprint"].GetString(), 'A' + games.size());
        summary += at->second;
      }
    } else {
      summary += " " + std::to_string(record["error"]["status"].GetInt());
    }
    summary += "\n";
  }
  return summary;
}

// The order is that of the bytes, so the capitals of DEMO.SNA come before cut.sna. The demo game
// has the letter A under five names and in three formats, which shows that neither the name nor
// the container goes into the fingerprint.
constexpr char kFolderSummary[] =
    "DEMO.SNA game plausible A\n"
    "cut.sna not_a_game 65\n"
    "cut.z80 not_a_game 65\n"
    "demo.sna game plausible A\n"
    "demo.sp game plausible A\n"
    "demo.z80 game plausible A\n"
    "gone.sna error 66\n"
    "lighthouse.sna game plausible B\n"
    "noise.sna game implausible -\n"
    "notes.txt not_a_game 65\n"
    "o'neil; DROP TABLE game.sna game plausible A\n"
    "sub/deep.SNA game plausible B\n";

TEST_F(ArchiveTest, JsonLinesHoldOneRecordPerFileInTheOrderOfThePaths) {
  // Eight threads may finish the files in any order, so the comparison below also shows that the
  // records are put back in the order of the paths.
  const Ran ran = RunInProcess({"-f", "jsonl", "-r", "-j", "8", folder_.path()});
  EXPECT_EQ(ran.status, 66);  // gone.sna; every other file is still read
  // The 8 games are five copies of the demo, two of the lighthouse and the noise, which is the one
  // not plausible. The two cut files and notes.txt are the 3 that are not games, and gone.sna is
  // the error.
  EXPECT_EQ(ran.err, "12 files: 8 games (1 not plausible), 3 not games, 1 error\n");
  const std::vector<std::string> lines = Lines(ran.out);
  EXPECT_EQ(Summary(lines, folder_.path()), kFolderSummary);
  // An assertion and not an expectation, because the lines are indexed up to 9 below.
  ASSERT_EQ(lines.size(), 12u);

  // The document is the single-file export's, and the file is named as found.
  const std::string path = In("demo.sna");
  // The document contains the snapshot's name, so the single-file export has to be given the very
  // path the archive run found, or the two texts would differ.
  std::string document = JsonOf(kit::Lay(kit::DemoGame()), path);
  // A record takes a single line, so the newline that ends the single-file output is not part of
  // the embedded document.
  if (document.ends_with('\n')) document.pop_back();
  // Index 3 is demo.sna, after DEMO.SNA, cut.sna and cut.z80.
  EXPECT_TRUE(lines[3].starts_with("{\"path\":\"" + path + "\",\"size\":49179,\"crc32\":"));
  EXPECT_TRUE(lines[3].ends_with(",\"document\":" + document + "}")) << lines[3];

  // The fingerprint is the SHA-1 of the document without its snapshot member.
  rapidjson::Document record;
  record.Parse(lines[3].data(), lines[3].size());
  rapidjson::Value& game = record["document"];
  // RapidJSON's RemoveMember would move the last member into the gap. The hash covers the text, so
  // a changed order would give another fingerprint.
  game.EraseMember("snapshot");  // the members after it keep their order
  rapidjson::StringBuffer without;
  rapidjson::Writer<rapidjson::StringBuffer> writer(without);
  // Writer puts no white space between tokens, so the hash agrees only while the exporter writes
  // its documents in the same compact form and with the same escapes.
  game.Accept(writer);
  archive::Sha1 sha1;
  sha1.Add({without.GetString(), without.GetSize()});
  EXPECT_EQ(record["fingerprint"].GetString(), sha1.Hex());

  const std::string folder = folder_.path();
  // The hashes of the six bytes of "hello" and its newline are written out as constants, so this
  // check does not lean on the program's own hash code.
  EXPECT_EQ(lines[9], "{\"path\":\"" + folder +
                          "/notes.txt\",\"size\":6,\"crc32\":\"363a3020\",\"md5\":"
                          "\"b1946ac92492d2347c6235b4d2611184\","
                          "\"sha1\":\"f572d396fae9206628714fb2ce00f72e94f2258f\",\"container\":"
                          "null,\"status\":\"not_a_game\",\"error\":{\"status\":65,\"message\":\"" +
                          folder +
                          "/notes.txt: not a snapshot or a tape of a format read: libspectrum "
                          "cannot tell its format, and at 6 bytes it is no .SNA (49179) or .SP "
                          "(49190)\"}}");
  // A file that could not be opened has null for its size and hashes, not 0 or the hashes of empty
  // input, so it cannot be taken for an empty file.
  EXPECT_EQ(lines[6],
            "{\"path\":\"" + folder +
                "/gone.sna\",\"size\":null,\"crc32\":null,\"md5\":null,\"sha1\":null,\"container\":"
                "null,\"status\":\"error\",\"error\":{\"status\":66,\"message\":\"" +
                folder + "/gone.sna: No such file or directory\"}}");
}

// A path's bytes can be told again from its record: an open brace is {123}, so a name of the
// characters {255} is not the name of byte 255, in the path, in the message and in the document.
TEST(ArchivePathTest, EachEscapeOfAPathIsOneByte) {
  kit::TempDir folder;
  // The escape \xff ends at the dot, which is no hexadecimal digit. A byte of 255 occurs in no
  // valid UTF-8, so it could not stand in the JSON as it is.
  const std::string braces = folder / "a{255}.txt", byte = folder / "a\xff.txt";
  kit::WriteFile(braces, std::string("hello\n"));
  kit::WriteFile(byte, std::string("hello\n"));
  const std::string game = folder / "{demo}.sna";
  kit::WriteFile(game, kit::Sna(kit::Lay(kit::DemoGame())));
  // The operands are already in the order of their bytes, '{' being 0x7B, below 0xFF and above
  // 'a', so the sorted records have the same indexes as the names here.
  const Ran ran = RunInProcess({"-f", "jsonl", braces, byte, game});
  const std::vector<std::string> lines = Lines(ran.out);
  ASSERT_EQ(lines.size(), 3u);
  const std::string at = folder.path();
  // Just the opening brace is escaped: a{255}.txt becomes a{123}255}.txt, while the byte 255 in
  // the next record becomes {255}. The two names therefore stay apart.
  EXPECT_TRUE(lines[0].starts_with("{\"path\":\"" + at + "/a{123}255}.txt\",")) << lines[0];
  EXPECT_NE(lines[0].find("\"message\":\"" + at + "/a{123}255}.txt: "), std::string::npos);
  EXPECT_TRUE(lines[1].starts_with("{\"path\":\"" + at + "/a{255}.txt\",")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("{\"path\":\"" + at + "/{123}demo}.sna\",")) << lines[2];
  EXPECT_NE(lines[2].find("\"snapshot\":{\"name\":\"" + at + "/{123}demo}.sna\""),
            std::string::npos);
}

// Random bytes with the signature byte set are noise: the record says which checks fail, and has
// no fingerprint and no document, unless --force asks for them.
TEST_F(ArchiveTest, RandomBytesWithTheSignatureSayWhichChecksFail) {
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "--force" : "without --force");
    std::vector<std::string> arguments = {"-f", "jsonl", In("noise.sna"), In("demo.sna")};
    if (force) arguments.push_back("--force");
    const Ran ran = RunInProcess(arguments);
    // Noise among the files is a result of an archive run, not a failure, whereas the export of a
    // single snapshot that fails its checks ends with 65.
    EXPECT_EQ(ran.status, 0);
    const std::vector<std::string> lines = Lines(ran.out);
    ASSERT_EQ(lines.size(), 2u);  // sorted: demo.sna, then noise.sna
    for (const std::string& line : lines) {
      rapidjson::Document record;
      record.Parse(line.data(), line.size());
      bool all_ok = true;
      for (const rapidjson::Value& check : record["checks"].GetArray()) {
        all_ok = all_ok && check["ok"].GetBool();
        // A check has a detail exactly when it fails: an empty detail with a failed check is as
        // wrong as a text with one that passed.
        EXPECT_EQ(check["ok"].GetBool(), check["detail"].GetStringLength() == 0);
      }
      // The game is plausible when no check failed; a single failure is enough to make it
      // implausible.
      EXPECT_EQ(record["plausible"].GetBool(), all_ok);
      if (!all_ok && !force) {
        EXPECT_TRUE(record["fingerprint"].IsNull());
        EXPECT_TRUE(record["document"].IsNull());
      } else {
        // Reached for the demo in both rounds and for the noise under --force. RapidJSON compares
        // the two arrays element by element, so the record's checks and the document's must agree
        // in order as well as in value.
        EXPECT_EQ(record["document"]["checks"], record["checks"]);  // the single-file JSON's
      }
    }
    // The loop above compares each record with itself, and would pass if both files came out the
    // same way. These two lines pin down which file fails and which passes.
    EXPECT_TRUE(lines[1].find("\"plausible\":false") != std::string::npos);
    EXPECT_TRUE(lines[0].find("\"plausible\":true") != std::string::npos);
  }
}

TEST_F(ArchiveTest, TheOutputIsTheSameWhateverTheNumberOfThreads) {
  const Ran one = RunInProcess({"-f", "jsonl", "-r", "-j", "1", folder_.path()});
  for (const std::string threads : {"3", "8"}) {
    const Ran many = RunInProcess({"-f", "jsonl", "-r", "-j", threads, folder_.path()});
    EXPECT_EQ(many.out, one.out) << threads << " threads";
    EXPECT_EQ(many.status, one.status);
  }
  // The databases go to a folder of their own. Inside the walked folder, the second run would find
  // the first run's database as one more file to read.
  kit::TempDir out;
  ASSERT_EQ(RunInProcess({"-f", "sqlite", "-r", "-j1", "-o", out / "1.db", folder_.path()}).status,
            66);
  ASSERT_EQ(RunInProcess({"-f", "sqlite", "-r", "-j8", "-o", out / "8.db", folder_.path()}).status,
            66);
  // Equal bytes ask for more than equal rows: the rows must go in in the same order, and nothing
  // that varies from run to run, such as a time or the thread count, may be stored. The comparison
  // is inside EXPECT_TRUE so that a failure does not print two binary files.
  EXPECT_TRUE(kit::ReadFile(out / "1.db") == kit::ReadFile(out / "8.db"));
}

// The rows a query gives, one line each, the columns separated by '|'.
std::string Query(sqlite3* db, const std::string& sql) {
  // If the SQL does not compile, SQLite leaves this pointer null. The step then returns no row and
  // finalizing null does nothing, so the caller gets an empty string besides the failed
  // expectation.
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
  std::string rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      // SQLite converts numbers to text here, so callers compare every column as a string. The
      // pointer holds only until the next step, which is why the text is copied at once.
      const unsigned char* text = sqlite3_column_text(statement, column);
      if (column > 0) rows += '|';
      // An SQL NULL comes as a null pointer and is spelled out, which keeps it apart from an empty
      // string: a missing size reads NULL, not nothing between two bars.
      rows += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
    }
    rows += "\n";
  }
  sqlite3_finalize(statement);
  return rows;
}

TEST_F(ArchiveTest, TheSqliteDatabaseHoldsEveryFileAndEachGameOnce) {
  kit::TempDir out;
  const std::string name = out / "archive.sqlite";
  const Ran ran = RunInProcess({"-f", "sqlite", "-r", "-o", name, folder_.path()});
  EXPECT_EQ(ran.status, 66);
  EXPECT_EQ(ran.err, "12 files: 8 games (1 not plausible), 3 not games, 1 error\n");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
    left.push_back(entry.path().filename());
  }
  // The comparison is with the whole content of the folder, so a journal left beside the database
  // would fail it too.
  EXPECT_EQ(left, std::vector<std::string>{"archive.sqlite"});  // no temporary file is left

  sqlite3* db = nullptr;
  // Opened read-only and without the flag that creates a file, so a database the run failed to
  // write is an error here and not a new empty one.
  ASSERT_EQ(sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::string folder = folder_.path();
  // SQL counts characters from 1, and the slash follows the folder: for a folder of 6 characters
  // the slash is the 7th and the name starts at the 8th, hence the 2.
  const std::string prefix = "substr(path, " + std::to_string(folder.size() + 2) + ")";
  // The rows carry the same verdicts as the JSON Lines summary. Plausibility is NULL for a file
  // that is no game, which keeps it apart from the 0 of the noise, and the error status is NULL
  // for a game.
  EXPECT_EQ(Query(db, "SELECT " + prefix +
                          ", status, plausible, error_status, size FROM snapshot ORDER BY path"),
            "DEMO.SNA|game|1|NULL|49179\n"
            "cut.sna|not_a_game|NULL|65|40000\n"
            "cut.z80|not_a_game|NULL|65|" +
                std::to_string(kit::Z80File(kit::Lay(kit::DemoGame())).size() / 2) +
                "\n"
                "demo.sna|game|1|NULL|49179\n"
                "demo.sp|game|1|NULL|49190\n"
                "demo.z80|game|1|NULL|" +
                std::to_string(kit::Z80File(kit::Lay(kit::DemoGame())).size()) +
                "\n"
                "gone.sna|error|NULL|66|NULL\n"
                "lighthouse.sna|game|1|NULL|49179\n"
                "noise.sna|game|0|NULL|49179\n"
                "notes.txt|not_a_game|NULL|65|6\n"
                "o'neil; DROP TABLE game.sna|game|1|NULL|49179\n"
                "sub/deep.SNA|game|1|NULL|49179\n");
  // The noise has its checks, but no game rows.
  EXPECT_EQ(Query(db, "SELECT count(*), count(DISTINCT fingerprint) FROM game"), "2|2\n");
  // The checks are stored by path, not by fingerprint, so a game that has no fingerprint can still
  // have them.
  EXPECT_EQ(Query(db,
                  "SELECT fingerprint, (SELECT count(*) FROM snapshot_check c WHERE c.path = "
                  "s.path) FROM snapshot s WHERE path LIKE '%noise.sna'"),
            "NULL|5\n");
  // The text belongs to the game and is found by its fingerprint; the join then leads to both
  // files that hold the game, although its rows are stored once.
  EXPECT_EQ(Query(db, "SELECT " + prefix +
                          " FROM snapshot JOIN text_search USING (fingerprint) "
                          "WHERE text_search MATCH 'observatory' ORDER BY path"),
            "lighthouse.sna\nsub/deep.SNA\n");
  // These are literal values, so a change of the program's version or of the schema's has to be
  // made here as well.
  EXPECT_EQ(Query(db, "SELECT key, value FROM meta ORDER BY key"),
            "program|zarnel-export\nprogram_version|0.2 Beta\nschema_version|3\n");
  EXPECT_EQ(Query(db,
                  "SELECT name, ok FROM snapshot_check WHERE path LIKE '%noise.sna' AND NOT ok "
                  "LIMIT 1"),
            "colours|0\n");

  // The rows of the lighthouse game, as the game was laid out.
  const std::string lighthouse =
      " FROM snapshot JOIN game USING (fingerprint) WHERE path LIKE '%lighthouse.sna'";
  EXPECT_EQ(
      Query(db, "SELECT locations, objects, messages, system_messages, processes" + lighthouse),
      "1|0|1|0|1\n");
  EXPECT_EQ(Query(db, "SELECT tbl, number, text FROM text WHERE fingerprint = (SELECT fingerprint" +
                          lighthouse + ") ORDER BY tbl, number"),
            "location|0|You stand in a tall observatory.\nmessage|0|The lamp goes out.\n");
  sqlite3_close(db);
}

TEST_F(ArchiveTest, TheDemoGamesRowsAreTheDocumentsValues) {
  kit::TempDir out;
  const std::string name = out / "demo.sqlite";
  // notes.txt is no game, yet it was read, so the status is 0. It also adds no game rows, which
  // lets the counts below run over whole tables.
  ASSERT_EQ(RunInProcess({"-f", "sqlite", "-o", name, In("demo.sna"), In("notes.txt")}).status, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const kit::PawGame demo = kit::DemoGame();
  // Both are counted from the description the game was laid out from, so the expected numbers owe
  // nothing to the exporter's own reading.
  std::size_t exits = 0, entries = 0;
  for (const kit::Location& location : demo.locations) exits += location.exits.size();
  for (const kit::Process& process : demo.processes) entries += process.size();
  // The text table has one row for each message, system message, location and object, so its count
  // is the sum of those four.
  EXPECT_EQ(Query(db,
                  "SELECT (SELECT count(*) FROM word), (SELECT count(*) FROM exit), "
                  "(SELECT count(*) FROM object), (SELECT count(*) FROM entry), "
                  "(SELECT count(*) FROM text)"),
            std::to_string(demo.vocabulary.size()) + "|" + std::to_string(exits) + "|" +
                std::to_string(demo.objects.size()) + "|" + std::to_string(entries) + "|" +
                std::to_string(demo.messages.size() + demo.system_messages.size() +
                               demo.locations.size() + demo.objects.size()) +
                "\n");
  // The first condact of the first entry, as the document has it.
  const std::string document = JsonOf(kit::Lay(demo), In("demo.sna"));
  rapidjson::Document parsed;
  parsed.Parse(document.data(), document.size());
  const rapidjson::Value& first = parsed["processes"][0]["entries"][0]["condacts"][0];
  EXPECT_EQ(Query(db,
                  "SELECT opcode, name FROM condact WHERE process = 0 AND entry = 0 AND "
                  "position = 0"),
            std::to_string(first["opcode"].GetInt()) + "|" + first["name"].GetString() + "\n");
  // Each word as the document lists it, its type by the document's name.
  std::string words;
  for (const rapidjson::Value& word : parsed["vocabulary"].GetArray()) {
    words += std::string(word["word"].GetString()) + "|" + std::to_string(word["number"].GetInt()) +
             "|" + word["type_name"].GetString() + "\n";
  }
  // The order of rowid is that in which the rows went in, so this compares the order of the
  // vocabulary as well as its content.
  EXPECT_EQ(Query(db, "SELECT word, number, type_name FROM word ORDER BY rowid"), words);
  sqlite3_close(db);
}

// The size and hashes of every file, in JSON Lines and in SQLite, are those Python's os.stat,
// zlib and hashlib give, column by column.
TEST_F(ArchiveTest, SizesAndHashesAreThoseOfPython) {
  ZARNEL_NEEDS(std::filesystem::exists("/usr/bin/python3"), "Python 3 (apt-get install python3)");
  kit::TempDir out;
  ASSERT_EQ(RunInProcess({"-f", "sqlite", "-r", "-o", out / "a.sqlite", folder_.path()}).status,
            66);
  ASSERT_EQ(RunInProcess({"-f", "jsonl", "-r", "-o", out / "a.jsonl", folder_.path()}).status, 66);
  // The script reads each file again by the path in its record, which works because no name here
  // needs an escape. It expects 11 records, the twelve files less gone.sna, whose size is null;
  // without that count, an output with no records would pass.
  kit::WriteFile(out / "check.py", std::string(R"(
import hashlib, json, os, sqlite3, sys, zlib
def facts(path):
    data = open(path, "rb").read()
    return [os.stat(path).st_size, "%08x" % zlib.crc32(data), hashlib.md5(data).hexdigest(),
            hashlib.sha1(data).hexdigest()]
rows = sqlite3.connect(sys.argv[1]).execute(
    "SELECT path, size, crc32, md5, sha1 FROM snapshot WHERE size IS NOT NULL").fetchall()
lines = [json.loads(line) for line in open(sys.argv[2])]
records = [[r["path"], r["size"], r["crc32"], r["md5"], r["sha1"]] for r in lines if r["size"] is not None]
assert len(rows) == 11 and len(records) == 11, (len(rows), len(records))
for row in [list(row) for row in rows] + records:
    assert row[1:] == facts(row[0]), (row, facts(row[0]))
print("checked")
)"));
  const std::string log = out / "log";
  // The slash binds tighter than the plus, so each path is joined first and then set between its
  // quotes.
  EXPECT_EQ(Shell("/usr/bin/python3 '" + out / "check.py" + "' '" + out / "a.sqlite" + "' '" +
                      out / "a.jsonl" + "'",
                  log),
            0)
      << kit::ReadFile(log);
  // The word is printed after the last assertion, so it shows the script ran to its end; comparing
  // the whole log also rules out a warning.
  EXPECT_EQ(kit::ReadFile(log), "checked\n");
}

// A record holds a document of up to its cap; the game whose document passes it is an error,
// in JSON Lines and in SQLite alike, whether it passes the cap with its last bytes or its first.
TEST(ArchiveRecordTest, ADocumentPastTheCapIsAnError) {
  using archive::RecordOfBytes;
  const kit::Bytes sna = kit::Sna(kit::Lay(kit::LongProcessGame()));
  // Sets the cap and leaves the other options at their defaults, so the records compared below
  // differ in nothing else.
  const auto capped = [](std::size_t cap) {
    archive::RecordOptions options;
    options.document_cap = cap;
    return options;
  };
  // The default options give the document whole, and its length then serves as the exact limit for
  // the caps below.
  const archive::Record whole = RecordOfBytes("long.sna", sna, {});
  ASSERT_TRUE(whole.game && whole.game->document);
  const std::string document = whole.game->document->Joined();
  const std::size_t size = document.size();
  ASSERT_GT(size, 1 << 16);  // more than the stream holds before its first write

  // The cap is inclusive: a document of exactly that many bytes is still held, and with one byte
  // less it becomes an error.
  const archive::Record at_cap = RecordOfBytes("long.sna", sna, capped(size));
  ASSERT_EQ(at_cap.status, archive::RecordStatus::kGame);
  EXPECT_EQ(at_cap.game->document->Joined(), document);

  const auto message = [](std::size_t cap) {
    return "long.sna: the document is larger than the " + std::to_string(cap) +
           " bytes an archive record holds; zarnel-export -f json long.sna writes it whole";
  };
  MemoryOut line;
  ASSERT_TRUE(archive::WriteJsonLine(RecordOfBytes("long.sna", sna, capped(size - 1)), line));
  // The file itself was read in full, so its size, hashes and container stay in the record; the
  // error takes the place of the game's members alone.
  EXPECT_EQ(line.Contents(), "{\"path\":\"long.sna\",\"size\":49179,\"crc32\":\"" +
                                 whole.file.crc32 + "\",\"md5\":\"" + whole.file.md5 +
                                 "\",\"sha1\":\"" + whole.file.sha1 +
                                 "\",\"container\":\"sna\",\"status\":\"error\",\"error\":{"
                                 "\"status\":70,\"message\":\"" +
                                 message(size - 1) + "\"}}\n");

  kit::TempDir out;
  const std::string name = out / "capped.sqlite";
  std::string error;
  OutputFile file(name, OutputFile::Writing::kDatabase);
  ASSERT_TRUE(file.Opened()) << file.problem();
  std::unique_ptr<archive::SqliteArchive> database =
      archive::SqliteArchive::Create(file, name, error);
  ASSERT_NE(database, nullptr) << error;
  // A cap of 1000 is passed near the start of the document, while size - 1 above is passed by its
  // very last byte.
  ASSERT_TRUE(database->Add(RecordOfBytes("long.sna", sna, capped(1000))));
  // The database has to be finished before the query below opens it under its name.
  ASSERT_TRUE(database->Finish()) << database->error();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // The last column shows that no game row was left behind by the document that was given up.
  EXPECT_EQ(Query(db,
                  "SELECT path, status, plausible, error_status, error_message, fingerprint, "
                  "(SELECT count(*) FROM game) FROM snapshot"),
            "long.sna|error|NULL|70|" + message(1000) + "|NULL|0\n");
  sqlite3_close(db);
}

// Every byte of the database 0x5E: 94 process tables of over 10,000 entries that share condact
// lists to the top of the image, a document of gigabytes, asked for with --force. Its record is
// an error, written no further than the cap, and the run still reads every file.
TEST(ArchiveRecordTest, AGameWhoseDocumentPassesTheCapIsAResultOfTheRun) {
  Spectrum shared;
  for (std::uint8_t& byte : shared.Ram()) byte = 0x5E;
  // This has to come after the fill, which would overwrite it: a snapshot without 16 at this
  // address is refused as no PAW database before any document is begun.
  kit::Poke(shared, 0x9437, 16);
  kit::TempDir folder;
  const std::string name = folder / "shared.sna";
  kit::WriteFile(name, kit::Sna(shared));
  kit::WriteFile(folder / "demo.sna", kit::Sna(kit::Lay(kit::DemoGame())));
  const Ran ran = RunInProcess({"-f", "jsonl", "--force", "-r", folder.path()});
  // A document past the cap counts as an error in the totals but leaves the status at 0, unlike a
  // file that cannot be opened, which gives 66.
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "2 files: 1 game (0 not plausible), 0 not games, 1 error\n");
  const std::vector<std::string> lines = Lines(ran.out);
  ASSERT_EQ(lines.size(), 2u);
  rapidjson::Document record;
  record.Parse(lines[1].data(), lines[1].size());
  ASSERT_FALSE(record.HasParseError());
  EXPECT_STREQ(record["status"].GetString(), "error");
  EXPECT_EQ(record["error"]["status"].GetInt(), 70);
  // The run sets no cap of its own, so this is the default: 64 * 1024 * 1024 = 67108864 bytes.
  EXPECT_EQ(record["error"]["message"].GetString(),
            name +
                ": the document is larger than the 67108864 bytes an archive record holds; "
                "zarnel-export -f json " +
                name + " writes it whole");
}

struct StatusCase {
  const char* name;
  std::vector<std::string> arguments;  // "@" stands for the folder
  int status;
  std::string err;  // "@" for the folder
};

TEST_F(ArchiveTest, EachRunEndsWithItsStatus) {
  // A file that is no game leaves the status at 0, while one that cannot be opened gives 66
  // although the others are still read. When the output fails, with 73 or 74, the message stands
  // alone and no totals follow it.
  const std::vector<StatusCase> cases = {
      {"every file read",
       {"-f", "jsonl", "@/demo.sna", "@/notes.txt", "@/cut.z80"},
       0,
       "3 files: 1 game (0 not plausible), 2 not games, 0 errors\n"},
      {"an operand that cannot be opened",
       {"-f", "jsonl", "@/missing.sna", "@/demo.sna"},
       66,
       "2 files: 1 game (0 not plausible), 0 not games, 1 error\n"},
      {"a directory without -r",
       {"-f", "jsonl", "@/sub", "@/demo.sna"},
       66,
       "2 files: 1 game (0 not plausible), 0 not games, 1 error\n"},
      {"a failed write",
       {"-f", "jsonl", "-o", "/dev/full", "@/demo.sna", "@/demo.sp"},
       74,
       "zarnel-export: /dev/full: write failed: No space left on device\n"},
      {"a database that cannot be created",
       {"-f", "sqlite", "-o", "@/no/such/folder/a.db", "@/demo.sna"},
       73,
       "zarnel-export: @/no/such/folder/a.db: cannot create: No such file or directory\n"},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = c.arguments;
    for (std::string& argument : arguments) {
      // An argument has the mark at its start or not at all, so one replacement is enough; a
      // message may hold it anywhere, and the loop below replaces each one.
      if (argument.starts_with("@")) argument.replace(0, 1, folder_.path());
    }
    std::string err = c.err;
    // The search starts again from the front after each replacement, so it ends only as long as
    // the folder's own path holds no '@'.
    for (std::size_t at; (at = err.find('@')) != std::string::npos;)
      err.replace(at, 1, folder_.path());
    const Ran ran = RunInProcess(arguments);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.err, err);
  }
}

// A thread that cannot be started (each takes a stack of 128 MB here, in an address space of
// 600 MB) leaves the files to those that were, with one line that says so; the records are
// those of a run on one thread.
TEST(ArchiveRunTest, AThreadThatCannotStartLeavesTheWorkToTheOthers) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory takes more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer's shadow memory takes more address space than the limit";
#endif
#endif
  kit::TempDir folder;
  const kit::Bytes demo = kit::Sna(kit::Lay(kit::DemoGame()));
  // As many files as the threads asked for below, so that the number of files gives no reason to
  // start fewer.
  for (int i = 0; i < 64; ++i) kit::WriteFile(folder / (std::to_string(i) + ".sna"), demo);
  const Ran one = RunInProcess({"-f", "jsonl", "-j", "1", "-r", folder.path()});
  kit::TempDir out;
  // Both limits are in units of 1024 bytes. Four stacks of 131072 take 524288 of the 600000 and a
  // fifth would pass it, so 64 threads cannot all start. The && keeps the program from running
  // without its limits, and the parentheses confine them to a subshell.
  const int status =
      Shell("(ulimit -s 131072 && ulimit -v 600000 && '" + std::string(ZARNEL_EXPORT_BINARY) +
                "' -f jsonl -j 64 -r '" + folder.path() + "' >'" + out / "lines" + "')",
            out / "err");
  const std::string err = kit::ReadFile(out / "err");
  EXPECT_EQ(status, 0) << err;
  EXPECT_TRUE(kit::ReadFile(out / "lines") == one.out);
  // The number of threads that did start depends on what else fills the address space, so the
  // message is checked on both sides of it and the number is left open.
  EXPECT_TRUE(err.starts_with("zarnel-export: cannot start more than ")) << err;
  EXPECT_TRUE(
      err.ends_with(" threads (Resource temporarily unavailable); the run goes on with "
                    "them\n64 files: 64 games (0 not plausible), 0 not games, 0 errors\n"))
      << err;
}

// Every file of a folder and its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // This test comes first because is_regular_file follows links: soft.sna would otherwise be
    // noted with the bytes of a.sna, and a link replaced by a copy of its target would go
    // unnoticed.
    if (entry.is_symlink()) {
      files[entry.path()] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      files[entry.path()] = kit::ReadFile(entry.path());
    }
  }
  return files;
}

// The command is pasted after the program's name without quotes, so that the shell splits it and
// carries out its redirections.
struct AliasCase {
  const char* name;
  std::string command;  // run by the shell in a folder of a.sna, b.sna, t/c.sna and links
};

// An output is never an input: whichever way the output names one of the files to read, by its
// name, a link, standard output or inside a walked folder, the run is refused with 73 before
// anything is written, and every file stays as it was.
TEST(ArchiveAliasTest, AnOutputThatIsAnInputIsRefusedAndNothingIsWritten) {
  const std::string program = ZARNEL_EXPORT_BINARY;
  // The redirections are >> and 1<> because neither empties the file. With a plain > the shell
  // would truncate the input before the program started, and no refusal could keep it whole.
  const std::vector<AliasCase> cases = {
      {"-o names an operand", "-f jsonl -o a.sna a.sna b.sna"},
      {"-o names an operand, sqlite", "-f sqlite -o a.sna a.sna b.sna"},
      {"standard output appends to an operand", "-f jsonl a.sna b.sna >>a.sna"},
      {"standard output opened read-write on an operand", "-f jsonl a.sna b.sna 1<>a.sna"},
      {"-o names a hard link of an operand", "-f jsonl -o hard.sna a.sna"},
      {"-o names a symbolic link to an operand", "-f jsonl -o soft.sna b.sna a.sna"},
      {"-o names a symbolic link to an operand, sqlite", "-f sqlite -o soft.sna a.sna"},
      {"-o names /dev/stdout, which is an operand", "-f jsonl -o /dev/stdout a.sna >>a.sna"},
      {"-o names /proc/self/fd/1, which is an operand",
       "-f jsonl -o /proc/self/fd/1 a.sna 1<>a.sna"},
      {"-o names a file the walk finds", "-f jsonl -r t -o t/c.sna"},
      {"-o names a file the walk finds, sqlite", "-f sqlite -r . -o t/c.sna"},
      {"standard output is a file the walk finds", "-f jsonl -r t >>t/c.sna"},
  };
  const kit::Bytes demo = kit::Sna(kit::Lay(kit::DemoGame()));
  for (const AliasCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::TempDir folder;
    kit::WriteFile(folder / "a.sna", demo);
    kit::WriteFile(folder / "b.sna", kit::Sna(kit::Lay(LighthouseGame())));
    std::filesystem::create_directory(folder / "t");
    kit::WriteFile(folder / "t/c.sna", demo);
    std::filesystem::create_hard_link(folder / "a.sna", folder / "hard.sna");
    // The target is relative and is looked up from the link's own folder, so it reaches the a.sna
    // of this case.
    std::filesystem::create_symlink("a.sna", folder / "soft.sna");
    const std::map<std::string, std::string> before = FilesIn(folder.path());
    // The log is kept outside the folder, where it is neither found by the walk of "-r ." nor
    // counted as a change by the comparison.
    kit::TempDir logs;
    const int status =
        Shell("(cd '" + folder.path() + "' && '" + program + "' " + c.command + ")", logs / "log");
    const std::string log = kit::ReadFile(logs / "log");
    EXPECT_EQ(status, 73) << log;
    EXPECT_TRUE(log.find("one of the files read; it is left untouched") != std::string::npos)
        << log;
    // The maps hold names as well as bytes, so a new file left in the folder fails this just as a
    // changed one does.
    EXPECT_TRUE(FilesIn(folder.path()) == before);
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
