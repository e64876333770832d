// The site of an archive run over a folder the kit lays out: its index and game pages, checked
// by linkchecker, tidy and Chromium; a second run that keeps what has not changed; the folders
// it refuses; and runs stopped by a signal, which leave the previous site whole.
#include <fcntl.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "export/site/manifest.h"
#include "export/tests/support.h"
#include "output/output_file.h"
#include "tests/demo/demo_game.h"
#include "tests/kit/noise.h"
#include "tests/kit/paw_game.h"
#include "tests/kit/snapshot_files.h"
#include "tests/kit/z80_file.h"

namespace zarnel::exporter::test {
namespace {

namespace fs = std::filesystem;

// The demo game with a message of its own: a game of its own.
Spectrum DemoWith(const std::string& message) {
  kit::PawGame game = kit::DemoGame();
  game.messages.push_back(message);
  return kit::Lay(game);
}

// A file's bytes, inode and modification time, to tell a file kept from one written again.
struct Kept {
  std::string bytes;
  ino_t inode = 0;
  std::int64_t mtime_ns = 0;
  bool operator==(const Kept&) const = default;
};

Kept KeptOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return {kit::ReadFile(path), status.st_ino,
          std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec};
}

// Every file beneath a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string inside = fs::relative(entry.path(), folder).string();
    tree[inside] = entry.is_regular_file() ? kit::ReadFile(entry.path()) : "(folder)";
  }
  return tree;
}

// Every relative link of a page that names a file (its #part aside), in order.
std::vector<std::string> LinksOf(const std::string& page) {
  static const std::regex kHref("href=\"([^\"#]+)");
  std::vector<std::string> links;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), kHref);
       it != std::sregex_iterator(); ++it) {
    links.push_back((*it)[1]);
  }
  return links;
}

// The links of the site that lead nowhere, from the index and every page it links to.
std::vector<std::string> BrokenLinks(const std::string& site) {
  std::vector<std::string> broken;
  const std::string index = site + "/index.html";
  if (!kit::FileExists(index)) return {"index.html"};
  for (const std::string& link : LinksOf(kit::ReadFile(index))) {
    const std::string page = site + "/" + link;
    if (!kit::FileExists(page)) {
      broken.push_back(link);
      continue;
    }
    for (const std::string& back : LinksOf(kit::ReadFile(page))) {
      if (!kit::FileExists(fs::path(page).parent_path() / back))
        broken.push_back(link + " " + back);
    }
  }
  return broken;
}

class SiteTest : public testing::Test {
 protected:
  SiteTest() {
    const Spectrum demo = DemoWith("A demo of the site.");
    const Spectrum lighthouse = kit::Lay(LighthouseGame());
    kit::WriteFile(In("demo.sna"), kit::Sna(demo));
    kit::WriteFile(In("demo.sp"), kit::Sp(demo));
    kit::WriteFile(In("demo.z80"), kit::Z80File(demo));
    kit::WriteFile(In("o'neil \"copy\" <b>.sna"), kit::Sna(demo));
    kit::WriteFile(In("lighthouse.sna"), kit::Sna(lighthouse));
    fs::create_directory(In("sub"));
    kit::WriteFile(In("sub/deep.SNA"), kit::Sna(lighthouse));
    kit::WriteFile(In("noise.sna"), kit::Sna(NoiseWithSignature(7)));
    kit::Bytes cut = kit::Z80File(demo);
    cut.resize(cut.size() / 2);
    kit::WriteFile(In("cut.z80"), cut);
    kit::WriteFile(In("notes.txt"), std::string("hello\n"));
  }

  std::string In(const std::string& name) const { return games_ / name; }
  std::string Site(const std::string& name = "") const {
    return name.empty() ? site_.path() + "/site" : site_ / ("site/" + name);
  }
  Ran MakeSite() {
    return RunInProcess({"-f", "site", "-r", "-j", "4", "-o", Site(), games_.path()});
  }

