#include "export/archive/walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "export/archive/long_path.h"

namespace zarnel::exporter::archive {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

FileId IdOf(const struct stat& status) {
  return {status.st_dev, status.st_ino};
}

std::string Beneath(const std::string& folder, const char* name) {
  return folder + (folder.ends_with('/') ? "" : "/") + name;
}

// A folder being walked: its path, its id, and the names of its subfolders still to walk.
struct Folder {
  std::string path;
  FileId id;
  std::vector<std::string> subfolders;
};

// Walks the tree of a directory operand with one descriptor open at a time, however deep it
// goes: down into a subfolder by its name, and back up by "..", which must be the folder it came
// from.
class Walker {
 public:
  explicit Walker(std::vector<Found>& found) : found_(found) {}
  void Walk(const std::string& top);

 private:
  // Enters the folder open as fd, whose status is given: lists it into a new frame, unless it was
  // walked before. Takes fd; false when it was not entered.
  bool Enter(int fd, std::string path, const struct stat& status);
  std::vector<std::string> List(int fd, const std::string& path);
  void Look(int fd, const std::string& folder, const char* name,
            std::vector<std::string>& subfolders);
  // The descriptor of the folder of the frame on top, found from fd (its subfolder, closed).
  int Up(int fd);
  void Cannot(std::string path, int error) { found_.push_back({std::move(path), error, {}}); }

  std::vector<Found>& found_;
  std::vector<Folder> frames_;
  std::set<std::pair<dev_t, ino_t>> walked_;  // each folder once, whatever the paths to it
  int fd_ = -1;                               // the folder on top
};

void Walker::Walk(const std::string& top) {
  const int fd = OpenLongPath(top, kFolderFlags);
  struct stat status;
  if (fd < 0 || ::fstat(fd, &status) != 0) {
    Cannot(top, errno);
    if (fd >= 0) ::close(fd);
    return;
  }
  if (!Enter(fd, top, status)) return;
  while (!frames_.empty()) {
    Folder& folder = frames_.back();
    if (folder.subfolders.empty()) {
      frames_.pop_back();
      if (!frames_.empty()) fd_ = Up(fd_);
      continue;
    }
    const std::string name = std::move(folder.subfolders.back());
    folder.subfolders.pop_back();
    std::string path = Beneath(folder.path, name.c_str());
    const int child = ::openat(fd_, name.c_str(), kFolderFlags | O_NOFOLLOW);
    if (child < 0 || ::fstat(child, &status) != 0) {
      Cannot(std::move(path), errno);
      if (child >= 0) ::close(child);
      continue;
    }
    Enter(child, std::move(path), status);
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Walker::Enter(int fd, std::string path, const struct stat& status) {
  if (!walked_.emplace(status.st_dev, status.st_ino).second) {
    ::close(fd);
    return false;
  }
  if (fd_ >= 0) ::close(fd_);  // found again by ".." from this one
  fd_ = fd;
  std::vector<std::string> subfolders = List(fd, path);
  frames_.push_back({std::move(path), IdOf(status), std::move(subfolders)});
  return true;
}

std::vector<std::string> Walker::List(int fd, const std::string& path) {
  std::vector<std::string> subfolders;
  const int listed = ::dup(fd);  // closedir closes it; fd stays open
  DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (entries == nullptr) {
    Cannot(path, errno);
    if (listed >= 0) ::close(listed);
    return subfolders;
  }
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(entries);
    if (entry == nullptr) {
      if (errno != 0) Cannot(path, errno);
      break;
    }
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      Look(fd, path, entry->d_name, subfolders);
    }
  }
  ::closedir(entries);
  return subfolders;
}

// An entry of a folder: a subfolder to walk, a file to read, something passed over, or an entry
// that cannot be looked at, which is found with its error.
void Walker::Look(int fd, const std::string& folder, const char* name,
                  std::vector<std::string>& subfolders) {
  struct stat own;
  if (::fstatat(fd, name, &own, AT_SYMLINK_NOFOLLOW) != 0) {
    Cannot(Beneath(folder, name), errno);
    return;
  }
  if (S_ISDIR(own.st_mode)) {
    subfolders.emplace_back(name);
  } else if (S_ISREG(own.st_mode)) {
    found_.push_back({Beneath(folder, name), 0, IdOf(own)});
  } else if (S_ISLNK(own.st_mode)) {
    struct stat target;
    if (::fstatat(fd, name, &target, 0) != 0) {
      found_.push_back({Beneath(folder, name), 0, {}});  // its read says why it cannot be
    } else if (S_ISREG(target.st_mode)) {
      found_.push_back({Beneath(folder, name), 0, IdOf(target)});
    }
  }
}

int Walker::Up(int fd) {
  const Folder& parent = frames_.back();
  const int up = ::openat(fd, "..", kFolderFlags);
  ::close(fd);
  struct stat status;
  if (up >= 0 && ::fstat(up, &status) == 0 && IdOf(status) == parent.id) return up;
  if (up >= 0) ::close(up);
  // The tree moved while it was walked: its path may still lead to it.
  const int again = OpenLongPath(parent.path, kFolderFlags);
  if (again >= 0 && ::fstat(again, &status) == 0 && IdOf(status) == parent.id) return again;
  if (again >= 0) ::close(again);
  for (const Folder& left : frames_) {
    if (!left.subfolders.empty()) Cannot(left.path, ESTALE);
  }
  frames_.clear();
  return -1;
}

}  // namespace

std::vector<Found> FindFiles(std::span<const std::string> operands, bool recursive) {
  std::vector<Found> found;
  Walker walker(found);
  for (const std::string& operand : operands) {
    struct stat status;
    if (!StatLongPath(operand, status, true)) {
      found.push_back({operand, 0, {}});  // its read says why it cannot be
    } else if (recursive && S_ISDIR(status.st_mode)) {
      walker.Walk(operand);  // an operand that is a link is followed
    } else {
      found.push_back({operand, 0, IdOf(status)});
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.path < b.path; });
  std::vector<Found> once;
  std::set<std::pair<dev_t, ino_t>> seen;
  for (Found& file : found) {
    if (!once.empty() && once.back().path == file.path) continue;
    if (file.id && !seen.emplace(file.id->device, file.id->inode).second) continue;
    once.push_back(std::move(file));
  }
  return once;
}

}  // namespace zarnel::exporter::archive
