#include "export/site/site.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "driver/quote.h"
#include "export/archive/ordered_pool.h"
#include "export/site/game_page.h"
#include "export/site/index_page.h"
#include "export/site/manifest.h"
#include "output/output_file.h"

namespace zarnel::exporter::site {

namespace {

// The path with every link and . and .. resolved, as far as it exists.
std::filesystem::path Resolved(const std::string& path) {
  std::error_code failed;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, failed);
  return failed ? std::filesystem::absolute(path, failed) : resolved;
}

// Whether inner is outer or lies beneath it.
bool Within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty() && std::next(o) == outer.end()) break;  // a trailing slash
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Each page being written holds one of the few places where the signal handlers find the
// temporary files to remove: no more pages at a time than that leaves room for.
constexpr unsigned kMostPageThreads = 16;

struct Made {
  PageResult result = PageResult::kFailed;
  std::string error;
};

}  // namespace

std::optional<std::string> AmongInputs(const std::string& folder,
                                       std::span<const std::string> operands, bool recursive) {
  const std::filesystem::path site = Resolved(folder);
  for (const std::string& operand : operands) {
    const std::filesystem::path input = Resolved(operand);
    if (Within(input, site) || (recursive && Within(site, input))) {
      return QuoteIfNeeded(folder) + ": the site would be among the files read (" +
             QuoteIfNeeded(operand) + "); write it into a folder outside them";
    }
  }
  return std::nullopt;
}

// The folder is looked at, then locked, then looked at again: a new folder is made only to be
// locked, and what another run changed before the lock is seen.
std::unique_ptr<Site> Site::Open(const std::string& folder, unsigned threads, std::string& error) {
  if (!ExamineFolder(folder, error)) return nullptr;
  const int lock = LockFolder(folder, error);
  if (lock < 0) return nullptr;
  std::optional<SiteFolder> existing = ExamineFolder(folder, error);
  if (!existing) {
    ::close(lock);
    return nullptr;
  }
  return std::unique_ptr<Site>(new Site(folder, std::move(*existing), threads, lock));
}

Site::~Site() {
  ::close(lock_);
}

// The pages of the run, in an order that is safe to stop in at any point: the manifest first,
// naming every page the run may write as pending; then the pages; then the index, renamed
// last, which links only to pages in place; then the pages of games gone, which only the old
// index linked to; then the manifest as it now is.
bool Site::Finish() {
  if (!PrepareFolder(folder_, error_)) return false;
  std::vector<std::string> digests;
  const std::vector<std::size_t> to_write = PagesToWrite(digests);
  if (!WriteManifest(digests, true) || !WritePages(to_write) || !SyncPages() || !WriteIndex()) {
    return false;
  }
  RemoveGonePages();
  return WriteManifest(digests, false);
}

std::vector<std::size_t> Site::PagesToWrite(std::vector<std::string>& digests) {
  std::unordered_map<std::string_view, std::string_view> old_digests;
  for (const ManifestPage& page : existing_.manifest.pages) {
    old_digests[page.fingerprint] = page.digest;
  }
  std::vector<std::size_t> to_write;
  std::vector<GameRow>& games = collection_.games();
  digests.assign(games.size(), std::string());
  for (std::size_t g = 0; g < games.size(); ++g) {
    digests[g] = PageDigest(collection_, games[g]);
    const auto old = old_digests.find(games[g].fingerprint);
    if (old != old_digests.end() && old->second == digests[g] &&
        IsRegularFile(InFolder(GamePagePath(games[g].fingerprint)))) {
      games[g].page = true;
      ++pages_.kept;
    } else {
      to_write.push_back(g);
    }
  }
  return to_write;
}

// Pending, the manifest names the pages already there and every page the run is to write, each
// of those as pending; else the pages the site now holds.
bool Site::WriteManifest(const std::vector<std::string>& digests, bool pending) {
  Manifest manifest;
  std::unordered_set<std::string_view> named;
  const std::vector<GameRow>& games = collection_.games();
  for (std::size_t g = 0; g < games.size(); ++g) {
    if (digests[g].empty() || (!pending && !games[g].page)) continue;
    manifest.pages.push_back({games[g].fingerprint, games[g].page ? digests[g] : std::string()});
    named.insert(games[g].fingerprint);
  }
  if (pending) {
    for (const ManifestPage& page : existing_.manifest.pages) {
      if (named.insert(page.fingerprint).second) manifest.pages.push_back(page);
    }
  }
  return WriteFile(std::string(kManifestName),
                   [&manifest](Out& out) { out.Text(ManifestText(manifest)); });
}

// The pages are made on the run's threads; the results are taken in order, and the rows learn
// which pages stand once every thread is done with them.
bool Site::WritePages(const std::vector<std::size_t>& to_write) {
  std::vector<PageResult> results;
  results.reserve(to_write.size());
  archive::RunInOrder<Made>(
      to_write.size(), std::min(threads_, kMostPageThreads),
      [&](std::size_t i) {
        Made made;
        made.result =
            WriteGamePage(folder_, collection_, collection_.games()[to_write[i]], made.error);
        return made;
      },
      [&](Made made) {
        results.push_back(made.result);
        if (made.result == PageResult::kFailed) error_ = made.error;
        return made.result != PageResult::kFailed;
      },
      [](std::size_t, const std::system_error&) {});  // the pages are written by those started
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i] != PageResult::kWritten) continue;
    collection_.games()[to_write[i]].page = true;
    ++pages_.written;
  }
  return results.size() == to_write.size() &&
         (results.empty() || results.back() != PageResult::kFailed);
}

// The new pages reach the disk in one sync of the file system, rather than one each, before the
// index that links to them is put in place (1.5 s of fsync for 1,500 pages on a busy disk).
bool Site::SyncPages() {
  if (pages_.written == 0) return true;
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::syncfs(fd) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!synced) error_ = QuoteIfNeeded(folder_) + ": write failed: " + std::strerror(error);
  return synced;
}

bool Site::WriteIndex() {
  return WriteFile("index.html", [this](Out& out) { site::WriteIndex(collection_, out); });
}

bool Site::WriteFile(const std::string& name, const std::function<void(Out&)>& write) {
  const std::string path = InFolder(name);
  OutputFile file(path, OutputFile::Writing::kWhole);
  if (file.Opened()) {
    write(file.out());
    if (file.Commit()) return true;
  }
  error_ = QuoteIfNeeded(path) + ": " + file.problem();
  return false;
}

// Only the pages the old manifest names, and only where they are files.
void Site::RemoveGonePages() {
  std::unordered_set<std::string_view> current;
  for (const GameRow& game : collection_.games()) {
    if (game.page) current.insert(game.fingerprint);
  }
  for (const ManifestPage& page : existing_.manifest.pages) {
    if (current.contains(page.fingerprint)) continue;
    const std::string path = InFolder(GamePagePath(page.fingerprint));
    if (IsRegularFile(path) && ::unlink(path.c_str()) == 0) ++pages_.removed;
  }
}

}  // namespace zarnel::exporter::site
