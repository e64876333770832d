/*
 * Decides whether a folder may take a site, then claims it for one run. ExamineFolder changes
 * nothing on disk: it looks for a manifest first, and only without one asks whether the folder is
 * empty. Site::Open calls it before and after LockFolder, so it must accept both a missing folder
 * and the empty one LockFolder has just made. PrepareFolder comes last, when the site is about to
 * be written. The functions share no state but the file system.
 */
#include "export/site/site_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "driver/quote.h"

namespace zarnel::exporter::site {

namespace {

// The most a manifest may take: some 90 bytes a game, for millions of games.
constexpr std::size_t kLongestManifest = std::size_t{1} << 30;

// Whether the folder holds anything but . and ..; errno is set when it cannot be listed.
bool HoldsAnything(const std::string& folder, int& error) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) {
    error = errno;
    return false;
  }
  bool found = false;
  // readdir returns null both at the end and on failure; only errno tells them apart, so it is
  // cleared first.
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      found = true;
      break;
    }
  }
  // Saved before closedir, which may change errno.
  error = found ? 0 : errno;
  ::closedir(listing);
  return found;
}

// The manifest's bytes: a regular file, never followed through a link. Error 0 when there is
// no manifest.
std::optional<std::string> ReadManifestFile(const std::string& path, int& error) {
  // O_NONBLOCK keeps a FIFO of this name from holding the open until a writer comes; the fstat
  // below then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    // Only a missing name means no manifest. A link fails here with ELOOP and is reported, not
    // taken for absence.
    error = errno == ENOENT ? 0 : errno;
    return std::nullopt;
  }
  std::string text;
  struct stat status;
  error = 0;
  if (::fstat(fd, &status) != 0) {
    error = errno;
  } else if (!S_ISREG(status.st_mode) || std::uint64_t(status.st_size) > kLongestManifest) {
    error = EINVAL;
  } else {
    text.resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    // One read may return less than asked, so reading goes on until the size fstat gave is filled.
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? errno : EINVAL;  // the file shrank as it was read
        break;
      }
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  if (error != 0) return std::nullopt;
  return text;
}

}  // namespace

std::optional<SiteFolder> ExamineFolder(const std::string& folder, std::string& error) {
  const std::string name = QuoteIfNeeded(folder);
  SiteFolder site;
  struct stat status;
  if (::stat(folder.c_str(), &status) != 0) {
    // A new folder: exists stays false and the manifest empty.
    if (errno == ENOENT) return site;
    error = name + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISDIR(status.st_mode)) {
    error = name + ": is not a folder; a site is written into a new or empty folder";
    return std::nullopt;
  }
  site.exists = true;
  int failed = 0;
  const std::string manifest_path = folder + "/" + std::string(kManifestName);
  const std::optional<std::string> text = ReadManifestFile(manifest_path, failed);
  if (failed != 0) {
    error = QuoteIfNeeded(manifest_path) + ": cannot be read: " + std::strerror(failed);
    return std::nullopt;
  }
  if (text) {
    std::optional<Manifest> manifest = ParseManifest(*text);
    if (!manifest) {
      error = QuoteIfNeeded(manifest_path) +
              ": is not the manifest of a site zarnel-export wrote; the folder is left untouched";
      return std::nullopt;
    }
    site.manifest = std::move(*manifest);
    return site;
  }
  // False means either empty or not listable, so failed must be checked afterwards.
  if (HoldsAnything(folder, failed)) {
    error = name + ": is not empty, and holds no site zarnel-export wrote (no " +
            std::string(kManifestName) + "); it is left untouched";
    return std::nullopt;
  }
  if (failed != 0) {
    error = name + ": cannot be listed: " + std::strerror(failed);
    return std::nullopt;
  }
  return site;
}

int LockFolder(const std::string& folder, std::string& error) {
  // EEXIST also comes back when the name is a plain file; O_DIRECTORY below makes that open fail.
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    error = QuoteIfNeeded(folder) + ": cannot create: " + std::strerror(errno);
    return -1;
  }
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = QuoteIfNeeded(folder) + ": " + std::strerror(errno);
    return -1;
  }
  // LOCK_NB refuses at once instead of waiting for the other run. The lock lasts until the
  // returned descriptor is closed, which the caller must do.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = QuoteIfNeeded(folder) +
            (errno == EWOULDBLOCK ? ": another zarnel-export is writing a site into it"
                                  : ": cannot be locked: " + std::string(std::strerror(errno)));
    ::close(fd);
    return -1;
  }
  return fd;
}

bool PrepareFolder(const std::string& folder, std::string& error) {
  // The outer folder comes first, since mkdir makes one level only.
  for (const std::string& path : {folder, folder + "/games"}) {
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
      error = QuoteIfNeeded(path) + ": cannot create: " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace zarnel::exporter::site
