#include "export/archive/long_path.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace zarnel::exporter::archive {

namespace {

// A descriptor of the folder that the last part of path, which it sets to the rest, is relative
// to: AT_FDCWD when the whole path is short enough. -1, with errno set, on failure.
int FolderOf(std::string_view& path) {
  int folder = AT_FDCWD;
  while (path.size() >= PATH_MAX) {
    const std::size_t slash = path.substr(0, PATH_MAX - 1).rfind('/');
    if (slash == std::string_view::npos || slash == 0) {
      errno = ENAMETOOLONG;  // one name longer than the system takes
    } else {
      const std::string part(path.substr(0, slash));
      const int next = ::openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      const int error = errno;
      if (folder != AT_FDCWD) ::close(folder);
      folder = next;
      errno = error;
      path.remove_prefix(slash + 1);
      if (folder >= 0) continue;
    }
    if (folder >= 0 && folder != AT_FDCWD) ::close(folder);
    return -1;
  }
  return folder;
}

void CloseFolder(int folder) {
  const int error = errno;
  if (folder != AT_FDCWD) ::close(folder);
  errno = error;
}

}  // namespace

int OpenLongPath(const std::string& path, int flags) {
  std::string_view rest = path;
  const int folder = FolderOf(rest);
  if (folder == -1) return -1;
  const int fd = ::openat(folder, std::string(rest).c_str(), flags);
  CloseFolder(folder);
  return fd;
}

bool StatLongPath(const std::string& path, struct stat& status, bool follow) {
  std::string_view rest = path;
  const int folder = FolderOf(rest);
  if (folder == -1) return false;
  const bool done =
      ::fstatat(folder, std::string(rest).c_str(), &status, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
  CloseFolder(folder);
  return done;
}

}  // namespace zarnel::exporter::archive
