// The folder a site goes into: a new one, an empty one, or one holding a site that zarnel-export
// wrote, known by its manifest. Anything else is refused before anything is read or written.
#pragma once

#include <optional>
#include <string>

#include "export/site/manifest.h"

namespace zarnel::exporter::site {

struct SiteFolder {
  bool exists = false;  // false: the folder is to be made
  Manifest manifest;    // the pages of the site already there; none in a new or empty folder
};

// What the folder holds; none, with error saying why, when it may not take a site.
std::optional<SiteFolder> ExamineFolder(const std::string& folder, std::string& error);

// Makes the folder if it is new, and takes the lock that keeps a second run from writing the
// same site at once: the descriptor that holds it (the lock goes with it), or -1, with error
// saying why.
int LockFolder(const std::string& folder, std::string& error);

// Makes the folder, if it is new, and its games folder.
bool PrepareFolder(const std::string& folder, std::string& error);

}  // namespace zarnel::exporter::site
