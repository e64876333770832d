// Paths of any length. The system takes at most PATH_MAX bytes of a path in one call, but a
// tree can be deeper than that: a longer path is opened a part at a time, each part opened
// relative to the folder before it, with the same meaning as open(2) gives a path.
#pragma once

#include <sys/stat.h>

#include <string>

namespace zarnel::exporter::archive {

// As open(path, flags), for a path of any length; -1 with errno set on failure.
int OpenLongPath(const std::string& path, int flags);

// As stat(2) of the path, or lstat(2) without follow; false with errno set on failure.
bool StatLongPath(const std::string& path, struct stat& status, bool follow);

}  // namespace zarnel::exporter::archive