  // The fingerprint of each game among the files, by path, from JSON Lines of the same files.
  std::map<std::string, std::string> Fingerprints() const {
    const Ran ran = RunInProcess({"-f", "jsonl", "-r", games_.path()});
    std::map<std::string, std::string> fingerprints;
    std::istringstream lines(ran.out);
    for (std::string line; std::getline(lines, line);) {
      rapidjson::Document record;
      record.Parse(line.data(), line.size());
      if (record.HasMember("fingerprint") && record["fingerprint"].IsString()) {
        fingerprints[record["path"].GetString()] = record["fingerprint"].GetString();
      }
    }
    return fingerprints;
  }
  std::string PageOf(const std::string& file) const {
    return Site(site::GamePagePath(Fingerprints().at(In(file))));
  }

  kit::TempDir games_;
  kit::TempDir site_;
};

TEST_F(SiteTest, TheIndexListsEveryFileAndEachPlausibleGameHasAPage) {
  const Ran ran = MakeSite();
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "9 files: 7 games (1 not plausible), 2 not games, 0 errors\n");
  const std::string index = kit::ReadFile(Site("index.html"));
  for (int f = 0; f < 9; ++f) {
    EXPECT_NE(index.find("<tr id=\"f-" + std::to_string(f) + "\">"), std::string::npos) << f;
  }
  EXPECT_EQ(index.find("<tr id=\"f-9\">"), std::string::npos);
  // Each file's CRC32 is zlib's.
  for (const std::string file : {"demo.z80", "notes.txt"}) {
    const std::string bytes = kit::ReadFile(In(file));
    char crc[9];
    std::snprintf(
        crc, sizeof crc, "%08lx",
        ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    EXPECT_NE(index.find("</td><td><code>" + std::string(crc) + "</code></td><td><code>"),
              std::string::npos)
        << file << " " << crc;
  }
  // The name with a quote and markup in it is escaped wherever it shows.
  EXPECT_NE(index.find("o&#39;neil &quot;copy&quot; &lt;b&gt;.sna"), std::string::npos);
  EXPECT_EQ(index.find("<b>"), std::string::npos);

  // A page for each of the two plausible games, none for the noise, and nothing else.
  const std::map<std::string, std::string> fingerprints = Fingerprints();
  const std::string demo = fingerprints.at(In("demo.sna"));
  const std::string lighthouse = fingerprints.at(In("lighthouse.sna"));
  EXPECT_EQ(fingerprints.count(In("noise.sna")), 0u);  // noise has no fingerprint, and no game
  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(Site("games"))) {
    pages.insert(entry.path().filename());
  }
  EXPECT_EQ(pages, (std::set<std::string>{demo + ".html", lighthouse + ".html"}));
  // The noise's row says its checks failed; its game, if it is listed at all, has no page.
  const std::string noise_row = index.substr(index.find("<tr id=\"f-5\">"));
  EXPECT_TRUE(noise_row.starts_with("<tr id=\"f-5\"><td><span class=\"path\">" + In("noise.sna")))
      << noise_row.substr(0, 200);
  const std::string noise_cells = noise_row.substr(0, noise_row.find("</tr>"));
  EXPECT_NE(noise_cells.find("<td class=\"no\">no</td>"), std::string::npos) << noise_cells;
  EXPECT_EQ(noise_cells.find("href"), std::string::npos) << noise_cells;
  // The game's row: its title line, counts, copies, containers and files.
  EXPECT_NE(
      index.find("<tr id=\"g-" + lighthouse + "\"><td><a href=\"games/" + lighthouse +
                 ".html\">You stand in a tall observatory.</a></td><td class=\"number\">1</td>"),
      std::string::npos);
  EXPECT_NE(index.find("<td class=\"number\">4</td><td>SNA, SP, Z80</td>"), std::string::npos);

  // The game's page is the single-file export's page, with the way back and the files first.
  const std::string page = kit::ReadFile(Site(site::GamePagePath(demo)));
  const std::string single = HtmlOf(DemoWith("A demo of the site."), In("demo.sna"));
  const std::string head = single.substr(0, single.find("<main>\n") + 7);
  ASSERT_TRUE(page.starts_with(head)) << page.substr(0, 2000);
  const std::string preface =
      page.substr(head.size(), page.find("</section>\n") + 11 - head.size());
  EXPECT_EQ(preface,
            "<section id=\"files\">\n<h2>Files</h2>\n<p><a href=\"../index.html#g-" + demo +
                "\">Back to the index</a> of the collection. These files hold the game:</p>\n"
                "<ul class=\"links\">\n<li><code>" +
                In("demo.sna") + "</code> (SNA)</li>\n<li><code>" + In("demo.sp") +
                "</code> (SP)</li>\n<li><code>" + In("demo.z80") +
                "</code> (Z80)</li>\n<li><code>" + In("o&#39;neil &quot;copy&quot; &lt;b&gt;.sna") +
                "</code> (SNA)</li>\n</ul>\n"
                "</section>\n");
  EXPECT_EQ(page.substr(head.size() + preface.size()), single.substr(head.size()));
  EXPECT_EQ(BrokenLinks(Site()), std::vector<std::string>{});
}

