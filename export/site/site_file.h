// A file of the site, written whole or not at all: into a temporary file beside it, renamed over
// its name once complete. A file that is not committed leaves no trace, and its name keeps what
// it held before.
#pragma once

#include <memory>
#include <string>

#include "output/file_out.h"

namespace zarnel::exporter::site {

class SiteFile {
 public:
  // Opens the temporary file beside path; on failure, error says why.
  static std::unique_ptr<SiteFile> Create(const std::string& path, std::string& error);
  ~SiteFile();  // removes the temporary file unless Commit() put it in place
  SiteFile(const SiteFile&) = delete;
  SiteFile& operator=(const SiteFile&) = delete;

  Out& out() { return out_; }
  // Flushes, closes and renames the file to its name; on failure, error says why and the
  // temporary file is gone.
  bool Commit(std::string& error);

 private:
  SiteFile(std::string path, std::string temporary, int fd)
      : path_(std::move(path)), temporary_(std::move(temporary)), fd_(fd), out_(fd) {}

  std::string path_;
  std::string temporary_;
  int fd_;
  FileOut out_;
  bool committed_ = false;
};

}  // namespace zarnel::exporter::site
