/*
 * Writes a game's page from whichever of its files still has the bytes the run hashed, and
 * computes the digest that tells whether a page is still current. WriteGamePage tries the files in
 * row order: the size, the SHA-1 and a fresh reading of the snapshot must all pass, and a file
 * that fails one of them is passed over. The first file to pass settles the result, since a page
 * that cannot be written from it is not tried again from another.
 */
#include "export/site/game_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "database/database.h"
#include "database/text_forms.h"
#include "driver/quote.h"
#include "export/archive/hashes.h"
#include "export/html/html.h"
#include "export/read/read_snapshot.h"
#include "export/site/manifest.h"
#include "listing/listing.h"
#include "output/output_file.h"

namespace zarnel::exporter::site {

namespace {

// The bytes of a regular file of exactly size bytes, or none.
std::optional<std::vector<std::uint8_t>> ReadBack(const std::string& path, std::int64_t size) {
  // O_NONBLOCK keeps the open from waiting when the path now names a FIFO; the fstat below then
  // turns away what is not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat status;
  std::optional<std::vector<std::uint8_t>> bytes;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size == size) {
    bytes.emplace(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
      // An interrupted read is tried again; end of file or another error leaves got short, and the
      // partial bytes are dropped below.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got != bytes->size()) bytes.reset();
  }
  ::close(fd);
  return bytes;
}

// What opens the page's main part: the way back to the index, and the files.
void WritePreface(html::Html& html, const Collection& collection, const GameRow& game) {
  // The page stands in games/, so the link climbs one folder; "g-" and the fingerprint is the id
  // of the game's row in the index.
  html.Markup("<section id=\"files\">\n<h2>Files</h2>\n<p><a href=\"../index.html#g-");
  html.Escaped(game.fingerprint).Markup("\">Back to the index</a> of the collection. ");
  html.Markup(game.files.size() == 1 ? html::MarkupView("One file holds")
                                     : html::MarkupView("These files hold"));
  html.Markup(" the game:</p>\n<ul class=\"links\">\n");
  for (const std::size_t f : game.files) {
    const FileRow& file = collection.files()[f];
    html.Markup("<li><code>").Escaped(Printable(file.path)).Markup("</code> (");
    html.Escaped(ContainerName(file.container)).Markup(")</li>\n");
  }
  html.Markup("</ul>\n</section>\n");
}

}  // namespace

std::string PageDigest(const Collection& collection, const GameRow& game) {
  archive::Sha1 digest;
  digest.Add("zarnel-export ");
  digest.Add(kVersion);
  digest.Add("\n");
  for (const std::size_t f : game.files) {
    const FileRow& file = collection.files()[f];
    digest.Add(file.container);
    digest.Add(" ");
    digest.Add(file.path);
    // The length is given because a view of the bare literal would be empty. A path cannot hold a
    // zero byte, so it marks where one file ends and the next begins.
    digest.Add(std::string_view("\0", 1));
  }
  return digest.Hex();
}

PageResult WriteGamePage(const std::string& folder, const Collection& collection,
                         const GameRow& game, std::string& error) {
  for (const std::size_t f : game.files) {
    const FileRow& file = collection.files()[f];
    const std::optional<std::vector<std::uint8_t>> bytes = ReadBack(file.path, file.size);
    if (!bytes) continue;
    archive::FileHashes hashes;
    hashes.Add(*bytes);
    // An equal size does not prove equal bytes, so the hash decides.
    if (hashes.Sha1() != file.sha1) continue;
    // Each try gets a new image, so a snapshot that fails partway leaves nothing behind for the
    // next.
    auto image = std::make_unique<Spectrum>();
    if (ReadSnapshotBytes(*bytes, file.path, *image).failure) continue;
    const Database database(*image);
    const std::string path = folder + "/" + GamePagePath(game.fingerprint);
    // A new page is linked only by an index written after the site's files are synced at once;
    // a page that replaces one the index links to reaches the disk before its rename.
    struct stat there;
    // lstat looks at the entry itself, so even a link that leads nowhere counts as something to
    // replace.
    const bool replaces = ::lstat(path.c_str(), &there) == 0;
    OutputFile page(path,
                    replaces ? OutputFile::Writing::kWhole : OutputFile::Writing::kWholeUnsynced);
    if (page.Opened()) {
      WriteHtml(
          database, file.path, [&](html::Html& html) { WritePreface(html, collection, game); },
          page.out());
      if (page.Commit()) return PageResult::kWritten;
    }
    error = QuoteIfNeeded(path) + ": " + page.problem();
    return PageResult::kFailed;
  }
  return PageResult::kNoFile;
}

}  // namespace zarnel::exporter::site
