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
#include "export/archive/record.h"
#include "export/archive/sqlite_archive.h"
#include "export/tests/support.h"
#include "output/output_file.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/long_games.h"
#include "tests/kit/noise.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::exporter::test {
namespace {

kit::PawGame LighthouseGame() {
  kit::PawGame game;
  game.messages = {"The lamp goes out."};
  game.locations = {{"You stand in a tall observatory.", {}}};
  game.processes = {{}};
  return game;
}

Spectrum NoiseWithSignature(std::uint32_t seed) {
  Spectrum image;
  kit::Noise noise(seed);
  for (std::uint8_t& byte : image.Ram()) byte = noise.Next();
  kit::Poke(image, 0x9437, 16);
  return image;
}

class ArchiveTest : public testing::Test {
 protected:
  ArchiveTest() {
    const Spectrum demo = kit::Lay(kit::DemoGame());
    const Spectrum lighthouse = kit::Lay(LighthouseGame());
    const kit::Bytes demo_sna = kit::Sna(demo);
    kit::WriteFile(In("demo.sna"), demo_sna);
    kit::WriteFile(In("DEMO.SNA"), demo_sna);
    kit::WriteFile(In("o'neil; DROP TABLE game.sna"), demo_sna);
    kit::WriteFile(In("demo.sp"), kit::Sp(demo));
    kit::WriteFile(In("demo.z80"), kit::Z80File(demo));
    kit::WriteFile(In("lighthouse.sna"), kit::Sna(lighthouse));
    kit::WriteFile(In("noise.sna"), kit::Sna(NoiseWithSignature(7)));
    kit::Bytes cut_z80 = kit::Z80File(demo);
    cut_z80.resize(cut_z80.size() / 2);
    kit::WriteFile(In("cut.z80"), cut_z80);
    kit::WriteFile(In("cut.sna"), kit::Bytes(demo_sna.begin(), demo_sna.begin() + 40000));
    kit::WriteFile(In("notes.txt"), std::string("hello\n"));
    std::filesystem::create_directory(In("sub"));
    kit::WriteFile(In("sub/deep.SNA"), kit::Sna(lighthouse));
    // As root can open any file, the file that cannot be opened is a link to nothing.
    std::filesystem::create_symlink(In("nowhere"), In("gone.sna"));
    std::filesystem::create_directory_symlink(In("sub"), In("link-to-sub"));
  }

  std::string In(const std::string& name) const { return folder_ / name; }

