// A file as the system knows it, whatever name it goes by: its device and inode. Two names, or
// a name and an open descriptor, are the same file when their ids are equal.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace zarnel {

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

// The file the open descriptor fd is; nothing when fstat fails.
std::optional<FileId> IdOfDescriptor(int fd);
// The file path names, its links followed; nothing when stat fails.
std::optional<FileId> IdOfPath(const std::string& path);

}  // namespace zarnel