TEST_F(SiteTest, ToolsFindNoFault) {
  ASSERT_EQ(MakeSite().status, 0);
  if (geteuid() == 0) {
    // linkchecker run as root reads as nobody, in the group root: the site must let it in.
    const auto let_in = [](const fs::path& path) {
      fs::permissions(path,
                      fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                          fs::perms::others_exec,
                      fs::perm_options::add);
    };
    let_in(site_.path());
    for (const auto& entry : fs::recursive_directory_iterator(Site())) let_in(entry.path());
    let_in(Site());
  }
  {
    SCOPED_TRACE("linkchecker");
    ZARNEL_NEEDS(OnPath("linkchecker"), "linkchecker (apt-get install linkchecker)");
    const std::string config = site_ / "linkcheckerrc";
    kit::WriteFile(config, std::string("[filtering]\ncheckextern=0\n[AnchorCheck]\n"));
    const std::string log = site_ / "linkchecker.log";
    EXPECT_EQ(
        Shell("linkchecker --no-status -f '" + config + "' 'file://" + Site("index.html") + "'",
              log),
        0)
        << kit::ReadFile(log);
    EXPECT_NE(kit::ReadFile(log).find(" 0 errors found"), std::string::npos);
  }
  {
    SCOPED_TRACE("tidy");
    ZARNEL_NEEDS(OnPath("tidy"), "HTML Tidy (apt-get install tidy)");
    const std::string log = site_ / "tidy.log";
    EXPECT_EQ(Shell("tidy -q -e '" + Site("index.html") + "'", log), 0) << kit::ReadFile(log);
  }
  {
    SCOPED_TRACE("Chromium");
    ZARNEL_NEEDS(OnPath("chromium"), "Chromium (apt-get install chromium)");
    // A filter in the address is typed into both boxes: only the rows that hold it show.
    const std::string dom = site_ / "dom.html";
    ASSERT_EQ(Shell(Chromium(site_ / "profile") + " --dump-dom 'file://" + Site("index.html") +
                        "?filter=observatory' >'" + dom + "' 2>/dev/null; test -s '" + dom + "'",
                    site_ / "chromium.log"),
              0);
    const std::string shown = kit::ReadFile(dom);
    for (const std::string row : {"f-4", "f-8"}) {  // lighthouse.sna, sub/deep.SNA
      EXPECT_NE(shown.find("<tr id=\"" + row + "\">"), std::string::npos) << row;
    }
    for (const std::string row : {"f-0", "f-1", "f-2", "f-3", "f-5", "f-6", "f-7"}) {
      EXPECT_NE(shown.find("<tr id=\"" + row + "\" hidden=\"\">"), std::string::npos) << row;
    }
    EXPECT_NE(shown.find("2 of 9 shown"), std::string::npos);
    EXPECT_NE(shown.find("1 of 2 shown"), std::string::npos);  // the noise is no game
  }
}