  kit::TempDir folder_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One line per record: the path inside the folder, the status, and the game's plausibility and
// fingerprint (a letter for each game, by first appearance) or the error's status.
std::string Summary(const std::vector<std::string>& lines, const std::string& folder) {
  std::string summary;
  std::map<std::string, char> games;
  for (const std::string& line : lines) {
    rapidjson::Document record;
    record.Parse(line.data(), line.size());
    EXPECT_FALSE(record.HasParseError()) << line;
    if (record.HasParseError()) continue;
    std::string path = record["path"].GetString();
    if (path.starts_with(folder + "/")) path = path.substr(folder.size() + 1);
    summary += path + " " + record["status"].GetString();
    if (record.HasMember("fingerprint")) {
      const auto [at, _] = games.emplace(record["fingerprint"].GetString(), 'A' + games.size());
      summary += record["plausible"].GetBool() ? " plausible " : " implausible ";
      summary += at->second;
    } else {
      summary += " " + std::to_string(record["error"]["status"].GetInt());
    }
    summary += "\n";
  }
  return summary;
}

constexpr char kFolderSummary[] =
    "DEMO.SNA game plausible A\n"
    "cut.sna not_a_game 65\n"
    "cut.z80 not_a_game 65\n"
    "demo.sna game plausible A\n"
    "demo.sp game plausible A\n"
    "demo.z80 game plausible A\n"
    "gone.sna error 66\n"
    "lighthouse.sna game plausible B\n"
    "noise.sna game implausible C\n"
    "notes.txt not_a_game 65\n"
    "o'neil; DROP TABLE game.sna game plausible A\n"
    "sub/deep.SNA game plausible B\n";

TEST_F(ArchiveTest, JsonLinesHoldOneRecordPerFileInTheOrderOfThePaths) {
  const Ran ran = RunInProcess({"-f", "jsonl", "-r", "-j", "8", folder_.path()});
  EXPECT_EQ(ran.status, 66);  // gone.sna; every other file is still read
  EXPECT_EQ(ran.err, "12 files: 8 games (1 not plausible), 3 not games, 1 errors\n");
  const std::vector<std::string> lines = Lines(ran.out);
  EXPECT_EQ(Summary(lines, folder_.path()), kFolderSummary);
  ASSERT_EQ(lines.size(), 12u);

  // The document is the single-file export's, and the file is named as found.
  const std::string path = In("demo.sna");
  std::string document = JsonOf(kit::Lay(kit::DemoGame()), path);
  if (document.ends_with('\n')) document.pop_back();
  EXPECT_TRUE(lines[3].starts_with("{\"path\":\"" + path + "\",\"size\":49179,\"md5\":"));
  EXPECT_TRUE(lines[3].ends_with(",\"document\":" + document + "}")) << lines[3];

  // The fingerprint is the SHA-1 of the document without its snapshot member.
  rapidjson::Document record;
  record.Parse(lines[3].data(), lines[3].size());
  rapidjson::Value& game = record["document"];
  game.EraseMember("snapshot");  // the members after it keep their order
  rapidjson::StringBuffer without;
  rapidjson::Writer<rapidjson::StringBuffer> writer(without);
  game.Accept(writer);
  archive::Sha1 sha1;
  sha1.Add({without.GetString(), without.GetSize()});
  EXPECT_EQ(record["fingerprint"].GetString(), sha1.Hex());

  const std::string folder = folder_.path();
  EXPECT_EQ(lines[9], "{\"path\":\"" + folder +
                          "/notes.txt\",\"size\":6,\"md5\":\"b1946ac92492d2347c6235b4d2611184\","
                          "\"sha1\":\"f572d396fae9206628714fb2ce00f72e94f2258f\",\"container\":"
                          "null,\"status\":\"not_a_game\",\"error\":{\"status\":65,\"message\":\"" +
                          folder +
                          "/notes.txt: not a snapshot or a tape of a format read: libspectrum "
                          "cannot tell its format, and at 6 bytes it is no .SNA (49179) or .SP "
                          "(49190)\"}}");
  EXPECT_EQ(lines[6], "{\"path\":\"" + folder +
                          "/gone.sna\",\"size\":null,\"md5\":null,\"sha1\":null,\"container\":"
                          "null,\"status\":\"error\",\"error\":{\"status\":66,\"message\":\"" +
                          folder + "/gone.sna: No such file or directory\"}}");
}

TEST_F(ArchiveTest, RandomBytesWithTheSignatureSayWhichChecksFail) {
  const Ran ran = RunInProcess({"-f", "jsonl", In("noise.sna"), In("demo.sna")});  // sorted
  EXPECT_EQ(ran.status, 0);
  const std::vector<std::string> lines = Lines(ran.out);
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    rapidjson::Document record;
    record.Parse(line.data(), line.size());
    bool all_ok = true;
    for (const rapidjson::Value& check : record["checks"].GetArray()) {
      all_ok = all_ok && check["ok"].GetBool();
      EXPECT_EQ(check["ok"].GetBool(), check["detail"].GetStringLength() == 0);
    }
    EXPECT_EQ(record["plausible"].GetBool(), all_ok);
    EXPECT_EQ(record["document"]["checks"], record["checks"]);  // the single-file JSON's
  }
  EXPECT_TRUE(lines[1].find("\"plausible\":false") != std::string::npos);
  EXPECT_TRUE(lines[0].find("\"plausible\":true") != std::string::npos);
}

TEST_F(ArchiveTest, TheOutputIsTheSameWhateverTheNumberOfThreads) {
  const Ran one = RunInProcess({"-f", "jsonl", "-r", "-j", "1", folder_.path()});
  for (const std::string threads : {"3", "8"}) {
    const Ran many = RunInProcess({"-f", "jsonl", "-r", "-j", threads, folder_.path()});
    EXPECT_EQ(many.out, one.out) << threads << " threads";
    EXPECT_EQ(many.status, one.status);
  }
  kit::TempDir out;
  ASSERT_EQ(RunInProcess({"-f", "sqlite", "-r", "-j1", "-o", out / "1.db", folder_.path()}).status,
            66);
  ASSERT_EQ(RunInProcess({"-f", "sqlite", "-r", "-j8", "-o", out / "8.db", folder_.path()}).status,
            66);
  EXPECT_TRUE(kit::ReadFile(out / "1.db") == kit::ReadFile(out / "8.db"));
}

// The rows a query gives, one line each, the columns separated by '|'.
std::string Query(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
  std::string rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const unsigned char* text = sqlite3_column_text(statement, column);
      if (column > 0) rows += '|';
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
  EXPECT_EQ(ran.err, "12 files: 8 games (1 not plausible), 3 not games, 1 errors\n");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
    left.push_back(entry.path().filename());
  }
  EXPECT_EQ(left, std::vector<std::string>{"archive.sqlite"});  // no temporary file is left

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const std::string folder = folder_.path();
  const std::string prefix = "substr(path, " + std::to_string(folder.size() + 2) + ")";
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
  EXPECT_EQ(Query(db, "SELECT count(*), count(DISTINCT fingerprint) FROM game"), "3|3\n");
  EXPECT_EQ(Query(db, "SELECT " + prefix +
                          " FROM snapshot JOIN text_search USING (fingerprint) "
                          "WHERE text_search MATCH 'observatory' ORDER BY path"),
            "lighthouse.sna\nsub/deep.SNA\n");
  EXPECT_EQ(Query(db, "SELECT key, value FROM meta ORDER BY key"),
            "program|zarnel-export\nprogram_version|0.2 Beta\nschema_version|2\n");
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
  ASSERT_EQ(RunInProcess({"-f", "sqlite", "-o", name, In("demo.sna"), In("notes.txt")}).status, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const kit::PawGame demo = kit::DemoGame();
  std::size_t exits = 0, entries = 0;
  for (const kit::Location& location : demo.locations) exits += location.exits.size();
  for (const kit::Process& process : demo.processes) entries += process.size();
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
  sqlite3_close(db);
}

// A record holds a document of up to its cap; the game whose document passes it is an error,
// in JSON Lines and in SQLite alike, whether it passes the cap with its last bytes or its first.
TEST(ArchiveRecordTest, ADocumentPastTheCapIsAnError) {
  using archive::Keep;
  using archive::RecordOfBytes;
  const kit::Bytes sna = kit::Sna(kit::Lay(kit::LongProcessGame()));
  const archive::Record whole = RecordOfBytes("long.sna", sna, Keep::kDocument);
  const std::size_t size = whole.document.size();
  ASSERT_GT(size, 1 << 16);  // more than the stream holds before its first write

  const archive::Record at_cap = RecordOfBytes("long.sna", sna, Keep::kDocument, size);
  EXPECT_EQ(at_cap.status, archive::RecordStatus::kGame);
  EXPECT_EQ(at_cap.document, whole.document);

  const auto message = [](std::size_t cap) {
    return "long.sna: the document is larger than the " + std::to_string(cap) +
           " bytes an archive record holds; zarnel-export -f json long.sna writes it whole";
  };
  const archive::Record line = RecordOfBytes("long.sna", sna, Keep::kLine, size - 1);
  EXPECT_EQ(
      line.line,
      "{\"path\":\"long.sna\",\"size\":49179,\"md5\":\"" + whole.md5 + "\",\"sha1\":\"" +
          whole.sha1 +
          "\",\"container\":\"sna\",\"status\":\"error\",\"error\":{\"status\":70,\"message\":\"" +
          message(size - 1) + "\"}}\n");

  kit::TempDir out;
  const std::string name = out / "capped.sqlite";
  std::string error;
  OutputFile file(name, OutputFile::Writing::kDatabase);
  ASSERT_TRUE(file.Opened()) << file.problem();
  std::unique_ptr<archive::SqliteArchive> database =
      archive::SqliteArchive::Create(file, name, error);
  ASSERT_NE(database, nullptr) << error;
  ASSERT_TRUE(database->Add(RecordOfBytes("long.sna", sna, Keep::kImage, 1000)));
  ASSERT_TRUE(database->Finish()) << database->error();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(Query(db,
                  "SELECT path, status, plausible, error_status, error_message, fingerprint, "
                  "(SELECT count(*) FROM game) FROM snapshot"),
            "long.sna|error|NULL|70|" + message(1000) + "|NULL|0\n");
  sqlite3_close(db);
}

// Every byte of the database 0x5E: 94 process tables of over 10,000 entries that share condact
// lists to the top of the image, a document of gigabytes. Its record is an error, written no
// further than the cap, and the run still reads every file.
TEST(ArchiveRecordTest, AGameWhoseDocumentPassesTheCapIsAResultOfTheRun) {
  Spectrum shared;
  for (std::uint8_t& byte : shared.Ram()) byte = 0x5E;
  kit::Poke(shared, 0x9437, 16);
  kit::TempDir folder;
  const std::string name = folder / "shared.sna";
  kit::WriteFile(name, kit::Sna(shared));
  kit::WriteFile(folder / "demo.sna", kit::Sna(kit::Lay(kit::DemoGame())));
  const Ran ran = RunInProcess({"-f", "jsonl", "-r", folder.path()});
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "2 files: 1 games (0 not plausible), 0 not games, 1 errors\n");
  const std::vector<std::string> lines = Lines(ran.out);
  ASSERT_EQ(lines.size(), 2u);
  rapidjson::Document record;
  record.Parse(lines[1].data(), lines[1].size());
  ASSERT_FALSE(record.HasParseError());
  EXPECT_STREQ(record["status"].GetString(), "error");
  EXPECT_EQ(record["error"]["status"].GetInt(), 70);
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
  const std::vector<StatusCase> cases = {
      {"every file read",
       {"-f", "jsonl", "@/demo.sna", "@/notes.txt", "@/cut.z80"},
       0,
       "3 files: 1 games (0 not plausible), 2 not games, 0 errors\n"},
      {"an operand that cannot be opened",
       {"-f", "jsonl", "@/missing.sna", "@/demo.sna"},
       66,
       "2 files: 1 games (0 not plausible), 0 not games, 1 errors\n"},
      {"a directory without -r",
       {"-f", "jsonl", "@/sub", "@/demo.sna"},
       66,
       "2 files: 1 games (0 not plausible), 0 not games, 1 errors\n"},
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
      if (argument.starts_with("@")) argument.replace(0, 1, folder_.path());
    }
    std::string err = c.err;
    for (std::size_t at; (at = err.find('@')) != std::string::npos;)
      err.replace(at, 1, folder_.path());
    const Ran ran = RunInProcess(arguments);
    EXPECT_EQ(ran.status, c.status);
    EXPECT_EQ(ran.err, err);
  }
}

TEST_F(ArchiveTest, TheOutputFileIsNeverReadAsOneOfTheFiles) {
  const std::string name = In("archive.jsonl");
  kit::WriteFile(name, std::string("an earlier run\n"));
  const Ran ran = RunInProcess({"-f", "jsonl", "-r", "-o", name, folder_.path()});
  EXPECT_EQ(ran.status, 66);
  EXPECT_EQ(Summary(Lines(kit::ReadFile(name)), folder_.path()), kFolderSummary);

  // Nor is the file standard output is.
  kit::RunOptions to_the_file;
  to_the_file.stdout_path = name;
  const kit::RunResult ran_by_shell =
      RunExportProgram(folder_.path(), {"-f", "jsonl", "-r", folder_.path()}, to_the_file);
  EXPECT_EQ(ran_by_shell.status, 66);
  EXPECT_EQ(Summary(Lines(kit::ReadFile(name)), folder_.path()), kFolderSummary);
}

}  // namespace
}  // namespace zarnel::exporter::test
