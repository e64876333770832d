// The static site of an archive run, written into a folder: index.html, with every file and every
// game, and games/FINGERPRINT.html, the page of each game. Every link is relative and nothing is
// loaded from elsewhere, so the site opens from file:// as from any static server.
//
// A run over a folder that holds a site already keeps each game page whose game is held by the
// same files, byte for byte, writes the pages of the games that are new, rewrites the index, and
// removes the pages of games no file holds any more: only pages its manifest names (see
// manifest.h). Each file is written whole and renamed into place, the index last, so that a run
// stopped at any point leaves a site whose every link resolves.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "export/archive/record.h"
#include "export/archive/sink.h"
#include "export/site/collection.h"
#include "export/site/site_folder.h"
#include "output/exit_status.h"
#include "output/out.h"

namespace zarnel::exporter::site {

// Why the folder cannot take the site of these operands: it is one of them, lies beneath one
// that a recursive run walks, or holds one.
std::optional<std::string> AmongInputs(const std::string& folder,
                                       std::span<const std::string> operands, bool recursive);

class Site final : public archive::ArchiveSink {
 public:
  // Looks at the folder before anything is read: none, with error saying why, when it is not a
  // new or empty folder, or a site zarnel-export wrote. Pages are written on threads threads.
  // A second run into the same folder at once is refused until this one ends.
  static std::unique_ptr<Site> Open(const std::string& folder, unsigned threads,
                                    std::string& error);
  ~Site() override;
  Site(const Site&) = delete;
  Site& operator=(const Site&) = delete;

  // A file's record, in the order of the run; a game's record keeps its image.
  bool Add(const archive::Record& record) override {
    collection_.Add(record);
    return true;
  }
  // Writes the site; false, with error saying why, when a write failed.
  bool Finish() override;
  Failure failure() const override { return {kExitIoErr, error_}; }
  const std::string& error() const { return error_; }

  // What the run did with the pages.
  struct Pages {
    std::size_t written = 0, kept = 0, removed = 0;
  };
  const Pages& pages() const { return pages_; }

 private:
  Site(std::string folder, SiteFolder existing, unsigned threads, int lock)
      : folder_(std::move(folder)),
        existing_(std::move(existing)),
        threads_(threads),
        lock_(lock) {}

  // The games whose pages are to be made, marking the others' pages as kept.
  std::vector<std::size_t> PagesToWrite(std::vector<std::string>& digests);
  bool WritePages(const std::vector<std::size_t>& games);
  bool WriteManifest(const std::vector<std::string>& digests, bool pending);
  bool SyncPages();
  bool WriteIndex();
  // Writes the file of that name in the folder, whole, through write.
  bool WriteFile(const std::string& name, const std::function<void(Out&)>& write);
  void RemoveGonePages();
  std::string InFolder(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
  SiteFolder existing_;
  unsigned threads_;
  int lock_;  // the folder, locked for the run
  Collection collection_;
  Pages pages_;
  std::string error_;
};

}  // namespace zarnel::exporter::site