// The order of the files' rows, by their ids, in a page as Chromium shows it.
std::string RowOrder(const std::string& dom) {
  static const std::regex kRow("<tr id=\"(f-[0-9]+)\"");
  std::string order;
  for (auto it = std::sregex_iterator(dom.begin(), dom.end(), kRow); it != std::sregex_iterator();
       ++it) {
    order += (order.empty() ? "" : " ") + (*it)[1].str();
  }
  return order;
}

// A click on a heading sorts the rows by its column, numbers as numbers; a second, the other way.
TEST_F(SiteTest, AHeadingSortsItsTable) {
  ZARNEL_NEEDS(OnPath("chromium"), "Chromium (apt-get install chromium)");
  ASSERT_EQ(MakeSite().status, 0);
  const std::string index = kit::ReadFile(Site("index.html"));
  const struct {
    const char* name;
    const char* clicks;  // on the files table's headings: 0 Path, 1 Size
    const char* order;
  } kCases[] = {
      {"as read", "", "f-0 f-1 f-2 f-3 f-4 f-5 f-6 f-7 f-8"},
      // notes.txt, cut.z80, demo.z80, then the rest by size and, where equal, as read.
      {"by size", "1", "f-6 f-0 f-3 f-1 f-4 f-5 f-7 f-8 f-2"},
      {"by size, the other way", "1 1", "f-2 f-1 f-4 f-5 f-7 f-8 f-3 f-0 f-6"},
      {"by path, the other way", "0 0", "f-8 f-7 f-6 f-5 f-4 f-3 f-2 f-1 f-0"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    std::string script = "<script>var b = document.querySelectorAll('#files th button');";
    std::istringstream clicks(test.clicks);
    for (int column; clicks >> column;) script += "b[" + std::to_string(column) + "].click();";
    const std::string page =
        Site(std::string("sorted-") + std::to_string(&test - kCases) + ".html");
    kit::WriteFile(page, index + script + "</script>\n");
    const std::string dom = page + ".dom";
    ASSERT_EQ(Shell(Chromium(site_ / "profile") + " --dump-dom 'file://" + page + "' >'" + dom +
                        "' 2>/dev/null; test -s '" + dom + "'",
                    site_ / "chromium.log"),
              0);
    EXPECT_EQ(RowOrder(kit::ReadFile(dom)), test.order);
  }
}

TEST_F(SiteTest, ALaterRunWritesOnlyWhatChanged) {
  ASSERT_EQ(MakeSite().status, 0);
  const std::string demo_page = PageOf("demo.sna");
  const std::string lighthouse_page = PageOf("lighthouse.sna");
  const Kept demo = KeptOf(demo_page);
  const Kept lighthouse = KeptOf(lighthouse_page);
  {
    SCOPED_TRACE("nothing changed");
    const Kept index = KeptOf(Site("index.html"));
    ASSERT_EQ(MakeSite().status, 0);
    EXPECT_EQ(KeptOf(demo_page), demo);
    EXPECT_EQ(KeptOf(lighthouse_page), lighthouse);
    EXPECT_EQ(KeptOf(Site("index.html")).bytes, index.bytes);
    EXPECT_NE(KeptOf(Site("index.html")).inode, index.inode);  // written again
  }
  {
    SCOPED_TRACE("a game added");
    kit::WriteFile(In("new.sna"), kit::Sna(DemoWith("A new game.")));
    ASSERT_EQ(MakeSite().status, 0);
    EXPECT_EQ(KeptOf(demo_page), demo);
    EXPECT_EQ(KeptOf(lighthouse_page), lighthouse);
    EXPECT_TRUE(kit::FileExists(PageOf("new.sna")));
    EXPECT_EQ(std::distance(fs::directory_iterator(Site("games")), fs::directory_iterator()), 3);
  }
  {
    SCOPED_TRACE("a copy removed");
    // The page lists the files that hold the game: it is written again without the copy.
    fs::remove(In("sub/deep.SNA"));
    ASSERT_EQ(MakeSite().status, 0);
    EXPECT_EQ(KeptOf(demo_page), demo);
    EXPECT_NE(KeptOf(lighthouse_page).inode, lighthouse.inode);
    EXPECT_EQ(kit::ReadFile(lighthouse_page).find("deep.SNA"), std::string::npos);
    EXPECT_EQ(kit::ReadFile(Site("index.html")).find("deep.SNA"), std::string::npos);
  }
  {
    SCOPED_TRACE("the last file of a game removed");
    kit::WriteFile(Site("games/mine.html"), std::string("the user's own page"));
    fs::remove(In("lighthouse.sna"));
    ASSERT_EQ(MakeSite().status, 0);
    EXPECT_FALSE(kit::FileExists(lighthouse_page));
    EXPECT_EQ(KeptOf(demo_page), demo);
    EXPECT_EQ(kit::ReadFile(Site("games/mine.html")), "the user's own page");
    EXPECT_EQ(kit::ReadFile(Site("index.html")).find("lighthouse"), std::string::npos);
    EXPECT_EQ(BrokenLinks(Site()), std::vector<std::string>{});
  }
}

// A folder the site may not go into is left exactly as it was, and the run says why.
TEST_F(SiteTest, AFolderThatIsNoSiteIsLeftUntouched) {
  const struct {
    const char* name;
    void (*lay)(const std::string& site);
    const char* message;
  } kCases[] = {
      {"a folder with a file of the user",
       [](const std::string& site) {
         fs::create_directory(site);
         kit::WriteFile(site + "/index.html", std::string("mine"));
       },
       "is not empty, and holds no site zarnel-export wrote (no .zarnel-site); it is left "
       "untouched"},
      {"a file", [](const std::string& site) { kit::WriteFile(site, std::string("mine")); },
       "is not a folder; a site is written into a new or empty folder"},
      {"a manifest of something else",
       [](const std::string& site) {
         fs::create_directory(site);
         kit::WriteFile(site + "/.zarnel-site", std::string("zarnel-export site 2\n"));
       },
       "is not the manifest of a site zarnel-export wrote; the folder is left untouched"},
      {"a manifest cut short",
       [](const std::string& site) {
         fs::create_directory(site);
         kit::WriteFile(site + "/.zarnel-site", std::string("zarnel-export site 1\npage 12"));
       },
       "is not the manifest of a site zarnel-export wrote; the folder is left untouched"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    fs::remove_all(Site());
    test.lay(Site());
    const auto before =
        fs::is_directory(Site()) ? Tree(Site()) : std::map<std::string, std::string>{};
    const Ran ran = MakeSite();
    EXPECT_EQ(ran.status, 73);
    EXPECT_NE(ran.err.find(test.message), std::string::npos) << ran.err;
    if (fs::is_directory(Site())) {
      EXPECT_EQ(Tree(Site()), before);
    }
  }
  // Nor is a folder among the files read, which a later run would read as its input.
  const Ran inside = RunInProcess({"-f", "site", "-r", "-o", In("sub/site"), games_.path()});
  EXPECT_EQ(inside.status, 73);
  EXPECT_NE(inside.err.find("the site would be among the files read"), std::string::npos);
  EXPECT_FALSE(fs::exists(In("sub/site")));
  // An empty folder takes a site.
  fs::remove_all(Site());
  fs::create_directory(Site());
  EXPECT_EQ(MakeSite().status, 0);
  EXPECT_TRUE(kit::FileExists(Site("index.html")));
  // A site another run is writing waits for it to end.
  const int lock = ::open(Site().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const auto before = Tree(Site());
  const Ran locked = MakeSite();
  EXPECT_EQ(locked.status, 73);
  EXPECT_NE(locked.err.find(": another zarnel-export is writing a site into it"), std::string::npos)
      << locked.err;
  EXPECT_EQ(Tree(Site()), before);
  ::close(lock);
  EXPECT_EQ(MakeSite().status, 0);
}

// The program run with these arguments and sent the signal after the delay: the signal that
// ended it, or 0 when it ended first.
int StoppedBy(const std::vector<std::string>& arguments, int signal,
              std::chrono::milliseconds delay) {
  std::vector<std::string> words = {ZARNEL_EXPORT_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  std::this_thread::sleep_for(delay);
  ::kill(pid, signal);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  if (WIFSIGNALED(status)) return WTERMSIG(status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return 0;
}

// Stopped by INT or TERM at any point of a run over many new games, the run leaves the site it
// found readable, every link resolving, and no temporary file; a run after it completes the
// site.
TEST(SiteSignalTest, AStoppedRunLeavesThePreviousSiteWhole) {
  kit::TempDir dir;
  const std::string games = dir / "games";
  fs::create_directory(games);
  std::vector<std::string> first = {"-f", "site", "-j", "4", "-o", dir / "before"};
  for (int g = 0; g < 300; ++g) {
    const std::string path = games + "/game-" + std::to_string(1000 + g) + ".sna";
    kit::WriteFile(path, kit::Sna(DemoWith("Game " + std::to_string(g) + ".")));
    if (g % 10 == 0) first.push_back(path);
  }
  ASSERT_EQ(RunInProcess(first).status, 0);
  const std::string before_index = kit::ReadFile(dir / "before/index.html");
  const std::string site = dir / "site";
  int stopped = 0;
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const int delay : {5, 20, 50, 100, 200, 400}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + " after " + std::to_string(delay) + " ms");
      fs::remove_all(site);
      fs::copy(dir / "before", site, fs::copy_options::recursive);
      const int ended = StoppedBy({"-f", "site", "-r", "-j", "4", "-o", site, games}, signal,
                                  std::chrono::milliseconds(delay));
      EXPECT_TRUE(ended == 0 || ended == signal) << ended;
      if (ended == signal) ++stopped;
      for (const auto& entry : fs::recursive_directory_iterator(site)) {
        EXPECT_FALSE(IsTemporaryOutputName(entry.path().string())) << entry.path();
      }
      EXPECT_EQ(BrokenLinks(site), std::vector<std::string>{});
      EXPECT_TRUE(site::ParseManifest(kit::ReadFile(site + "/.zarnel-site")));
      const std::string index = kit::ReadFile(site + "/index.html");
      EXPECT_TRUE(index == before_index || index.ends_with("</html>\n"));
      for (const std::string& link : LinksOf(index)) {
        EXPECT_TRUE(kit::ReadFile(site + "/" + link).ends_with("</html>\n")) << link;
      }
    }
  }
  EXPECT_GT(stopped, 0);  // else the runs were too quick to be stopped: the test proves nothing
  // The next run finds what the stopped one left, and completes the site.
  ASSERT_EQ(RunInProcess({"-f", "site", "-r", "-o", site, games}).status, 0);
  EXPECT_EQ(std::distance(fs::directory_iterator(site + "/games"), fs::directory_iterator()), 300);
  EXPECT_EQ(BrokenLinks(site), std::vector<std::string>{});
}

TEST(SiteManifestTest, ReadsBackWhatItWritesAndNothingElse) {
  const std::string demo(40, 'a');
  const std::string digest(40, '0');
  const site::Manifest manifest{{{demo, digest}, {std::string(40, 'b'), ""}}};
  const std::string text = site::ManifestText(manifest);
  EXPECT_EQ(text, "zarnel-export site 1\npage " + demo + " " + digest + "\npage " +
                      std::string(40, 'b') + " pending\n");
  const std::optional<site::Manifest> back = site::ParseManifest(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->pages.size(), 2u);
  EXPECT_EQ(back->pages[0].digest, digest);
  EXPECT_EQ(back->pages[1].digest, "");
  EXPECT_TRUE(site::ParseManifest("zarnel-export site 1\n"));
  for (const std::string& wrong : std::vector<std::string>{
           "", "zarnel-export site 1", "zarnel-export site 1\npage " + demo + " pending",
           "zarnel-export site 1\npage ../../etc/passwd pending\n",
           "zarnel-export site 1\npage " + std::string(40, 'A') + " pending\n",
           "zarnel-export site 1\npage " + demo + " " + demo + "0\n",
           "zarnel-export site 1\nfile index.html\n", "zarnel-export site 1\r\n"}) {
    EXPECT_FALSE(site::ParseManifest(wrong)) << wrong;
  }
}

}  // namespace
}  // namespace zarnel::exporter::test
