#include "export/site/site_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "driver/quote.h"

namespace zarnel::exporter::site {

namespace {

// A name beside path that no other file has: its folder, then .zarnel-export., the process and
// a count (threads write pages side by side).
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> count{0};
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return folder + ".zarnel-export." + std::to_string(::getpid()) + "." + std::to_string(count++);
}

}  // namespace

std::unique_ptr<SiteFile> SiteFile::Create(const std::string& path, std::string& error) {
  for (;;) {
    std::string temporary = TemporaryName(path);
    // A new file gets the mode the umask gives, as any file the user makes.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return std::unique_ptr<SiteFile>(new SiteFile(path, std::move(temporary), fd));
    if (errno != EEXIST) {
      error = QuoteIfNeeded(path) + ": cannot create: " + std::strerror(errno);
      return nullptr;
    }
  }
}

SiteFile::~SiteFile() {
  if (committed_) return;
  if (fd_ >= 0) ::close(fd_);
  ::unlink(temporary_.c_str());
}

bool SiteFile::Commit(std::string& error) {
  int failed = out_.Flush() ? 0 : out_.Error();
  if (::close(fd_) != 0 && failed == 0) failed = errno;
  fd_ = -1;
  if (failed == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) failed = errno;
  if (failed != 0) {
    error = QuoteIfNeeded(path_) + ": write failed: " + std::strerror(failed);
    return false;
  }
  committed_ = true;
  return true;
}

}  // namespace zarnel::exporter::site
