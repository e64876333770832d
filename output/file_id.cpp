/*
 * Asks the system for a file's device and inode, by descriptor or by path, and turns a failed call
 * into nothing.
 */
#include "output/file_id.h"

#include <sys/stat.h>

namespace zarnel {

std::optional<FileId> IdOfDescriptor(int fd) {
  struct stat status;
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return FileId{status.st_dev, status.st_ino};
}

std::optional<FileId> IdOfPath(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileId{status.st_dev, status.st_ino};
}

}  // namespace zarnel
