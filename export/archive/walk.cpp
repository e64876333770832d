#include "export/archive/walk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zarnel::exporter::archive {

namespace {

namespace fs = std::filesystem;

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return fs::is_directory(fs::status(path, error));  // an operand that is a link is followed
}

// Whether a directory entry is read: a regular file, or a link to anything but a directory.
bool IsRead(const fs::directory_entry& entry) {
  std::error_code error;
  const fs::file_status own = entry.symlink_status(error);
  if (fs::is_regular_file(own)) return true;
  if (!fs::is_symlink(own)) return false;
  const fs::file_status target = entry.status(error);
  return !fs::is_directory(target) && !fs::is_fifo(target) && !fs::is_socket(target) &&
         !fs::is_block_file(target) && !fs::is_character_file(target);
}

// Every file beneath top, and every directory beneath it that could not be listed.
void Walk(const std::string& top, std::vector<Found>& found) {
  std::vector<std::string> directories = {top};
  while (!directories.empty()) {
    const std::string directory = std::move(directories.back());
    directories.pop_back();
    std::error_code error;
    fs::directory_iterator entries(directory, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
      const fs::directory_entry& entry = *entries;
      std::error_code kind_error;
      if (fs::is_directory(entry.symlink_status(kind_error))) {
        directories.push_back(entry.path().string());
      } else if (IsRead(entry)) {
        found.push_back({entry.path().string()});
      }
    }
    if (error) found.push_back({directory, error.value()});
  }
}

}  // namespace

std::vector<Found> FindFiles(std::span<const std::string> operands, bool recursive) {
  std::vector<Found> found;
  for (const std::string& operand : operands) {
    if (recursive && IsDirectory(operand)) {
      Walk(operand, found);
    } else {
      found.push_back({operand});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.path < b.path; });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Found& a, const Found& b) { return a.path == b.path; }),
              found.end());
  return found;
}

}  // namespace zarnel::exporter::archive
